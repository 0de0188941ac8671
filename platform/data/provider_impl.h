// What the two providers share behind Connection and Command (not part of the public layer).
#pragma once

#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <memory>

#include "platform/data/ado.h"

namespace vl::data {

// Failed server statements and logins, with the driver's text (never a password); off by default.
Q_DECLARE_LOGGING_CATEGORY(lcData)

class OdbcSession;

class ConnectionImpl {
 public:
  ConnectionImpl();
  ~ConnectionImpl();

  // SQLite: each connection object has its own QSqlDatabase name, removed again when it closes.
  QString name;
  QSqlDatabase db;
  // ODBC: the pooled session of this server and catalog; it outlives the connection object.
  std::shared_ptr<OdbcSession> odbc;
  ProviderKind kind = ProviderKind::Sqlite;
  ConnectionInfo info;

  bool isOpen() const { return kind == ProviderKind::Odbc ? odbc != nullptr : db.isValid() && db.isOpen(); }
  void close();

  // Runs prepared text with bound values; rows go into *rs.
  Status run(const QString& sql, const QVariantList& params, RecordsetPtr* rs, int timeoutSeconds);
};

// Provider entry points.
bool openSqlite(ConnectionImpl& c, QString* error);
// On close: keeps the session for the next open of the same catalog (see keepSqliteSessions);
// false when it is to be closed.
bool releaseSqlite(ConnectionImpl& c);
// SQLite finds rows by an index only for the LIKE it implements itself, and ours is SQL Server's:
// a column matched against a bound pattern of digits and a final '%' ('19119%') is also bounded by
// that prefix's range, so the index finds the rows and LIKE still decides.
void addPrefixRanges(QString* sql, QVariantList* params);
bool openOdbc(ConnectionImpl& c, QString* error);
Status callSqliteProcedure(ConnectionImpl& c, const Command& cmd, RecordsetPtr* rs);
Status callOdbcProcedure(ConnectionImpl& c, const Command& cmd, RecordsetPtr* rs);
Status runOdbc(ConnectionImpl& c, const QString& sql, const QVariantList& params, RecordsetPtr* rs, int timeoutSeconds);

Status failed(const QString& error);

}  // namespace vl::data
