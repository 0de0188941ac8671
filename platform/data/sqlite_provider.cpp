// The embedded stand-in: one folder per server address under the root, one "<catalog>.db" per catalog;
// the main server keeps its linked server's catalogs in NUV/, attached as NUV_<catalog>.
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QUrl>
#include <QSqlDriver>
#include <QThread>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <map>

#include "platform/data/provider_impl.h"
#include "platform/data/sql_dialect.h"

namespace vl::data {
namespace {

constexpr const char* kLinkedServer = "NUV";

// An entry of dir whose name equals name without regard to case (names are matched as on Windows).
// Only real entries match, so a name with "/" or ".." reaches nothing outside dir.
QString findEntry(const QString& dir, const QString& name, QDir::Filters filter) {
  if (name.isEmpty() || name.contains(QLatin1Char('/'))) return {};
  const QStringList entries = QDir(dir).entryList(filter | QDir::NoDotAndDotDot | QDir::Hidden);
  for (const QString& e : entries)
    if (e.compare(name, Qt::CaseInsensitive) == 0) return QDir(dir).filePath(e);
  return {};
}

// SQLite URI for an existing file, read-write, never created.
QString rwUri(const QString& path) {
  return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) +
         QStringLiteral("?mode=rw");
}

QString quoteIdent(const QString& s) {
  QString q = s;
  q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + q + QLatin1Char('"');
}

QDateTime standInNow() {
  const ProviderConfig& cfg = providerConfig();
  if (!cfg.clockFixed.isEmpty()) {
    const QDateTime t = QDateTime::fromString(cfg.clockFixed, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (t.isValid()) return t;
  }
  return QDateTime::currentDateTime().addSecs(cfg.clockOffsetSeconds);
}

Status nowTime(ConnectionImpl&, const Command&, RecordsetPtr* rs) {
  if (rs) *rs = std::make_shared<Recordset>(QStringList{QStringLiteral("now")},
                                            std::vector<QVariantList>{QVariantList{standInNow()}});
  Status st;
  st.ok = true;
  return st;
}

QVariant param(const Command& cmd, const QString& name) {
  for (const auto& p : cmd.parameters)
    if (p.name.compare(name, Qt::CaseInsensitive) == 0) return p.value;
  return {};
}

// The client's own display defaults, so a new row looks as the client would save it.
Status inputChookie(ConnectionImpl& c, const Command& cmd, RecordsetPtr*) {
  const QVariant num = param(cmd, QStringLiteral("@num"));
  if (!num.isValid()) return failed(QStringLiteral("input_chookie: @num is missing"));
  const qlonglong n = num.toLongLong();
  const QString t = linkedCatalogAlias(QString::fromLatin1(kLinkedServer), QStringLiteral("NUV2013")) +
                    QStringLiteral(".Chookie_info");
  return c.run(QStringLiteral("INSERT INTO %1 (num, hskin, hfsize, hfnt, efnt, hbkind, hboval, htkind, bigo) "
                              "SELECT ?, 1, 11, '굴림', 'Vernada', 'hrv', '0', 'jang', '1;1;1' "
                              "WHERE NOT EXISTS (SELECT 1 FROM %1 WHERE num = ?)")
                   .arg(t),
               {n, n}, nullptr, cmd.commandTimeout);
}

Status inputTaza(const QString& table, ConnectionImpl& c, const Command& cmd) {
  const QVariant idx = param(cmd, QStringLiteral("@idx"));
  if (!idx.isValid()) return failed(QStringLiteral("input_%1: @idx is missing").arg(table));
  QString cols = QStringLiteral("idx, total_cnt, week_cnt, today_cnt, week_date, last_date, b_read");
  QString vals = QStringLiteral("?, 0, 0, 0, 0, '2000-01-01 오전 01:01:01', 0");
  for (int b = 1; b <= 66; ++b) {
    cols += QStringLiteral(", b%1").arg(b);
    vals += QStringLiteral(", '001001'");
  }
  const QString id = idx.toString();
  return c.run(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 WHERE NOT EXISTS (SELECT 1 FROM %1 WHERE idx = ?)")
                   .arg(table, cols, vals),
               {id, id}, nullptr, cmd.commandTimeout);
}

using Procedure = std::function<Status(ConnectionImpl&, const Command&, RecordsetPtr*)>;

const std::map<QString, Procedure>& procedures() {
  static const std::map<QString, Procedure> procs = {
      {QStringLiteral("now_time"), nowTime},
      {QStringLiteral("input_chookie"), inputChookie},
      {QStringLiteral("input_hrv_taza"),
       [](ConnectionImpl& c, const Command& cmd, RecordsetPtr*) { return inputTaza(QStringLiteral("hrv_taza"), c, cmd); }},
      {QStringLiteral("input_heb_taza"),
       [](ConnectionImpl& c, const Command& cmd, RecordsetPtr*) { return inputTaza(QStringLiteral("heb_taza"), c, cmd); }},
      {QStringLiteral("input_niv_taza"),
       [](ConnectionImpl& c, const Command& cmd, RecordsetPtr*) { return inputTaza(QStringLiteral("niv_taza"), c, cmd); }},
  };
  return procs;
}

// LIKE as SQL Server's: bracketed sets and case-insensitive under the servers' collation.
void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (argc < 2 || sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  // SQLite passes LIKE's operands as like(pattern, value).
  const auto* pattern = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
  const int patternBytes = sqlite3_value_bytes(argv[0]);
  const auto* value = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
  const int valueBytes = sqlite3_value_bytes(argv[1]);
  sqlite3_result_int(ctx, tsqlLikeUtf8(pattern, patternBytes, value, valueBytes) ? 1 : 0);
}

bool registerLike(QSqlDatabase& db) {
  const QVariant h = db.driver()->handle();
  if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) return false;
  sqlite3* handle = *static_cast<sqlite3* const*>(h.data());
  return handle && sqlite3_create_function(handle, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                           likeFunction, nullptr, nullptr) == SQLITE_OK;
}

// Sessions kept open from a connection's close to the next open of the same catalog files on the
// same thread: the client opens and closes around every step, and a new SQLite session reads every
// schema (the linked catalogs' too) again. A file made anew under the same name is a new key.
bool g_keepSessions = false;
std::map<QString, QString>& idleByKey() {  // key -> connection name
  static std::map<QString, QString> m;
  return m;
}
std::map<QString, QString>& keyByName() {  // open kept-able connection -> its key
  static std::map<QString, QString> m;
  return m;
}

QString fileIdentity(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
  return QStringLiteral("%1:%2:%3").arg(path).arg(st.st_dev).arg(st.st_ino);
}

void dropIdle(const QString& name) {
  { QSqlDatabase db = QSqlDatabase::database(name, false); db.close(); }
  QSqlDatabase::removeDatabase(name);
}

}  // namespace

void addPrefixRanges(QString* sql, QVariantList* params) {
  static const QRegularExpression like(QStringLiteral("([A-Za-z_][\\w.]*)\\s+LIKE\\s+\\?"),
                                       QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression digits(QStringLiteral("^[0-9]+%$"));
  if (!sql->contains(QLatin1String("LIKE"), Qt::CaseInsensitive)) return;
  // The parameter index of each '?' outside quoted text.
  std::vector<int> marks;  // character positions of the '?'s, in order
  QChar quote;
  for (int i = 0; i < sql->size(); ++i) {
    const QChar ch = sql->at(i);
    if (!quote.isNull()) {
      if (ch == quote) quote = QChar();
    } else if (ch == QLatin1Char('\'') || ch == QLatin1Char('"') || ch == QLatin1Char('[')) {
      quote = ch == QLatin1Char('[') ? QLatin1Char(']') : ch;
    } else if (ch == QLatin1Char('?')) {
      marks.push_back(i);
    }
  }
  // From the last match back, so earlier positions and parameter numbers stay as counted.
  std::vector<QRegularExpressionMatch> found;
  for (auto it = like.globalMatch(*sql); it.hasNext();) found.push_back(it.next());
  for (auto m = found.rbegin(); m != found.rend(); ++m) {
    const int at = m->capturedEnd() - 1;
    const auto mark = std::find(marks.begin(), marks.end(), at);
    if (mark == marks.end()) continue;
    const int n = static_cast<int>(mark - marks.begin());
    if (n >= params->size()) continue;
    const QVariant& v = params->at(n);
    if (v.typeId() != QMetaType::QString || !digits.match(v.toString()).hasMatch()) continue;
    QString low = v.toString();
    low.chop(1);
    QString high = low;
    high[high.size() - 1] = QChar(high.at(high.size() - 1).unicode() + 1);  // '9' + 1 is ':', still above
    const QString col = m->captured(1);
    sql->replace(m->capturedStart(), m->capturedLength(),
                 QStringLiteral("(%1 LIKE ? AND %1 >= ? AND %1 < ?)").arg(col));
    params->insert(n + 1, high);
    params->insert(n + 1, low);
  }
}

void keepSqliteSessions(bool on) {
  g_keepSessions = on;
  if (on) return;
  for (const auto& [key, name] : idleByKey()) dropIdle(name);
  idleByKey().clear();
}

bool releaseSqlite(ConnectionImpl& c) {
  const auto k = keyByName().find(c.name);
  if (k == keyByName().end()) return false;
  const QString key = k->second;
  keyByName().erase(k);
  if (!g_keepSessions || idleByKey().count(key) || !c.db.isOpen()) return false;
  idleByKey()[key] = c.name;
  c.db = QSqlDatabase();
  return true;
}

bool openSqlite(ConnectionImpl& c, QString* error) {
  const QString root = providerConfig().sqliteRoot;
  const QString hostDir = findEntry(root, c.info.host, QDir::Dirs);
  if (root.isEmpty() || hostDir.isEmpty()) {
    *error = QStringLiteral("server %1 cannot be reached").arg(c.info.host);
    return false;
  }
  const QString file = findEntry(hostDir, c.info.catalog + QStringLiteral(".db"), QDir::Files);
  if (file.isEmpty()) {
    *error = QStringLiteral("catalog %1 does not exist on server %2").arg(c.info.catalog, c.info.host);
    return false;
  }
  const QString linkedDir = findEntry(hostDir, QString::fromLatin1(kLinkedServer), QDir::Dirs);
  QString key;
  if (g_keepSessions) {
    QStringList parts{QString::number(reinterpret_cast<quintptr>(QThread::currentThread())), fileIdentity(file)};
    if (!linkedDir.isEmpty())
      for (const QString& f : QDir(linkedDir).entryList({QStringLiteral("*.db")}, QDir::Files, QDir::Name))
        parts << fileIdentity(QDir(linkedDir).filePath(f));
    key = parts.join(QLatin1Char('|'));
    const auto idle = idleByKey().find(key);
    if (idle != idleByKey().end()) {
      const QString name = idle->second;
      idleByKey().erase(idle);
      QSqlDatabase kept = QSqlDatabase::database(name, false);
      // Still a sound file: the same check a new session makes.
      if (kept.isOpen() && QSqlQuery(QStringLiteral("SELECT count(*) FROM sqlite_master"), kept).isActive()) {
        QSqlDatabase::removeDatabase(c.name);  // the name this object was given is not used
        c.name = name;
        c.db = kept;
        keyByName()[c.name] = key;
        return true;
      }
      kept = QSqlDatabase();
      dropIdle(name);
    }
  }
  c.db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), c.name);
  c.db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
  c.db.setDatabaseName(rwUri(file));
  if (!c.db.open()) {
    *error = c.db.lastError().text();
    c.close();
    return false;
  }
  // Before any statement: SQLite refuses to change functions while one is active.
  if (!registerLike(c.db)) {
    *error = QStringLiteral("cannot set up LIKE on %1").arg(c.info.catalog);
    c.close();
    return false;
  }
  // A damaged or locked file shows here rather than at the caller's first statement.
  QSqlQuery probe(c.db);
  if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
    *error = probe.lastError().text();
    probe = QSqlQuery();
    c.close();
    return false;
  }
  // The main server: its linked server's catalogs are reached by four-part names.
  const QString& linked = linkedDir;
  if (!linked.isEmpty()) {
    static const QRegularExpression plain(QStringLiteral("^\\w+$"));
    const QStringList dbs = QDir(linked).entryList({QStringLiteral("*.db")}, QDir::Files, QDir::Name);
    for (const QString& f : dbs) {
      const QString cat = QFileInfo(f).completeBaseName();
      if (!plain.match(cat).hasMatch()) continue;
      QSqlQuery q(c.db);
      q.prepare(QStringLiteral("ATTACH DATABASE ? AS %1")
                    .arg(quoteIdent(linkedCatalogAlias(QString::fromLatin1(kLinkedServer), cat))));
      q.addBindValue(rwUri(QDir(linked).filePath(f)));
      if (!q.exec()) {
        *error = QStringLiteral("linked catalog %1: %2").arg(cat, q.lastError().text());
        q = QSqlQuery();
        c.close();
        return false;
      }
    }
  }
  if (g_keepSessions) keyByName()[c.name] = key;
  return true;
}

Status callSqliteProcedure(ConnectionImpl& c, const Command& cmd, RecordsetPtr* rs) {
  const auto it = procedures().find(cmd.commandText.trimmed().toLower());
  if (it == procedures().end()) return failed(QStringLiteral("no stored procedure %1").arg(cmd.commandText));
  return it->second(c, cmd, rs);
}

}  // namespace vl::data
