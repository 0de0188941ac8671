/*
 * Builds the SQLite files of the main, linked and member servers under one root folder, with their
 * tables and first rows. createServers checks the options, looks up which tables exist, and reads
 * the Bible texts before it makes a folder or writes anything. The catalogs are then attached to
 * one connection and the tables to do are created and filled in one transaction; the update file
 * comes last. Tables that exist are kept unless force is set. The order of tables() matters,
 * because the bjul tables count rows of the text tables made before them.
 */
#include "server/setup.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <functional>
#include <vector>

#include "client/typing/typing_rules.h"
#include "server/demo_content.h"

namespace vl::server {
namespace {

// Schema names under which each file is reached while the setup runs.
const char* const kMain = "main";
// These names tie a Table to its CatalogFile and are also the names used in ATTACH. They go into
// the SQL unquoted, so they must be plain identifiers. "main" is SQLite's own name for the file a
// connection is opened on.
const char* const kUserVln = "NUV_UserVLN";
const char* const kNuv = "NUV_nuv";
const char* const kNuv2013 = "NUV_NUV2013";
const char* const kMember = "member";

// Gives b1 to b66, each with a comma in front, so the result can only follow other columns. The
// default has the form of the last six digits of a verseIdx: chapter 001, verse 001.
QString bookColumns() {
  QString s;
  for (int b = 1; b <= kBookCount; ++b) s += QStringLiteral(", b%1 TEXT COLLATE NOCASE DEFAULT '001001'").arg(b);
  return s;
}

// Seven fixed columns and then one for each book, 73 in all.
QString progressColumns() {
  return QStringLiteral(
             "idx INTEGER PRIMARY KEY, total_cnt INTEGER DEFAULT 0, week_cnt INTEGER DEFAULT 0, "
             "today_cnt INTEGER DEFAULT 0, week_date INTEGER DEFAULT 0, last_date TEXT COLLATE NOCASE DEFAULT '', "
             "b_read INTEGER DEFAULT 0") +
         bookColumns();
}

// %1 takes the extra columns of B_info and Jang_info, which must end in a comma and a blank; for
// T_info it is empty and five columns remain.
const QString kTimeSpan = QStringLiteral("M_idx INTEGER, B_read INTEGER, Kind TEXT COLLATE NOCASE, %1S_Time TEXT COLLATE NOCASE, E_Time TEXT COLLATE NOCASE");

// Chooses what fill() writes into a new table. None leaves it without rows, and Korean serves HRV,
// HEV and HEB alike, which all get the same text.
enum class Fill { None, UpdateInfo, Gongi, Member, ReadingMember, LoginLog, Bibledic, Korean, English, Books, Bjul };

// Describes one table to create. Names must differ across all schemas, not just within one,
// because writeCatalogs tells created tables from kept ones by name alone.
struct Table {
  const char* schema;
  QString name;
  QString columns;   // in the order the programs rely on
  Fill fill;
  QString from;      // Bjul: the text table it counts
  QString index;     // columns of an index, when one helps the programs' lookups
};

// Lists every table in the order of creation. The text tables must stand before the bjul tables,
// whose rows are counted from them.
std::vector<Table> tables() {
  // The text tables differ only in the name of the verse column: "contents" for the Korean ones,
  // "econ" for NIV.
  const QString text = QStringLiteral("idx TEXT COLLATE NOCASE PRIMARY KEY, %1 TEXT COLLATE NOCASE");
  std::vector<Table> t = {
      {kMain, "Update_Info", "num INTEGER PRIMARY KEY, version_text TEXT COLLATE NOCASE, file_entry TEXT COLLATE NOCASE, "
                             "regdate TEXT COLLATE NOCASE", Fill::UpdateInfo, {}, {}},
      {kMain, "Gongi", "num INTEGER PRIMARY KEY, writer TEXT COLLATE NOCASE, title TEXT COLLATE NOCASE, "
                       "regdate TEXT COLLATE NOCASE, content TEXT COLLATE NOCASE", Fill::Gongi, {}, {}},
      {kMain, "Ing_Member", "Uidx INTEGER PRIMARY KEY, OK INTEGER DEFAULT 0, Acode TEXT COLLATE NOCASE", Fill::None, {}, {}},
      {kMain, "bibledic", "WORD TEXT COLLATE NOCASE, BIGO TEXT COLLATE NOCASE", Fill::Bibledic, {}, "WORD"},
      {kMain, "HRV", text.arg(QStringLiteral("contents")), Fill::Korean, {}, {}},
      {kMain, "HEV", text.arg(QStringLiteral("contents")), Fill::Korean, {}, {}},
      {kMain, "HEB", text.arg(QStringLiteral("contents")), Fill::Korean, {}, {}},
      {kMain, "NIV", text.arg(QStringLiteral("econ")), Fill::English, {}, {}},
      {kUserVln, "Member", "idx INTEGER PRIMARY KEY, id TEXT COLLATE NOCASE, pwd TEXT COLLATE NOCASE, "
                           "name TEXT COLLATE NOCASE, juminno2 TEXT COLLATE NOCASE", Fill::Member, {}, "id"},
      {kNuv, "Reading_Member", "num INTEGER PRIMARY KEY, id TEXT COLLATE NOCASE, name TEXT COLLATE NOCASE",
       Fill::ReadingMember, {}, "id"},
      {kNuv2013, "Login_Log", "num INTEGER PRIMARY KEY, Mcode TEXT COLLATE NOCASE", Fill::LoginLog, {}, {}},
      // The defaults are the client's own (input_chookie gives a new row these).
      {kNuv2013, "Chookie_info", "num INTEGER PRIMARY KEY, hskin INTEGER DEFAULT 1, hfsize INTEGER DEFAULT 11, "
                                 "hfnt TEXT COLLATE NOCASE DEFAULT '굴림', efnt TEXT COLLATE NOCASE DEFAULT 'Vernada', "
                                 "hbkind TEXT COLLATE NOCASE DEFAULT 'hrv', hboval TEXT COLLATE NOCASE DEFAULT '0', "
                                 "htkind TEXT COLLATE NOCASE DEFAULT 'jang', bigo TEXT COLLATE NOCASE DEFAULT '1;1;1'",
       Fill::None, {}, {}},
  };
  // HEV has no history or progress table of its own, though it does have a text table and a bjul
  // table.
  for (const char* kind : {"hrv", "heb", "niv"}) {
    t.push_back({kNuv2013, QStringLiteral("Complete_History_%1").arg(kind),
                 "upday TEXT COLLATE NOCASE, Mnum INTEGER, Rcnt INTEGER", Fill::None, {}, "Mnum"});
  }
  // New progress rows (input_*_taza) start at 0 with every book "001001".
  for (const char* kind : {"hrv", "heb", "niv"})
    t.push_back({kMember, QStringLiteral("%1_taza").arg(kind), progressColumns(), Fill::None, {}, {}});
  t.push_back({kMember, "books", "book_id INTEGER PRIMARY KEY, book_max INTEGER", Fill::Books, {}, {}});
  for (const char* code : {"HRV", "HEV", "HEB", "NIV"})
    t.push_back({kMember, QStringLiteral("bjul_%1").arg(code), "idx TEXT COLLATE NOCASE PRIMARY KEY, jcnt INTEGER",
                 Fill::Bjul, QString::fromLatin1(code), {}});
  t.push_back({kMember, "T_info", kTimeSpan.arg(QString()), Fill::None, {}, "M_idx, Kind"});
  t.push_back({kMember, "B_info", kTimeSpan.arg(QStringLiteral("Bnum INTEGER, ")), Fill::None, {}, "M_idx, Kind, Bnum"});
  t.push_back({kMember, "Jang_info", kTimeSpan.arg(QStringLiteral("B_idx TEXT COLLATE NOCASE, ")), Fill::None, {},
               "M_idx, Kind, B_idx"});
  return t;
}

// Returns false so that a caller can report and leave in one statement. A null error drops the
// message.
bool fail(QString* error, const QString& text) {
  if (error) *error = text;
  return false;
}

// The lower-case hex MD5 of a password as the client digests it: the low byte of each UTF-16 unit.
QString passwordDigest(const QString& password) {
  QByteArray bytes;
  bytes.reserve(password.size());
  // U+0041 gives the byte 0x41 and U+AC01 gives 0x01, so the digest is not that of the UTF-8 text.
  // Encoding the password otherwise would change the stored digest for characters above U+007F.
  for (QChar ch : password) bytes.append(static_cast<char>(ch.unicode() & 0xFF));
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// A QSqlDatabase connection of its own, removed when the scope ends.
class Db {
 public:
  // The UUID keeps the connection name unique, as Qt would replace an existing connection of the
  // same name. The file is not opened here; the caller does that through get().
  explicit Db(const QString& path, bool readOnly) : name_(QStringLiteral("vl_server_") + QUuid::createUuid().toString()) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db.setDatabaseName(path);
    // Read-only mode lets existingTables look into a file without changing it.
    if (readOnly) db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
  }
  // Qt wants no copy of the connection and no query on it alive when it is removed. The inner
  // block ends the local copy in time, and users must declare their QSqlDatabase, QSqlQuery or
  // Writer after the Db, so that those are destroyed first.
  ~Db() {
    {
      QSqlDatabase db = QSqlDatabase::database(name_, false);
      if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(name_);
  }
  QSqlDatabase get() const { return QSqlDatabase::database(name_, false); }

 private:
  QString name_;
};

// The tables a database file already holds (lower case); an empty set when the file does not exist.
bool existingTables(const QString& path, QSet<QString>* out, QString* error) {
  out->clear();
  const QFileInfo fi(path);
  // No file means no tables, which makes all of this catalog's tables count as missing. It is not
  // an error, as on a first run.
  if (!fi.exists()) return true;
  if (!fi.isFile()) return fail(error, QStringLiteral("%1 is in the way: it is not a file").arg(path));
  Db db(path, true);
  QSqlDatabase d = db.get();
  if (!d.open()) return fail(error, QStringLiteral("%1: %2").arg(path, d.lastError().text()));
  QSqlQuery q(d);
  if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
    return fail(error, QStringLiteral("%1: %2").arg(path, q.lastError().text()));
  while (q.next()) out->insert(q.value(0).toString().toLower());
  return true;
}

// Runs SQL on one connection and puts the message of a failed statement into the shared error
// text. It opens no transaction itself; writeCatalogs does that around the calls.
class Writer {
 public:
  Writer(QSqlDatabase db, QString* error) : db_(db), error_(error) {}

  bool exec(const QString& sql, const QVariantList& params = {}) {
    QSqlQuery q(db_);
    if (!q.prepare(sql)) return report(q, sql);
    // Values are bound by position, so params must follow the order of the question marks.
    for (const QVariant& p : params) q.addBindValue(p);
    if (!q.exec()) return report(q, sql);
    return true;
  }

  // Inserts many rows through one prepared statement.
  bool insertRows(const QString& sql, const std::function<bool(QSqlQuery&)>& bindNext) {
    QSqlQuery q(db_);
    if (!q.prepare(sql)) return report(q, sql);
    // bindNext binds the next row and returns true, or returns false when there are no more. The
    // end of the rows is a success, even if there were none; the first failed insert stops the
    // loop.
    while (bindNext(q))
      if (!q.exec()) return report(q, sql);
    return true;
  }

  // Gives the first column of the first row, or an invalid QVariant when the query fails or finds
  // nothing. The error text is not set, and tableReport turns such a result into 0.
  QVariant scalar(const QString& sql) {
    QSqlQuery q(db_);
    if (q.exec(sql) && q.next()) return q.value(0);
    return {};
  }

 private:
  bool report(const QSqlQuery& q, const QString& sql) {
    // Only the first 120 characters of the SQL are quoted, which keeps long statements such as the
    // 73-column CREATE TABLE from swamping the message.
    return fail(error_, QStringLiteral("%1 (%2)").arg(q.lastError().text(), sql.left(120)));
  }
  QSqlDatabase db_;
  QString* error_;
};

// Writes the verses in the order given. idx is the primary key, so a verse that occurs twice makes
// the insert fail and with it the whole setup.
bool insertText(Writer& w, const QString& qualified, const QString& column, const BibleText& text) {
  // Lives outside the lambda because the position must last from one bindNext call to the next;
  // insertRows finishes before this frame ends, so capturing it by reference holds.
  std::size_t i = 0;
  return w.insertRows(QStringLiteral("INSERT INTO %1 (idx, %2) VALUES (?, ?)").arg(qualified, column),
                      [&](QSqlQuery& q) {
                        if (i >= text.verses.size()) return false;
                        const Verse& v = text.verses[i++];
                        q.bindValue(0, verseIdx(v.book, v.chapter, v.verse));
                        q.bindValue(1, v.text);
                        return true;
                      });
}

// Writes the first rows of a table that createTable has just made empty. The fixed numbers used as
// primary keys rely on that.
bool fill(Writer& w, const Table& t, const QString& qualified, const SetupOptions& o, const BibleText& english,
          const BibleText& korean) {
  switch (t.fill) {
    case Fill::None:
      return true;
    case Fill::UpdateInfo:
      return w.exec(QStringLiteral("INSERT INTO %1 (num, version_text, file_entry, regdate) VALUES (?, ?, ?, ?)")
                        .arg(qualified),
                    {1, QStringLiteral(VL_VERSION_TEXT), demoUpdateEntry(), QStringLiteral("2024-01-02")});
    case Fill::Gongi: {
      int num = 0;
      for (const Notice& n : demoNotices())
        if (!w.exec(QStringLiteral("INSERT INTO %1 (num, writer, title, regdate, content) VALUES (?, ?, ?, ?, ?)")
                        .arg(qualified),
                    {++num, QStringLiteral("관리자"), n.title, n.date, n.content}))
          return false;
      return true;
    }
    // juminno2 joins the octet and the catalog with ";". memberDatabasePath builds its path from
    // the same two constants, so the row and the member file agree.
    case Fill::Member:
      return w.exec(QStringLiteral("INSERT INTO %1 (idx, id, pwd, name, juminno2) VALUES (?, ?, ?, ?, ?)").arg(qualified),
                    {kDemoMemberNumber, o.demoId, passwordDigest(o.demoPassword), QString::fromUtf8(kDemoMemberName),
                     QStringLiteral("%1;%2").arg(QLatin1String(kMemberOctet), QLatin1String(kMemberCatalog))});
    case Fill::ReadingMember:
      return w.exec(QStringLiteral("INSERT INTO %1 (num, id, name) VALUES (?, ?, ?)").arg(qualified),
                    {kDemoReaderNumber, QString::fromLatin1(kDemoReaderId), QStringLiteral("읽기회원")});
    // The row number is the demo member's own number, the same as idx in Member.
    case Fill::LoginLog:
      return w.exec(QStringLiteral("INSERT INTO %1 (num, Mcode) VALUES (?, ?)").arg(qualified),
                    {kDemoMemberNumber, QString::fromLatin1(kDemoMcode)});
    case Fill::Bibledic:
      for (const Article& a : demoArticles())
        if (!w.exec(QStringLiteral("INSERT INTO %1 (WORD, BIGO) VALUES (?, ?)").arg(qualified), {a.word, a.text}))
          return false;
      return true;
    case Fill::Korean:
      return insertText(w, qualified, QStringLiteral("contents"), korean);
    case Fill::English:
      return insertText(w, qualified, QStringLiteral("econ"), english);
    case Fill::Books: {
      int b = 0;
      return w.insertRows(QStringLiteral("INSERT INTO %1 (book_id, book_max) VALUES (?, ?)").arg(qualified),
                          [&](QSqlQuery& q) {
                            // Counts before the test, so rows 1 to 66 are bound and the 67th call
                            // ends the insert. bookInfo therefore gets a valid number and its
                            // result needs no null check.
                            if (++b > kBookCount) return false;
                            q.bindValue(0, b);
                            q.bindValue(1, bookInfo(b)->chapters);
                            return true;
                          });
    }
    case Fill::Bjul: {
      // Verses per chapter of the text table itself, one more for the chapters the client counts one less.
      QStringList oneMore;
      for (const char* key : vl::typing::kChaptersCountedOneMore)
        oneMore << QStringLiteral("'%1'").arg(QLatin1String(key));
      // A chapter with 20 text rows gets jcnt 20, or 21 if its key is in the list. The keys must
      // have the five-digit form of jangKey to match. The rows come from main inside the same
      // transaction, so text inserted a moment ago is counted too.
      return w.exec(QStringLiteral("INSERT INTO %1 (idx, jcnt) SELECT substr(idx, 1, 5), count(*) + "
                                   "CASE WHEN substr(idx, 1, 5) IN (%3) THEN 1 ELSE 0 END "
                                   "FROM main.%2 GROUP BY substr(idx, 1, 5)")
                        .arg(qualified, t.from, oneMore.join(QStringLiteral(", "))));
    }
  }
  return true;
}

// Succeeds when the folder is already there and makes missing parents as well. Anything else of
// that name is left alone and reported.
bool makeFolder(const QString& path, QString* error) {
  if (QFileInfo(path).isDir()) return true;
  if (QFileInfo(path).exists() || !QDir().mkpath(path))
    return fail(error, QStringLiteral("cannot create the folder %1 (is a file in the way?)").arg(path));
  return true;
}

}  // namespace

QString mainDatabasePath(const QString& root) {
  return QDir(root).filePath(QStringLiteral("%1/%2.db").arg(QLatin1String(kMainHost), QLatin1String(kMainCatalog)));
}
QString linkedDatabasePath(const QString& root, const QString& catalog) {
  return QDir(root).filePath(QStringLiteral("%1/NUV/%2.db").arg(QLatin1String(kMainHost), catalog));
}
// The net and the octet are joined with no separator to name the folder, so any dot between them
// must be part of a constant.
QString memberDatabasePath(const QString& root) {
  return QDir(root).filePath(QStringLiteral("%1%2/%3.db")
                                 .arg(QLatin1String(kMemberNet), QLatin1String(kMemberOctet), QLatin1String(kMemberCatalog)));
}
QString pubFolder(const QString& root) { return QDir(root).filePath(QStringLiteral("pub")); }

namespace {

// Runs before any file is touched and reports the first problem found. An ID or password made of
// blanks alone is refused too, since it differs from its trimmed form.
bool checkOptions(const QString& root, const SetupOptions& o, QString* error) {
  if (root.isEmpty()) return fail(error, QStringLiteral("no root folder given for the servers"));
  if (o.demoId.trimmed().isEmpty() || o.demoId != o.demoId.trimmed())
    return fail(error, QStringLiteral("the demo ID must not be empty or begin or end with a blank"));
  if (o.demoPassword.isEmpty() || o.demoPassword != o.demoPassword.trimmed())
    return fail(error, QStringLiteral("the demo password must not be empty or begin or end with a blank"));
  return true;
}

// One catalog file: its schema name once attached, its path, the tables it already has.
struct CatalogFile {
  const char* schema;
  QString path;
  // Left empty by catalogFiles; existingTables fills it with names in lower case.
  QSet<QString> tables;
};

// The main server's catalog first (the others are attached to it), then its linked server's, then the
// member server's.
std::vector<CatalogFile> catalogFiles(const QString& root) {
  // Positions count: writeCatalogs opens entry 0 and attaches the rest, and createServers takes
  // the folders to make from entries 0, 1 and 4. Entries 1 to 3 share one folder.
  return {{kMain, mainDatabasePath(root), {}},
          {kUserVln, linkedDatabasePath(root, QStringLiteral("UserVLN")), {}},
          {kNuv, linkedDatabasePath(root, QStringLiteral("nuv")), {}},
          {kNuv2013, linkedDatabasePath(root, QStringLiteral("NUV2013")), {}},
          {kMember, memberDatabasePath(root), {}}};
}

// The tables to create: all with force, else the missing ones.
std::vector<const Table*> tablesToCreate(const std::vector<Table>& all, const std::vector<CatalogFile>& files,
                                         bool force) {
  // Looks only in the catalog of the table's own schema. The name is lowered because
  // existingTables stores it that way: "Gongi" is found as "gongi".
  auto exists = [&](const Table& t) {
    for (const CatalogFile& f : files)
      if (qstrcmp(f.schema, t.schema) == 0) return f.tables.contains(t.name.toLower());
    return false;
  };
  // Points into all, which must outlive the result and not be changed meanwhile. The order of all
  // is kept, so text tables still come before the tables that count them.
  std::vector<const Table*> todo;
  for (const Table& t : all)
    if (force || !exists(t)) todo.push_back(&t);
  return todo;
}

// The text source, read only when a text table is to be made, and read whole before anything is written.
bool readTexts(const std::vector<const Table*>& todo, const SetupOptions& o, BibleText* english, BibleText* korean,
               QString* error) {
  bool needText = false;
  for (const Table* t : todo) needText |= t->fill == Fill::Korean || t->fill == Fill::English;
  // Leaves both texts empty, which does no harm because only the Korean and English fills read
  // them. One missing text table is enough to have both texts read.
  if (!needText) return true;
  // Also needed with the minimal source, where readMinimalEnglish does not take it: the Korean
  // books below must be read for the same chapters.
  const Selection sel = o.textSource == TextSource::Minimal ? Selection::minimal() : Selection{};
  const bool ok = o.textSource == TextSource::Minimal ? readMinimalEnglish(english, error)
                                                      : readSwordModule(o.swordModule, sel, english, error);
  if (!ok) return false;
  // Without a Korean folder the three Korean tables receive the English verses, so they still have
  // the same chapters and verse numbers.
  if (o.koreanJsonDir.isEmpty()) {
    *korean = *english;
    return true;
  }
  return readJsonBooks(o.koreanJsonDir, sel, korean, error);
}

// Attaches the other catalogs to the main one, so every table is written in one transaction.
bool attachCatalogs(Writer& w, const std::vector<CatalogFile>& files, QString* error) {
  // Starts at 1 because entry 0 is the file the connection is opened on. The path can be bound as
  // a value, but the schema name has to be part of the SQL text.
  for (std::size_t i = 1; i < files.size(); ++i)
    if (!w.exec(QStringLiteral("ATTACH DATABASE ? AS %1").arg(QLatin1String(files[i].schema)), {files[i].path})) {
      if (error) *error = QStringLiteral("%1: %2").arg(files[i].path, *error);
      return false;
    }
  return true;
}

// Each step runs only if the one before it succeeded. Dropping a table takes its rows and its
// index along, so force also discards members' progress and history. SQLite undoes DROP and CREATE
// on rollback, which brings the old tables back after a failure.
bool createTable(Writer& w, const Table& t, const SetupOptions& o, const BibleText& english,
                 const BibleText& korean) {
  const QString qualified = QStringLiteral("%1.%2").arg(QLatin1String(t.schema), t.name);
  return w.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(qualified)) &&
         w.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(qualified, t.columns)) &&
         (t.index.isEmpty() ||
          w.exec(QStringLiteral("CREATE INDEX %1.ix_%2 ON %2 (%3)").arg(QLatin1String(t.schema), t.name, t.index))) &&
         fill(w, t, qualified, o, english, korean);
}

// The log line of one table: made or kept, and what it holds.
QString tableReport(Writer& w, const Table& t, bool created) {
  const QString qualified = QStringLiteral("%1.%2").arg(QLatin1String(t.schema), t.name);
  // "kept" is padded to the seven letters of "created", so the table names line up in the log.
  QString line = QStringLiteral("%1 %2").arg(created ? QStringLiteral("created") : QStringLiteral("kept   "), t.name);
  if (t.fill == Fill::Korean || t.fill == Fill::English)
    line += QStringLiteral(": %1 verses").arg(w.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(qualified)).toLongLong());
  else if (t.fill == Fill::Books)
    line += QStringLiteral(": %1 books, %2 chapters")
                .arg(w.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(qualified)).toLongLong())
                .arg(w.scalar(QStringLiteral("SELECT total(book_max) FROM %1").arg(qualified)).toLongLong());
  else if (t.fill == Fill::Bjul)
    line += QStringLiteral(": %1 chapters, %2 verses counted")
                .arg(w.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(qualified)).toLongLong())
                .arg(w.scalar(QStringLiteral("SELECT total(jcnt) FROM %1").arg(qualified)).toLongLong());
  return line;
}

// Creates the tables to do in one transaction over every catalog, then reports every table.
bool writeCatalogs(const std::vector<CatalogFile>& files, const std::vector<Table>& all,
                   const std::vector<const Table*>& todo, const SetupOptions& o, const BibleText& english,
                   const BibleText& korean, QStringList* lines, QString* error) {
  // Declared before d and w so that it is destroyed after them. Opening for writing creates the
  // main file if it is missing, and ATTACH does the same for the others.
  Db db(files[0].path, false);
  QSqlDatabase d = db.get();
  if (!d.open()) return fail(error, QStringLiteral("%1: %2").arg(files[0].path, d.lastError().text()));
  Writer w(d, error);
  if (!attachCatalogs(w, files, error)) return false;
  if (!d.transaction()) return fail(error, QStringLiteral("%1: %2").arg(files[0].path, d.lastError().text()));
  for (const Table* t : todo) {
    if (!createTable(w, *t, o, english, korean)) {
      // Undoes the tables already made in this run, in every catalog, so a failure halfway leaves
      // the earlier state.
      d.rollback();
      if (error) *error = QStringLiteral("%1: %2").arg(t->name, *error);
      return false;
    }
  }
  if (!d.commit()) {
    // Taken before the rollback, which may replace the last error.
    const QString why = d.lastError().text();
    d.rollback();
    return fail(error, QStringLiteral("%1: %2").arg(files[0].path, why));
  }
  QSet<QString> created;
  for (const Table* t : todo) created.insert(t->name);
  // Goes through all the tables, not just those created, so a run with nothing to do still logs
  // each one as kept. It runs after the commit and so reports what was stored; lines must not be
  // null.
  for (const Table& t : all) *lines << tableReport(w, t, created.contains(t.name));
  return true;
}

// The file that the demo Update_Info row names, for the stand-in web host's /pub/.
bool writeUpdateFile(const QString& root, QString* error) {
  const QString pubFile = QDir(pubFolder(root)).filePath(demoUpdateRemotePath());
  // An existing file stays as it is, even with force. The path contains the version text, so
  // another version gets a file of its own.
  if (QFileInfo::exists(pubFile)) return true;
  QDir().mkpath(QFileInfo(pubFile).path());
  QFile f(pubFile);
  // The result of mkpath is not looked at: if the folder could not be made, open fails and reports
  // the file.
  if (!f.open(QIODevice::WriteOnly) || f.write(demoUpdateFileContent()) < 0)
    return fail(error, QStringLiteral("cannot write %1").arg(pubFile));
  return true;
}

}  // namespace

// Sets log only on success and error on failure; either may be null. A failure before the folders
// are made leaves the disk as it was. If just the update file fails, the databases are already
// committed, and a later run without force keeps them and tries the file again.
bool createServers(const QString& root, const SetupOptions& o, QString* log, QString* error) {
  if (!checkOptions(root, o, error)) return false;
  std::vector<CatalogFile> files = catalogFiles(root);
  if (QFileInfo(root).exists() && !QFileInfo(root).isDir())
    return fail(error, QStringLiteral("%1 is in the way: it is not a folder").arg(root));
  for (CatalogFile& f : files)
    if (!existingTables(f.path, &f.tables, error)) return false;

  const std::vector<Table> all = tables();
  const std::vector<const Table*> todo = tablesToCreate(all, files, o.force);
  BibleText english, korean;
  if (!readTexts(todo, o, &english, &korean, error)) return false;

  // The main server's folder (and its linked server's), the member server's, and /pub/.
  for (const QString& dir : {QFileInfo(files[0].path).path(), QFileInfo(files[1].path).path(),
                             QFileInfo(files[4].path).path(), pubFolder(root)})
    if (!makeFolder(dir, error)) return false;

  QStringList lines;
  if (!writeCatalogs(files, all, todo, o, english, korean, &lines, error)) return false;
  if (!writeUpdateFile(root, error)) return false;
  if (log) *log = lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
  return true;
}

}  // namespace vl::server
