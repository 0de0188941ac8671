/*
 * Runs Connection and Command against SQLite files that stand in for SQL Server: a folder under
 * the root plays a server and a .db file in it plays a catalog. Each test builds its own Servers
 * fixture, opens connections by connection text, then checks rows, values and failed states. The
 * SQL is written in SQL Server's dialect, with four-part names, TOP and bracketed LIKE sets, and
 * stored procedures are called by name through the call helper. The provider configuration and
 * Qt's list of connection names are shared by the whole process, so some tests compare them before
 * and after.
 */
#include <QDateTime>
#include <QDirIterator>
#include <QFile>

#include "tests/data/fixture.h"

using namespace vl::data;
using fixture::Servers;

namespace {
// Lists folders and hidden files too, so a stray empty folder shows up as well. Sorted because
// QDirIterator promises no order, and two listings are compared as a whole.
QStringList filesUnder(const QString& root) {
  QStringList out;
  QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) out << it.next();
  out.sort();
  return out;
}
// Runs a stored procedure by putting its bare name in commandText. c may be null or closed; the
// tests expect a failed Status then, not a crash. Leave rs out when the rows do not matter.
Status call(const ConnectionPtr& c, const QString& name, std::vector<Command::Parameter> params = {},
            RecordsetPtr* rs = nullptr) {
  Command cmd;
  cmd.activeConnection = c;
  cmd.commandText = name;
  cmd.parameters = std::move(params);
  return cmd.execute(rs);
}
}  // namespace

TEST(SqliteProvider, ReadsLinkedCatalogsByFourPartNamesAndColumnsWithoutRegardToCase) {
  Servers s;
  Connection c;
  ASSERT_TRUE(c.open(Servers::mainText())) << c.lastError().toStdString();
  EXPECT_EQ(c.provider(), ProviderKind::Sqlite);
  RecordsetPtr rs;
  // The ID matches without regard to case, as on the server's collation.
  ASSERT_TRUE(c.execute("SELECT * FROM NUV.UserVLN.dbo.Member WHERE id = ?", {"VLNMember"}, &rs));
  ASSERT_FALSE(rs->eof());
  EXPECT_EQ(rs->field("NAME").toString(), "홍길동");
  EXPECT_EQ(rs->field("JuminNo2").toString(), "2;vlnmember");
  EXPECT_EQ(rs->indexOf("Pwd"), 2);
  EXPECT_FALSE(rs->hasField("nothere"));
  // Asking for a column that does not exist gives an invalid QVariant rather than an error;
  // reading past the last row, below, does the same.
  EXPECT_FALSE(rs->field("nothere").isValid());
  // A number that becomes text is plain digits.
  EXPECT_EQ(QString::number(rs->field("idx").toLongLong()), "12345");
  rs->moveNext();
  EXPECT_TRUE(rs->eof());
  EXPECT_FALSE(rs->field(0).isValid());

  // TOP with ORDER BY; NULL stays NULL; INTEGER columns come back as integers.
  ASSERT_TRUE(c.execute("SELECT TOP 2 * FROM dbo.Gongi ORDER BY num DESC", {}, &rs));
  // The table has three rows, and TOP 2 with descending order must give 3 and 2. Cutting before
  // sorting could return other rows.
  ASSERT_EQ(rs->rowCount(), 2u);
  EXPECT_EQ(rs->field(2).toString(), "third");
  EXPECT_FALSE(rs->isNull("body"));
  EXPECT_EQ(rs->field(0).typeId(), QMetaType::LongLong);
  EXPECT_EQ(rs->field(0).toString(), "3");
  rs->moveNext();
  EXPECT_EQ(rs->field("TITLE").toString(), "second");
  EXPECT_TRUE(rs->isNull("BODY"));
  // A NULL in a row is a valid QVariant that is null. That sets it apart from a missing column or
  // a position past the end, where the QVariant is invalid.
  EXPECT_TRUE(rs->field(3).isValid());
}

TEST(SqliteProvider, ValuesReachTheServerUnchanged) {
  Servers s;
  Connection c;
  ASSERT_TRUE(c.open(Servers::mainText()));
  // Quotes, pattern characters, SQL text, Korean and an empty string: bound values must come back
  // character for character and never become part of the statement.
  const QStringList values = {"O'Brien", "100%", "a_b", "'; DROP TABLE bibledic; --", "한글 '따옴표'", ""};
  for (const QString& v : values) ASSERT_TRUE(c.execute("INSERT INTO bibledic (WORD, BIGO) VALUES (?, ?)", {v, v}));
  RecordsetPtr rs;
  for (const QString& v : values) {
    ASSERT_TRUE(c.execute("SELECT BIGO FROM bibledic WHERE WORD = ?", {v}, &rs));
    // One row for each value, so "=" takes % and _ literally. The empty string is found too, which
    // shows it was stored as text: a NULL would match no "=".
    ASSERT_EQ(rs->rowCount(), 1u) << v.toStdString();
    EXPECT_EQ(rs->field(0).toString(), v);
  }
  // The forms that both servers read: a pattern built in the value, a Unicode cast of a text parameter.
  ASSERT_TRUE(c.execute("SELECT WORD FROM bibledic WHERE WORD LIKE ?", {"%O'B%"}, &rs));
  EXPECT_EQ(rs->rowCount(), 1u);
  // LIKE speaks SQL Server's patterns: "_" any one character, a bracketed set.
  ASSERT_TRUE(c.execute("SELECT WORD FROM bibledic WHERE WORD LIKE ? ORDER BY WORD", {"a[_]b"}, &rs));
  // In brackets the underscore stands for itself, so a[_]b finds a_b. Likewise %[%]% below finds
  // the one word that contains a percent sign.
  EXPECT_EQ(rs->rowCount(), 1u);
  ASSERT_TRUE(c.execute("SELECT WORD FROM bibledic WHERE WORD LIKE ?", {"%[%]%"}, &rs));
  EXPECT_EQ(rs->rowCount(), 1u);
  EXPECT_EQ(rs->field(0).toString(), "100%");
  ASSERT_TRUE(c.execute("SELECT WORD FROM bibledic WHERE WORD = CAST(? AS NVARCHAR(50))", {"한글 '따옴표'"}, &rs));
  EXPECT_EQ(rs->rowCount(), 1u);
  Status st = c.execute("UPDATE bibledic SET BIGO = ? WHERE WORD = ?", {"x", "O'Brien"});
  EXPECT_TRUE(st.ok);
  EXPECT_EQ(st.rowsAffected, 1);
  // A statement error is a state, and the connection stays usable.
  st = c.execute("SELECT * FROM no_such_table", {}, &rs);
  EXPECT_FALSE(st.ok);
  EXPECT_FALSE(st.error.isEmpty());
  // The row is still the one from the CAST query above, because a failed execute does not replace
  // the caller's recordset.
  EXPECT_EQ(rs->rowCount(), 1u);  // untouched
  // Two placeholders but one value: the statement must fail instead of running with the second one
  // unbound.
  EXPECT_FALSE(c.execute("SELECT * FROM bibledic WHERE WORD = ? AND BIGO = ?", {"only one"}).ok);
  EXPECT_TRUE(c.execute("SELECT 1").ok);
}

TEST(SqliteProvider, UnreachableServersAndCatalogsFailToOpenAndCreateNothing) {
  Servers s;
  // A file where the member server's folder should be.
  QFile in(s.root + "/127.0.0.9");
  ASSERT_TRUE(in.open(QIODevice::WriteOnly));
  in.close();
  // Taken after the blocking file is made, so that file is in both listings. SQLite by default
  // creates a database file that is missing, so a careless open would leave a new one behind.
  const QStringList before = filesUnder(s.dir.path());
  // Besides names that lead nowhere, the list has server and catalog names with "..", or a slash.
  // Joined to the root unchecked, these could reach a file outside the named server's folder.
  const QStringList texts = {Servers::text("127.0.0.3", "vlnmember"), Servers::text("127.0.0.2", "other"),
                             Servers::text("127.0.0.9", "vlnmember"), Servers::text("..", "servers"),
                             Servers::text("127.0.0.1", "NUV/UserVLN"), Servers::text("127.0.0.1", "../127.0.0.2/vlnmember"), ""};
  for (const QString& t : texts) {
    Connection c;
    EXPECT_FALSE(c.open(t)) << t.toStdString();
    EXPECT_FALSE(c.isOpen());
    EXPECT_FALSE(c.lastError().isEmpty());
    EXPECT_FALSE(c.execute("SELECT 1").ok);
    // Closing a connection that never opened, and closing it twice, must do no harm.
    c.close();
    c.close();
  }
  EXPECT_EQ(filesUnder(s.dir.path()), before);

  // Without a root nothing is reachable.
  ProviderConfig none;
  // The fixture's files are still on disk, but the default configuration has no root, so the text
  // that opens elsewhere must fail here.
  setProviderConfig(none);
  Connection c;
  EXPECT_FALSE(c.open(Servers::mainText()));
}

TEST(SqliteProvider, DamagedCatalogFailsToOpen) {
  Servers s;
  QFile f(s.root + "/127.0.0.2/broken.db");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // These bytes are no SQLite header. SQLite checks the header only when it first reads the file,
  // so open has to read something to notice the damage.
  f.write(QByteArray(4096, 'x'));
  f.close();
  Connection c;
  EXPECT_FALSE(c.open(Servers::text("127.0.0.2", "broken")));
  EXPECT_FALSE(c.isOpen());
}

TEST(SqliteProvider, CatalogNamesMatchWithoutRegardToCaseAndConnectionsAreReleased) {
  Servers s;
  // Qt keeps its named connections in one list for the whole process. The counts below hold while
  // keepSqliteSessions is off; when it is on, a closed session stays in the list.
  const QStringList namesBefore = QSqlDatabase::connectionNames();
  {
    Connection a, b;
    ASSERT_TRUE(a.open(Servers::text("127.0.0.1", "CLIENT")));
    ASSERT_TRUE(b.open(Servers::text("127.0.0.2", "VlnMember")));
    EXPECT_TRUE(a.execute("SELECT * FROM NUV.nuv2013.dbo.Chookie_info").ok);
    EXPECT_FALSE(b.execute("SELECT * FROM NUV.nuv2013.dbo.Chookie_info").ok);  // not the main server
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), namesBefore.size() + 2);
    a.close();
    EXPECT_FALSE(a.isOpen());
    EXPECT_TRUE(b.isOpen());
    // Opening again replaces what was open.
    ASSERT_TRUE(b.open(Servers::mainText()));
    // a is closed and b has given up its old session for the new one, so just one name is left
    // above the starting count.
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), namesBefore.size() + 1);
  }
  // b is still open at the end of the block, so its destructor has to release the last name.
  EXPECT_EQ(QSqlDatabase::connectionNames(), namesBefore);
}

TEST(SqliteProvider, InputProceduresCreateOneRowWithTheClientsDefaults) {
  Servers s;
  auto mainDb = std::make_shared<Connection>();
  auto memberDb = std::make_shared<Connection>();
  ASSERT_TRUE(mainDb->open(Servers::mainText()));
  ASSERT_TRUE(memberDb->open(Servers::memberText()));
  RecordsetPtr rs;

  // Called twice with the same number: the second call must succeed and add no second row.
  for (int i = 0; i < 2; ++i)
    ASSERT_TRUE(call(mainDb, "input_chookie", {{"@num", Command::ParamType::Integer, 4, 12345}})) << i;
  ASSERT_TRUE(mainDb->execute("SELECT * FROM NUV.nuv2013.dbo.Chookie_info", {}, &rs));
  ASSERT_EQ(rs->rowCount(), 1u);
  EXPECT_EQ(rs->field("num").toLongLong(), 12345);
  EXPECT_EQ(rs->field("hskin").toInt(), 1);
  EXPECT_EQ(rs->field("hfsize").toInt(), 11);
  EXPECT_EQ(rs->field("hfnt").toString(), "굴림");
  EXPECT_EQ(rs->field("efnt").toString(), "Vernada");
  EXPECT_EQ(rs->field("hbkind").toString(), "hrv");
  EXPECT_EQ(rs->field("hboval").toString(), "0");
  EXPECT_EQ(rs->field("htkind").toString(), "jang");
  EXPECT_EQ(rs->field("bigo").toString(), "1;1;1");

  for (const char* kind : {"hrv", "heb", "niv"}) {
    const QString proc = QStringLiteral("Input_%1_Taza").arg(kind);  // procedure names match without regard to case
    for (int i = 0; i < 2; ++i)
      ASSERT_TRUE(call(memberDb, proc, {{"@idx", Command::ParamType::VarWChar, 8, "12345678"}})) << kind;
    ASSERT_TRUE(memberDb->execute(QStringLiteral("SELECT * FROM %1_taza").arg(kind), {}, &rs));
    ASSERT_EQ(rs->rowCount(), 1u) << kind;
    EXPECT_EQ(rs->field("idx").toString(), "12345678");
    for (const char* col : {"total_cnt", "week_cnt", "today_cnt", "week_date", "b_read"})
      EXPECT_EQ(rs->field(col).toInt(), 0) << col;
    // Stored as text with a Korean morning marker, so it is compared as a string and not as a
    // date.
    EXPECT_EQ(rs->field("last_date").toString(), "2000-01-01 오전 01:01:01");
    // The columns run from B1 to B66, and each one starts with the same text.
    for (int b = 1; b <= 66; ++b) EXPECT_EQ(rs->field(QStringLiteral("B%1").arg(b)).toString(), "001001") << b;
  }
  // A member number longer than the parameter's 8 characters is refused, not cut.
  EXPECT_FALSE(call(memberDb, "input_hrv_taza", {{"@idx", Command::ParamType::VarWChar, 8, "123456789"}}).ok);
  // 5000000000 does not fit a 4-byte integer, whose largest value is 2147483647. It must be
  // refused, not wrapped to another number.
  EXPECT_FALSE(call(mainDb, "input_chookie", {{"@num", Command::ParamType::Integer, 4, 5000000000LL}}).ok);
  // Unknown procedures, a procedure on the wrong server, a closed connection: failed states.
  EXPECT_FALSE(call(mainDb, "no_such_proc").ok);
  // The procedures are tied to their server: input_chookie to the main one, the taza procedures to
  // the member one.
  EXPECT_FALSE(call(memberDb, "input_chookie", {{"@num", Command::ParamType::Integer, 4, 1}}).ok);
  EXPECT_FALSE(call(mainDb, "input_hrv_taza", {{"@idx", Command::ParamType::VarWChar, 8, "1"}}).ok);
  EXPECT_FALSE(call(nullptr, "Now_Time").ok);
  mainDb->close();
  EXPECT_FALSE(call(mainDb, "Now_Time").ok);
}

TEST(SqliteProvider, NowTimeFollowsTheStandInClock) {
  Servers s;
  auto c = std::make_shared<Connection>();
  ASSERT_TRUE(c->open(Servers::mainText()));
  // Starts from the fixture's configuration, so sqliteRoot is kept when the clock fields change.
  ProviderConfig cfg = providerConfig();
  RecordsetPtr rs;

  cfg.clockFixed = "2024-12-31 23:59:58";
  cfg.clockOffsetSeconds = 3600;  // the fixed time wins
  // The connection is already open, so Now_Time has to look at the clock settings on each call and
  // not once at open.
  setProviderConfig(cfg);
  ASSERT_TRUE(call(c, "Now_Time", {}, &rs));
  ASSERT_EQ(rs->rowCount(), 1u);
  EXPECT_EQ(rs->field(0).toDateTime(), QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58)));

  // The offset counts only when no fixed time is set, so the fixed time has to go first.
  cfg.clockFixed.clear();
  cfg.clockOffsetSeconds = -7 * 86400;
  setProviderConfig(cfg);
  ASSERT_TRUE(call(c, "now_time", {}, &rs));
  // secsTo is negative for an earlier time, so a clock one week back gives about -604800. The 5
  // seconds allow for the time between the two clock readings.
  EXPECT_NEAR(QDateTime::currentDateTime().secsTo(rs->field(0).toDateTime()), -7 * 86400, 5);
}
