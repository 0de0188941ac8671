// An ADO-like data layer: Connection, Command, Recordset.
// Connection texts keep their Windows form
//   "Provider=SQLOLEDB.1;Password=...;UID=...;Initial Catalog=...;Data Source=host,port"
// and are mapped to a provider chosen by the settings: the embedded SQLite stand-in or ODBC/FreeTDS.
// Statements are written in T-SQL; the SQLite provider rewrites the few forms that differ (TOP n,
// four-part and dbo. names) in one place (sql_dialect.h). Values always travel as '?' parameters.
// Nothing here throws: every failure comes back as a state the caller tests.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QStringList>
#include <memory>
#include <vector>

namespace vl::data {

enum class ProviderKind { Sqlite, Odbc };

// Process-wide provider configuration, set once from the settings at start-up (and by tests).
struct ProviderConfig {
  ProviderKind kind = ProviderKind::Sqlite;
  QString sqliteRoot;          // folder holding one folder per server address
  int loginTimeoutSeconds = 15; // ODBC login time-out (FreeTDS waits forever without one)
  int statementTimeoutSeconds = 30;  // statements run on a connection (ADO's default)
  QString odbcDriver = QStringLiteral("FreeTDS");
  // Stand-in server clock of Now_Time: a fixed time wins over an offset (seconds).
  QString clockFixed;          // "yyyy-MM-dd HH:mm:ss" or empty
  qint64 clockOffsetSeconds = 0;
};
void setProviderConfig(const ProviderConfig& cfg);
// SQLite: a closed connection's session stays open for the next open of the same catalog files on
// the same thread (off by default: closing closes). Turning it off closes the kept ones.
void keepSqliteSessions(bool on);
const ProviderConfig& providerConfig();

// The parts of a connection text.
struct ConnectionInfo {
  QString provider, password, user, catalog, host;
  int port = 0;
  bool valid = false;
};
ConnectionInfo parseConnectionText(const QString& text);
QString composeConnectionText(const QString& password, const QString& user, const QString& catalog,
                              const QString& host, int port);
// True for a server address or catalog that can go into a data source as it stands: letters, digits
// and "._-" for an address, letters, digits and "_" for a catalog.
bool isPlainHost(const QString& host);
bool isPlainCatalog(const QString& catalog);
// The body of the ODBC data source FreeTDS reads for a server and catalog. User and password are
// never in it: they go to SQLConnect as they are (FreeTDS cannot read every password from a text).
QString odbcDataSource(const ConnectionInfo& info, const QString& driver);

// A forward-only, read-only result set, read by position or by column name (case-insensitive).
class Recordset {
 public:
  Recordset() = default;
  Recordset(QStringList columns, std::vector<QVariantList> rows);
  bool isOpen() const { return open_; }
  bool eof() const { return !open_ || pos_ >= rows_.size(); }
  void moveNext() { if (!eof()) ++pos_; }
  int fieldCount() const { return columns_.size(); }
  QString fieldName(int i) const { return columns_.value(i); }
  bool hasField(const QString& name) const { return indexOf(name) >= 0; }
  int indexOf(const QString& name) const;
  // Value of the current row; an invalid QVariant when at EOF or out of range; a null QVariant for NULL.
  QVariant field(int i) const;
  QVariant field(const QString& name) const;
  bool isNull(int i) const { return field(i).isNull(); }
  bool isNull(const QString& name) const { return field(name).isNull(); }
  std::size_t rowCount() const { return rows_.size(); }
  void close() { open_ = false; rows_.clear(); }

 private:
  QStringList columns_;
  std::vector<QVariantList> rows_;
  std::size_t pos_ = 0;
  bool open_ = false;
};
using RecordsetPtr = std::shared_ptr<Recordset>;

struct Status {
  bool ok = false;
  QString error;
  int rowsAffected = -1;
  explicit operator bool() const { return ok; }
};

class ConnectionImpl;

class Connection {
 public:
  Connection();
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Opens by connection text; false (and closed) on any failure.
  bool open(const QString& connectionText);
  // Closing one that is not open does nothing.
  void close();
  bool isOpen() const;
  ProviderKind provider() const;
  QString lastError() const { return lastError_; }

  // Runs a statement (T-SQL text) with positional '?' parameters. A query's rows go into *rs
  // (a new open Recordset); a failure leaves *rs untouched.
  // Text parameters reach SQL Server as Unicode (NVARCHAR), whatever the server's collation; a QString
  // always binds as text (a null QString is the empty text), NULL only from an invalid QVariant.
  // Patterns are built in the value ("%" + text + "%"), since the two join strings differently.
  // Over ODBC a statement fails after 30 s without an answer, and at once when the connection is lost;
  // the next statement connects again.
  Status execute(const QString& sql, const QVariantList& params = {}, RecordsetPtr* rs = nullptr);

  ConnectionImpl* impl() { return impl_.get(); }

 private:
  std::unique_ptr<ConnectionImpl> impl_;
  QString lastError_;
};
using ConnectionPtr = std::shared_ptr<Connection>;

// A command for stored procedures with typed input parameters and a time-out (15 s by default).
// Over ODBC, connections are pooled below Connection: one open session per server, catalog and login
// for the life of the process, so open() and close() cost no round trip once the first has logged in.
class Command {
 public:
  enum class ParamType { Integer, VarWChar };
  struct Parameter {
    QString name;  // "@num"
    ParamType type;
    int size;      // characters for VarWChar; 4 for Integer
    QVariant value;
  };
  ConnectionPtr activeConnection;
  QString commandText;  // the procedure name
  int commandTimeout = 15;
  std::vector<Parameter> parameters;

  void appendParameter(const QString& name, ParamType type, int size, const QVariant& value) {
    parameters.push_back({name, type, size, value});
  }
  // Runs the procedure on activeConnection; rows (if the procedure returns any) go into *rs.
  Status execute(RecordsetPtr* rs = nullptr);
};
using CommandPtr = std::shared_ptr<Command>;

}  // namespace vl::data
