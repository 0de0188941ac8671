// SQL Server through Qt's QODBC driver, unixODBC and FreeTDS, DSN-less.
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlResult>

#include <sql.h>
#include <sqlext.h>

#include "platform/data/provider_impl.h"

namespace vl::data {

bool openOdbc(ConnectionImpl& c, QString* error) {
  const ProviderConfig& cfg = providerConfig();
  // The address comes partly from a member's row and goes unbraced into the ODBC text.
  static const QRegularExpression host(QStringLiteral("^[A-Za-z0-9._\\-]+$"));
  if (!host.match(c.info.host).hasMatch()) {
    *error = QStringLiteral("not a server address: %1").arg(c.info.host);
    return false;
  }
  c.db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), c.name);
  // FreeTDS waits for a login forever unless told otherwise. The password stays in the braced PWD
  // (setPassword would append it unbraced and cut it at ';').
  const int t = cfg.loginTimeoutSeconds > 0 ? cfg.loginTimeoutSeconds : 5;
  c.db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%1").arg(t));
  c.db.setDatabaseName(odbcConnectionString(c.info, cfg.odbcDriver));
  if (!c.db.open()) {
    *error = c.db.lastError().text();
    c.close();
    return false;
  }
  return true;
}

void setOdbcQueryTimeout(QSqlQuery& q, int seconds) {
  // The statement handle exists once the query is prepared.
  const QVariant h = q.result() ? q.result()->handle() : QVariant();
  if (!h.isValid() || seconds <= 0) return;
  SQLHANDLE stmt = *static_cast<SQLHANDLE const*>(h.constData());
  if (stmt) SQLSetStmtAttr(stmt, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(seconds)), 0);
}

Status callOdbcProcedure(ConnectionImpl& c, const Command& cmd, RecordsetPtr* rs) {
  // The name is joined into the call text, so only a plain identifier is accepted.
  static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.]*$"));
  const QString name = cmd.commandText.trimmed();
  if (!ident.match(name).hasMatch()) return failed(QStringLiteral("not a procedure name: %1").arg(name));
  QStringList marks;
  QVariantList values;
  for (const auto& p : cmd.parameters) {
    marks << QStringLiteral("?");
    values << (p.type == Command::ParamType::Integer ? QVariant(p.value.toInt()) : QVariant(p.value.toString()));
  }
  return c.run(QStringLiteral("{CALL %1(%2)}").arg(name, marks.join(QLatin1Char(','))), values, rs,
               cmd.commandTimeout);
}

}  // namespace vl::data
