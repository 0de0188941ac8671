// What the two providers share behind Connection and Command (not part of the public layer).
#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>

#include "platform/data/ado.h"

namespace vl::data {

class ConnectionImpl {
 public:
  ConnectionImpl();
  ~ConnectionImpl();

  // Each connection object has its own QSqlDatabase name, removed again when it closes.
  QString name;
  QSqlDatabase db;
  ProviderKind kind = ProviderKind::Sqlite;
  ConnectionInfo info;

  bool isOpen() const { return db.isValid() && db.isOpen(); }
  void close();

  // Runs prepared text with bound values; rows go into *rs.
  Status run(const QString& sql, const QVariantList& params, RecordsetPtr* rs, int timeoutSeconds);
};

// Provider entry points.
bool openSqlite(ConnectionImpl& c, QString* error);
bool openOdbc(ConnectionImpl& c, QString* error);
Status callSqliteProcedure(ConnectionImpl& c, const Command& cmd, RecordsetPtr* rs);
Status callOdbcProcedure(ConnectionImpl& c, const Command& cmd, RecordsetPtr* rs);
// Sets the statement time-out of a prepared ODBC query (Qt has no setting for it).
void setOdbcQueryTimeout(QSqlQuery& q, int seconds);

Status failed(const QString& error);

}  // namespace vl::data
