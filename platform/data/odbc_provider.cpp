// SQL Server through unixODBC's C API and FreeTDS.
//
// Every text goes both ways as UTF-16 (SQL_C_WCHAR): parameters are bound as NVARCHAR and values are
// read with SQLGetData in a loop, so Korean text arrives whole whatever the server's code page and the
// declared column width. User and password go to SQLConnect as they are; the rest of the address is a
// data source in a file of this process (FreeTDS reads a braced PWD only up to its first "};").
//
// One session per server, catalog and login is opened once and kept for the process; Connection's
// open() and close() take it from the pool and give it back. A statement runs on a thread of its
// own so that a server that never answers costs the caller one time-out: FreeTDS would wait a second
// one for the answer to its cancel. A session that timed out that way, or whose connection was lost,
// leaves the pool, and the next statement logs in again.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sql.h>
#include <sqlext.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>

#include "platform/data/provider_impl.h"

namespace vl::data {

class OdbcSession {
 public:
  ~OdbcSession() {
    if (!dbc) return;
    SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
  }
  QString key;
  SQLHDBC dbc = nullptr;
  std::mutex busy;                 // one statement at a time on the connection
  std::atomic<bool> broken{false}; // lost or abandoned: never used again
};

namespace {

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "unixODBC's SQLWCHAR is UTF-16");

// Seconds a statement's thread is given past the time-out for FreeTDS's own report of it.
constexpr int kTimeoutGraceSeconds = 2;

const SQLWCHAR* wide(const QString& s) { return reinterpret_cast<const SQLWCHAR*>(s.utf16()); }

struct Diagnostics {
  QString text;
  QString state;  // the first record's SQLSTATE
};

Diagnostics diagnostics(SQLSMALLINT type, SQLHANDLE h) {
  Diagnostics d;
  for (SQLSMALLINT i = 1;; ++i) {
    SQLWCHAR state[6] = {};
    SQLWCHAR msg[1024] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT len = 0;
    if (!SQL_SUCCEEDED(SQLGetDiagRecW(type, h, i, state, &native, msg, SQLSMALLINT(std::size(msg)), &len))) break;
    const QString st = QString::fromUtf16(reinterpret_cast<const char16_t*>(state), 5);
    if (d.state.isEmpty()) d.state = st;
    if (!d.text.isEmpty()) d.text += QStringLiteral("; ");
    d.text += st + QLatin1Char(' ') +
              QString::fromUtf16(reinterpret_cast<const char16_t*>(msg), qMin<int>(len, int(std::size(msg)) - 1));
  }
  if (d.text.isEmpty()) d.text = QStringLiteral("the ODBC driver reported a failure without a message");
  return d;
}

SQLHENV environment() {
  static SQLHENV env = [] {
    SQLHENV e = nullptr;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &e))) return SQLHENV(nullptr);
    SQLSetEnvAttr(e, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    return e;
  }();
  return env;
}

// The pool and the process's data source file. Never destroyed: sessions may still be in use by
// abandoned statement threads when the process ends, and the system closes their sockets.
class Pool {
 public:
  static Pool& get() {
    static Pool* p = new Pool;
    return *p;
  }

  std::shared_ptr<OdbcSession> acquire(const ConnectionInfo& info, QString* error) {
    const QString key = QStringList{info.host.toLower(), QString::number(info.port), info.catalog.toLower(),
                                    info.user, info.password}
                            .join(QChar(0x1f));
    std::lock_guard<std::mutex> lock(m_);
    auto it = live_.find(key);
    if (it != live_.end()) {
      if (!it->second->broken) return it->second;
      live_.erase(it);
    }
    auto s = std::make_shared<OdbcSession>();
    s->key = key;
    if (!connect(*s, info, error)) return nullptr;
    live_[key] = s;
    return s;
  }

  // Takes a session out of the pool (if it is still the pooled one).
  void forget(const std::shared_ptr<OdbcSession>& s) {
    s->broken = true;
    std::lock_guard<std::mutex> lock(m_);
    auto it = live_.find(s->key);
    if (it != live_.end() && it->second == s) live_.erase(it);
  }

 private:
  bool connect(OdbcSession& s, const ConnectionInfo& info, QString* error) {
    const ProviderConfig& cfg = providerConfig();
    QString dsn;
    if (!dataSource(info, cfg.odbcDriver, &dsn, error)) return false;
    SQLHENV env = environment();
    if (!env || !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &s.dbc))) {
      s.dbc = nullptr;
      *error = QStringLiteral("the ODBC driver manager cannot be used");
      return false;
    }
    const int t = cfg.loginTimeoutSeconds > 0 ? cfg.loginTimeoutSeconds : 15;
    SQLSetConnectAttrW(s.dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(t)), 0);
    const SQLRETURN r = SQLConnectW(s.dbc, const_cast<SQLWCHAR*>(wide(dsn)), SQL_NTS,
                                    const_cast<SQLWCHAR*>(wide(info.user)), SQL_NTS,
                                    const_cast<SQLWCHAR*>(wide(info.password)), SQL_NTS);
    if (!SQL_SUCCEEDED(r)) {
      *error = diagnostics(SQL_HANDLE_DBC, s.dbc).text;
      SQLFreeHandle(SQL_HANDLE_DBC, s.dbc);
      s.dbc = nullptr;
      return false;
    }
    return true;
  }

  // The data source name of a server and catalog, written to this process's own file the first time.
  bool dataSource(const ConnectionInfo& info, const QString& driver, QString* name, QString* error) {
    const QString body = odbcDataSource(info, driver);
    auto it = dsns_.find(body);
    if (it != dsns_.end()) {
      *name = it->second;
      return true;
    }
    if (iniPath_.isEmpty()) {
      // Removed again when the process ends normally.
      static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/versalune-odbc-XXXXXX"));
      if (!dir.isValid()) {
        *error = QStringLiteral("cannot make a folder for the ODBC data sources");
        return false;
      }
      iniPath_ = dir.filePath(QStringLiteral("odbc.ini"));
      // unixODBC reads user data sources from this file; the process uses no others.
      setenv("ODBCINI", QFile::encodeName(iniPath_).constData(), 1);
    }
    const QString dsn = QStringLiteral("versalune%1").arg(dsns_.size() + 1);
    QFile f(iniPath_);
    const QByteArray section = (QLatin1Char('[') + dsn + QStringLiteral("]\n") + body).toUtf8();
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append) || f.write(section) != section.size() || !f.flush()) {
      *error = QStringLiteral("cannot write the ODBC data source file %1").arg(iniPath_);
      return false;
    }
    dsns_[body] = dsn;
    *name = dsn;
    return true;
  }

  std::mutex m_;
  std::map<QString, std::shared_ptr<OdbcSession>> live_;
  std::map<QString, QString> dsns_;
  QString iniPath_;
};

// ---- parameters

struct BoundParam {
  std::u16string text;
  QByteArray bytes;
  qint64 integer = 0;
  double real = 0;
  SQL_TIMESTAMP_STRUCT stamp{};
  SQLLEN indicator = 0;
};

SQLRETURN bindParam(SQLHSTMT st, SQLUSMALLINT n, const QVariant& v, BoundParam& b) {
  auto bindText = [&](const QString& s) {
    b.text = s.toStdU16String();
    b.indicator = SQLLEN(b.text.size() * sizeof(char16_t));
    const SQLULEN chars = qMax<SQLULEN>(1, b.text.size());
    // Above 4000 characters only NVARCHAR(MAX) holds the value.
    return SQLBindParameter(st, n, SQL_PARAM_INPUT, SQL_C_WCHAR, chars > 4000 ? SQL_WLONGVARCHAR : SQL_WVARCHAR, chars, 0,
                            b.text.data(), b.indicator, &b.indicator);
  };
  if (!v.isValid() || v.typeId() == QMetaType::Nullptr) {
    b.indicator = SQL_NULL_DATA;
    return SQLBindParameter(st, n, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, 1, 0, b.text.data(), 0, &b.indicator);
  }
  switch (v.typeId()) {
    case QMetaType::QString:
      return bindText(v.toString());
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Bool:
      b.integer = v.toInt();
      return SQLBindParameter(st, n, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_INTEGER, 10, 0, &b.integer, 0, nullptr);
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
      b.integer = v.toLongLong();
      return SQLBindParameter(st, n, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 19, 0, &b.integer, 0, nullptr);
    case QMetaType::Double:
    case QMetaType::Float:
      b.real = v.toDouble();
      return SQLBindParameter(st, n, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 15, 0, &b.real, 0, nullptr);
    case QMetaType::QDateTime: {
      const QDateTime t = v.toDateTime();
      const QDate d = t.date();
      const QTime tm = t.time();
      b.stamp = {SQLSMALLINT(d.year()), SQLUSMALLINT(d.month()), SQLUSMALLINT(d.day()), SQLUSMALLINT(tm.hour()),
                 SQLUSMALLINT(tm.minute()), SQLUSMALLINT(tm.second()), SQLUINTEGER(tm.msec()) * 1000000u};
      return SQLBindParameter(st, n, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 23, 3, &b.stamp, 0, nullptr);
    }
    case QMetaType::QByteArray:
      b.bytes = v.toByteArray();
      b.indicator = b.bytes.size();
      return SQLBindParameter(st, n, SQL_PARAM_INPUT, SQL_C_BINARY, b.bytes.size() > 8000 ? SQL_LONGVARBINARY : SQL_VARBINARY,
                              qMax<SQLULEN>(1, b.bytes.size()), 0, b.bytes.data(), b.indicator, &b.indicator);
    default:
      return bindText(v.toString());
  }
}

// ---- results

bool isTextType(SQLSMALLINT t) {
  switch (t) {
    case SQL_CHAR: case SQL_VARCHAR: case SQL_LONGVARCHAR:
    case SQL_WCHAR: case SQL_WVARCHAR: case SQL_WLONGVARCHAR:
      return true;
    default:
      return false;
  }
}

// A value read whole; false with *error on a read failure.
bool readValue(SQLHSTMT st, SQLUSMALLINT col, SQLSMALLINT type, QVariant* out, QString* error) {
  auto fail = [&] {
    *error = diagnostics(SQL_HANDLE_STMT, st).text;
    return false;
  };
  SQLLEN ind = 0;
  switch (type) {
    case SQL_TINYINT: case SQL_SMALLINT: case SQL_INTEGER: case SQL_BIT: case SQL_BIGINT: {
      SQLBIGINT v = 0;
      if (!SQL_SUCCEEDED(SQLGetData(st, col, SQL_C_SBIGINT, &v, sizeof v, &ind))) return fail();
      const QMetaType mt(type == SQL_BIGINT ? QMetaType::LongLong : QMetaType::Int);
      if (ind == SQL_NULL_DATA) *out = QVariant(mt);
      else *out = type == SQL_BIGINT ? QVariant(qlonglong(v)) : QVariant(int(v));
      return true;
    }
    case SQL_REAL: case SQL_FLOAT: case SQL_DOUBLE: case SQL_DECIMAL: case SQL_NUMERIC: {
      double v = 0;
      if (!SQL_SUCCEEDED(SQLGetData(st, col, SQL_C_DOUBLE, &v, sizeof v, &ind))) return fail();
      *out = ind == SQL_NULL_DATA ? QVariant(QMetaType(QMetaType::Double)) : QVariant(v);
      return true;
    }
    case SQL_TYPE_TIMESTAMP: case SQL_DATETIME: case SQL_TYPE_DATE: {
      SQL_TIMESTAMP_STRUCT v{};
      if (!SQL_SUCCEEDED(SQLGetData(st, col, SQL_C_TYPE_TIMESTAMP, &v, sizeof v, &ind))) return fail();
      if (ind == SQL_NULL_DATA) *out = QVariant(QMetaType(QMetaType::QDateTime));
      else
        *out = QDateTime(QDate(v.year, v.month, v.day), QTime(v.hour, v.minute, v.second, int(v.fraction / 1000000u)));
      return true;
    }
    case SQL_BINARY: case SQL_VARBINARY: case SQL_LONGVARBINARY: {
      QByteArray acc;
      char buf[8192];
      for (;;) {
        const SQLRETURN r = SQLGetData(st, col, SQL_C_BINARY, buf, sizeof buf, &ind);
        if (r == SQL_NO_DATA) break;
        if (!SQL_SUCCEEDED(r)) return fail();
        if (ind == SQL_NULL_DATA) {
          *out = QVariant(QMetaType(QMetaType::QByteArray));
          return true;
        }
        const bool last = ind != SQL_NO_TOTAL && ind <= SQLLEN(sizeof buf);
        acc.append(buf, last ? int(ind) : int(sizeof buf));
        if (last) break;
      }
      *out = acc;
      return true;
    }
    default: break;
  }
  // Text, and whatever else as text: in pieces until the driver has no more.
  QString acc;
  SQLWCHAR buf[4096];
  constexpr SQLLEN kBytes = sizeof buf;
  for (;;) {
    const SQLRETURN r = SQLGetData(st, col, SQL_C_WCHAR, buf, kBytes, &ind);
    if (r == SQL_NO_DATA) break;
    if (!SQL_SUCCEEDED(r)) return fail();
    if (ind == SQL_NULL_DATA) {
      *out = QVariant(QMetaType(QMetaType::QString));
      return true;
    }
    // A piece that did not fit fills the buffer but for the terminating zero.
    const bool last = ind != SQL_NO_TOTAL && ind < kBytes;
    const qsizetype chars = last ? qsizetype(ind / SQLLEN(sizeof(SQLWCHAR))) : qsizetype(std::size(buf) - 1);
    acc.append(QStringView(reinterpret_cast<const char16_t*>(buf), chars));
    if (last) break;
  }
  *out = acc.isNull() ? QString(QLatin1String("")) : acc;
  return true;
}

struct Outcome {
  Status status;
  bool lost = false;  // the connection is gone
  bool hasRows = false;
  QStringList columns;
  std::vector<QVariantList> rows;
};

bool connectionDead(SQLHDBC dbc) {
  SQLUINTEGER dead = SQL_CD_FALSE;
  return SQL_SUCCEEDED(SQLGetConnectAttr(dbc, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)) && dead == SQL_CD_TRUE;
}

void execute(OdbcSession& s, const QString& sql, const QVariantList& params, int timeoutSeconds, Outcome* o) {
  SQLHSTMT st = nullptr;
  auto failWith = [&](const QString& text, const QString& state) {
    o->status = failed(text);
    o->lost = state.startsWith(QLatin1String("08")) || connectionDead(s.dbc);
  };
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, s.dbc, &st))) {
    const Diagnostics d = diagnostics(SQL_HANDLE_DBC, s.dbc);
    failWith(d.text, d.state);
    o->lost = true;  // a connection that cannot make a statement is of no further use
    return;
  }
  struct Free {
    SQLHSTMT h;
    ~Free() { SQLFreeHandle(SQL_HANDLE_STMT, h); }
  } freeStmt{st};
  auto failStmt = [&] {
    const Diagnostics d = diagnostics(SQL_HANDLE_STMT, st);
    failWith(d.text, d.state);
  };
  if (timeoutSeconds > 0)
    SQLSetStmtAttr(st, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(timeoutSeconds)), 0);
  std::vector<BoundParam> bound(params.size());
  for (int i = 0; i < params.size(); ++i) {
    if (!SQL_SUCCEEDED(bindParam(st, SQLUSMALLINT(i + 1), params[i], bound[i]))) return failStmt();
  }
  SQLRETURN r = SQLExecDirectW(st, const_cast<SQLWCHAR*>(wide(sql)), SQL_NTS);
  if (r != SQL_NO_DATA && !SQL_SUCCEEDED(r)) return failStmt();
  o->status.ok = true;
  // The first result with columns is the answer; counts before it (a procedure's) are passed over.
  for (;;) {
    SQLSMALLINT ncols = 0;
    if (r != SQL_NO_DATA && !SQL_SUCCEEDED(SQLNumResultCols(st, &ncols))) return failStmt();
    if (ncols > 0) break;
    SQLLEN count = -1;
    if (r != SQL_NO_DATA && SQL_SUCCEEDED(SQLRowCount(st, &count)) && count >= 0) o->status.rowsAffected = int(count);
    r = SQLMoreResults(st);
    if (r == SQL_NO_DATA) return;
    if (!SQL_SUCCEEDED(r)) return failStmt();
  }
  SQLSMALLINT ncols = 0;
  SQLNumResultCols(st, &ncols);
  std::vector<SQLSMALLINT> types(ncols);
  for (SQLSMALLINT c = 1; c <= ncols; ++c) {
    SQLWCHAR name[256] = {};
    SQLSMALLINT nameLen = 0, type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    if (!SQL_SUCCEEDED(SQLDescribeColW(st, SQLUSMALLINT(c), name, SQLSMALLINT(std::size(name)), &nameLen, &type, &size,
                                       &digits, &nullable)))
      return failStmt();
    o->columns << QString::fromUtf16(reinterpret_cast<const char16_t*>(name), qMin<int>(nameLen, int(std::size(name)) - 1));
    types[c - 1] = type;
  }
  o->hasRows = true;
  o->status.rowsAffected = -1;
  for (;;) {
    r = SQLFetch(st);
    if (r == SQL_NO_DATA) break;
    if (!SQL_SUCCEEDED(r)) return failStmt();
    QVariantList row;
    row.reserve(ncols);
    for (SQLSMALLINT c = 1; c <= ncols; ++c) {
      QVariant v;
      QString error;
      if (!readValue(st, SQLUSMALLINT(c), types[c - 1], &v, &error)) {
        const Diagnostics d = diagnostics(SQL_HANDLE_STMT, st);
        failWith(error, d.state);
        return;
      }
      row << v;
    }
    o->rows.push_back(std::move(row));
  }
  o->status.rowsAffected = int(o->rows.size());
}

// A statement's hand-over between its thread and the caller.
struct Job {
  std::mutex m;
  std::condition_variable cv;
  bool done = false;
  Outcome outcome;
};

}  // namespace

bool openOdbc(ConnectionImpl& c, QString* error) {
  c.odbc = Pool::get().acquire(c.info, error);
  return c.odbc != nullptr;
}

Status runOdbc(ConnectionImpl& c, const QString& sql, const QVariantList& params, RecordsetPtr* rs, int timeoutSeconds) {
  if (!c.odbc || c.odbc->broken) {
    // The session was lost since: this statement logs in again.
    // A login that fails now leaves the lost session in place, so the statement after tries again.
    QString error;
    std::shared_ptr<OdbcSession> fresh = Pool::get().acquire(c.info, &error);
    if (!fresh) return failed(error);
    c.odbc = std::move(fresh);
  }
  std::shared_ptr<OdbcSession> s = c.odbc;
  auto job = std::make_shared<Job>();
  std::thread([s, job, sql, params, timeoutSeconds] {
    Outcome o;
    {
      std::lock_guard<std::mutex> busy(s->busy);
      if (s->broken) o.status = failed(QStringLiteral("the connection to the server was lost"));
      else execute(*s, sql, params, timeoutSeconds, &o);
    }
    std::lock_guard<std::mutex> lock(job->m);
    job->outcome = std::move(o);
    job->done = true;
    job->cv.notify_all();
  }).detach();
  std::unique_lock<std::mutex> lock(job->m);
  const bool answered = timeoutSeconds <= 0
                            ? (job->cv.wait(lock, [&] { return job->done; }), true)
                            : job->cv.wait_for(lock, std::chrono::seconds(timeoutSeconds + kTimeoutGraceSeconds),
                                               [&] { return job->done; });
  if (!answered) {
    // FreeTDS is still waiting for the answer to its cancel; its thread ends on its own.
    Pool::get().forget(s);
    return failed(QStringLiteral("HYT00 the server did not answer within %1 s").arg(timeoutSeconds));
  }
  Outcome& o = job->outcome;
  if (o.lost) Pool::get().forget(s);
  if (o.status.ok && o.hasRows && rs) *rs = std::make_shared<Recordset>(o.columns, std::move(o.rows));
  return o.status;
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
