/*
 * Turns a connection text into an open connection, runs statements and stored procedures on it,
 * and returns the rows as a copy in memory. Connection::open parses and checks the text, then has
 * the configured provider fill a ConnectionImpl; statements and commands need that object and fail
 * with an error text without it. SQLite statements are rewritten from T-SQL and run through
 * QSqlQuery here, while ODBC ones go to runOdbc. The provider kind is read from the process-wide
 * settings at open and kept with the connection, so later changes do not move one that is already
 * open.
 */
#include "platform/data/ado.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>

#include "platform/data/provider_impl.h"
#include "platform/data/sql_dialect.h"

namespace vl::data {

// Enabled from critical upwards by default, so the qCWarning lines below print only when a logging
// rule turns this category's warnings on.
Q_LOGGING_CATEGORY(lcData, "versalune.data", QtCriticalMsg)

namespace {

ProviderConfig& config() {
  // Built on first use, so it can be read before any settings are stored and then gives the
  // struct's defaults.
  static ProviderConfig c;
  return c;
}

// A value of a connection text: plain, or quoted with " or ' (the quote doubled inside).
QString quoteValue(const QString& v) {
  // Quotes are needed only where splitConnectionText would misread the value: a semicolon ends it,
  // outer spaces are trimmed, and a leading quote opens a quoted value. So a;b becomes "a;b",
  // while a"b stays as it is.
  const bool plain = !v.contains(QLatin1Char(';')) && v.trimmed() == v && !v.startsWith(QLatin1Char('"')) &&
                     !v.startsWith(QLatin1Char('\''));
  if (plain) return v;
  QString q = v;
  q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + q + QLatin1Char('"');
}

// Splits "k=v;k=v" with quoted values into lower-case keys and values.
QHash<QString, QString> splitConnectionText(const QString& text, bool* ok) {
  QHash<QString, QString> out;
  *ok = true;
  int i = 0;
  const int n = text.size();
  while (i < n) {
    while (i < n && (text[i].isSpace() || text[i] == QLatin1Char(';'))) ++i;
    if (i >= n) break;
    const int eq = text.indexOf(QLatin1Char('='), i);
    // A last piece without an equals sign makes the whole text invalid, not just that piece.
    if (eq < 0) { *ok = false; return out; }
    const QString key = text.mid(i, eq - i).trimmed().toLower();
    i = eq + 1;
    while (i < n && text[i] == QLatin1Char(' ')) ++i;
    QString value;
    if (i < n && (text[i] == QLatin1Char('"') || text[i] == QLatin1Char('\''))) {
      const QChar q = text[i++];
      bool closed = false;
      while (i < n) {
        if (text[i] == q) {
          // A doubled quote is one quote of the value and does not close it: "a""b" reads as a"b.
          // It must be tested before the closing case.
          if (i + 1 < n && text[i + 1] == q) { value += q; i += 2; continue; }
          ++i;
          closed = true;
          break;
        }
        value += text[i++];
      }
      if (!closed) { *ok = false; return out; }
      // After the closing quote only white space may come before the next semicolon; other text
      // there fails the parse.
      while (i < n && text[i] != QLatin1Char(';')) {
        if (!text[i].isSpace()) { *ok = false; return out; }
        ++i;
      }
    } else {
      // A plain value runs to the next semicolon, so it may hold equals signs itself: pwd=a=b
      // gives a=b.
      const int semi = text.indexOf(QLatin1Char(';'), i);
      const int end = semi < 0 ? n : semi;
      value = text.mid(i, end - i).trimmed();
      i = end;
    }
    // A key given twice keeps its last value.
    out.insert(key, value);
  }
  return out;
}

}  // namespace

void setProviderConfig(const ProviderConfig& cfg) { config() = cfg; }
const ProviderConfig& providerConfig() { return config(); }

Status failed(const QString& error) {
  Status s;
  s.error = error;
  return s;
}

ConnectionInfo parseConnectionText(const QString& text) {
  ConnectionInfo info;
  bool ok = false;
  const auto kv = splitConnectionText(text, &ok);
  if (!ok) return info;
  // The first name present in the text wins, even with an empty value. The names must be lower
  // case here, as the splitter lowers the keys.
  auto pick = [&](std::initializer_list<const char*> keys) {
    for (const char* k : keys)
      if (kv.contains(QString::fromLatin1(k))) return kv.value(QString::fromLatin1(k));
    return QString();
  };
  info.provider = pick({"provider"});
  info.password = pick({"password", "pwd"});
  info.user = pick({"uid", "user id", "user"});
  info.catalog = pick({"initial catalog", "database"});
  const QString source = pick({"data source", "server", "address"});
  // SQL Server's form is host,port: "db1,1500" gives host db1 and port 1500. A comma with no
  // number after it fails toInt and so makes the text invalid.
  const int comma = source.lastIndexOf(QLatin1Char(','));
  info.host = (comma < 0 ? source : source.left(comma)).trimmed();
  info.port = 1433;  // SQL Server's port when the text names none
  bool portOk = true;
  if (comma >= 0) info.port = source.mid(comma + 1).trimmed().toInt(&portOk);
  // User and password are not required here; a text without them still counts as valid.
  info.valid = !info.host.isEmpty() && !info.catalog.isEmpty() && portOk && info.port > 0 && info.port < 65536;
  return info;
}

QString composeConnectionText(const QString& password, const QString& user, const QString& catalog,
                              const QString& host, int port) {
  // One arg() call with all four values fills the places in a single pass. Chained calls would
  // also replace a "%2" that happens to stand in the password.
  return QStringLiteral("Provider=SQLOLEDB.1;Password=%1;UID=%2;Initial Catalog=%3;Data Source=%4")
      .arg(quoteValue(password), quoteValue(user), quoteValue(catalog),
           quoteValue(host + QLatin1Char(',') + QString::number(port)));
}

bool isPlainHost(const QString& host) {
  // The first character must be a letter or digit, and a backslash or colon is refused, so
  // "db\inst" is not a plain host.
  static const QRegularExpression rx(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._\\-]*$"));
  return rx.match(host).hasMatch();
}

bool isPlainCatalog(const QString& catalog) {
  static const QRegularExpression rx(QStringLiteral("^[A-Za-z0-9_]+$"));
  return rx.match(catalog).hasMatch();
}

QString odbcDataSource(const ConnectionInfo& info, const QString& driver) {
  // Only plain names reach here; a driver name with a line end would add keys of its own.
  QString drv = driver;
  drv.remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
  return QStringLiteral("Driver=%1\nServer=%2\nPort=%3\nDatabase=%4\nTDS_Version=7.4\nClientCharset=UTF-8\n")
      .arg(drv, info.host, QString::number(info.port), info.catalog);
}

// ---- Recordset

Recordset::Recordset(QStringList columns, std::vector<QVariantList> rows)
    : columns_(std::move(columns)), rows_(std::move(rows)), open_(true) {}

// With two columns of the same name the first is found. The -1 for an unknown name can go straight
// into field(), which answers it with an invalid QVariant.
int Recordset::indexOf(const QString& name) const {
  for (int i = 0; i < columns_.size(); ++i)
    if (columns_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QVariant Recordset::field(int i) const {
  // eof() comes first because it also covers a closed set; only after it is pos_ a valid row
  // index.
  if (eof() || i < 0 || i >= rows_[pos_].size()) return {};
  return rows_[pos_][i];
}

QVariant Recordset::field(const QString& name) const { return field(indexOf(name)); }

// ---- Connection

ConnectionImpl::ConnectionImpl() {
  // Qt keeps its connections by name and replaces one when the name is added again, so each object
  // gets a number of its own, starting at vl_data_1.
  static quint64 counter = 0;
  name = QStringLiteral("vl_data_%1").arg(++counter);
}

ConnectionImpl::~ConnectionImpl() { close(); }

void ConnectionImpl::close() {
  odbc.reset();  // the session stays open in the pool
  if (!db.isValid()) return;
  // When releaseSqlite returns true, the steps below are skipped: the database is neither closed
  // nor removed by name here.
  if (kind == ProviderKind::Sqlite && releaseSqlite(*this)) return;
  db.close();
  // The handle must be emptied before removeDatabase, since Qt warns that a connection is still in
  // use while a copy of it exists.
  db = QSqlDatabase();
  QSqlDatabase::removeDatabase(name);
}

Status ConnectionImpl::run(const QString& statement, const QVariantList& values, RecordsetPtr* rs, int timeoutSeconds) {
  if (!isOpen()) return failed(QStringLiteral("the connection is not open"));
  if (kind == ProviderKind::Odbc) return runOdbc(*this, statement, values, rs, timeoutSeconds);
  QString sql = statement;
  QVariantList params = values;
  // Works on copies of the statement and values and may change both, so it has to run before
  // prepare and binding.
  addPrefixRanges(&sql, &params);
  QSqlQuery q(db);
  q.setForwardOnly(true);  // before prepare: FreeTDS would open a server cursor otherwise
  if (!q.prepare(sql)) return failed(q.lastError().text());
  for (const QVariant& p : params) {
    // Qt binds a null QString as NULL; here it is the empty text, as over ODBC.
    const bool nullText = p.typeId() == QMetaType::QString && p.toString().isNull();
    q.addBindValue(nullText ? QVariant(QStringLiteral("")) : p);
  }
  if (!q.exec()) return failed(q.lastError().text());
  Status st;
  st.ok = true;
  st.rowsAffected = q.numRowsAffected();
  if (q.isSelect()) {
    const QSqlRecord rec = q.record();
    QStringList cols;
    for (int i = 0; i < rec.count(); ++i) cols << rec.fieldName(i);
    // The rows are copied out in full, so the Recordset does not depend on the query, which ends
    // with this call.
    std::vector<QVariantList> rows;
    while (q.next()) {
      QVariantList row;
      row.reserve(rec.count());
      for (int i = 0; i < rec.count(); ++i) row << q.value(i);
      rows.push_back(std::move(row));
    }
    // next() returns false at the end and on an error alike; this check keeps a broken-off read
    // from passing as a short result. *rs is set only after it.
    if (q.lastError().isValid()) return failed(q.lastError().text());
    if (rs) *rs = std::make_shared<Recordset>(cols, std::move(rows));
  }
  return st;
}

// Defined here, where ConnectionImpl is a complete type, as the unique_ptr in the header needs
// that to delete it.
Connection::Connection() = default;
Connection::~Connection() { close(); }

// Closes the old connection first and stores the new one only once its provider has opened it, so
// a failed open always leaves this object closed.
bool Connection::open(const QString& connectionText) {
  close();
  lastError_.clear();
  const ConnectionInfo info = parseConnectionText(connectionText);
  if (!info.valid) {
    lastError_ = QStringLiteral("the connection text names no server or catalog");
    qCWarning(lcData) << "open failed:" << lastError_;
    return false;
  }
  // Parts of the address come from a member's row: anything but a plain name is refused, so that
  // no value can add keys to the data source or lead to another server.
  if (!isPlainHost(info.host) || !isPlainCatalog(info.catalog)) {
    lastError_ = !isPlainHost(info.host) ? QStringLiteral("not a server address: %1").arg(info.host)
                                         : QStringLiteral("not a catalog name: %1").arg(info.catalog);
    qCWarning(lcData) << "open failed:" << lastError_;
    return false;
  }
  auto impl = std::make_unique<ConnectionImpl>();
  impl->kind = providerConfig().kind;
  impl->info = info;
  const bool ok = impl->kind == ProviderKind::Sqlite ? openSqlite(*impl, &lastError_) : openOdbc(*impl, &lastError_);
  if (!ok) {  // impl's destructor removes the half-made connection
    qCWarning(lcData).noquote() << QStringLiteral("open of %1 on %2,%3 as %4 failed: %5")
                                       .arg(info.catalog, info.host, QString::number(info.port), info.user, lastError_);
    return false;
  }
  impl_ = std::move(impl);
  return true;
}

void Connection::close() { impl_.reset(); }

bool Connection::isOpen() const { return impl_ && impl_->isOpen(); }

// Without a connection this is the kind that the next open would use.
ProviderKind Connection::provider() const { return impl_ ? impl_->kind : providerConfig().kind; }

Status Connection::execute(const QString& sql, const QVariantList& params, RecordsetPtr* rs) {
  if (!isOpen()) {
    lastError_ = QStringLiteral("the connection is not open");
    return failed(lastError_);
  }
  const QString text = impl_->kind == ProviderKind::Sqlite ? tsqlToSqlite(sql) : sql;
  Status st = impl_->run(text, params, rs, providerConfig().statementTimeoutSeconds);
  // A success leaves lastError_ as it was, so callers should test the returned Status, not the
  // text.
  if (!st.ok) {
    lastError_ = st.error;
    // The statement's text only: values (a password's digest among them) stay out of the log.
    qCWarning(lcData).noquote() << QStringLiteral("statement on %1 failed: %2 -- %3").arg(impl_->info.catalog, sql, st.error);
  }
  return st;
}

// ---- Command

Status Command::execute(RecordsetPtr* rs) {
  if (!activeConnection || !activeConnection->isOpen()) return failed(QStringLiteral("the connection is not open"));
  // Every parameter is checked before the procedure is called, and the first bad one ends the
  // call. An Integer of 2147483648 is refused, being one above INT32_MAX, and so is an invalid
  // QVariant; a VarWChar of size 10 refuses 11 UTF-16 units rather than cutting them.
  for (const Parameter& p : parameters) {
    if (p.type == ParamType::Integer) {
      bool ok = false;
      const qlonglong v = p.value.toLongLong(&ok);
      if (!ok || v < INT32_MIN || v > INT32_MAX)
        return failed(QStringLiteral("%1: not a 32-bit integer").arg(p.name));
    } else if (p.value.toString().size() > p.size) {
      return failed(QStringLiteral("%1: longer than %2 characters").arg(p.name).arg(p.size));
    }
  }
  ConnectionImpl& c = *activeConnection->impl();
  Status st = c.kind == ProviderKind::Sqlite ? callSqliteProcedure(c, *this, rs) : callOdbcProcedure(c, *this, rs);
  if (!st.ok)
    qCWarning(lcData).noquote() << QStringLiteral("procedure %1 on %2 failed: %3").arg(commandText, c.info.catalog, st.error);
  return st;
}

}  // namespace vl::data
