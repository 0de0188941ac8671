// The stand-in servers: every table on its server and catalog, the demo rows, re-running the setup.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "server/setup.h"
#include "tests/server/server_test_util.h"

using namespace vl::server;

namespace {

// Gives "b1,b2,...,b66". The result is compared as one exact string, so neither spaces nor another
// order would match.
QString bookColumnList() {
  QStringList s;
  for (int b = 1; b <= 66; ++b) s << QStringLiteral("b%1").arg(b);
  return s.join(QLatin1Char(','));
}

// One table of the expected schema. The columns text is compared literally, including letter case.
struct Expected {
  const char* file;  // relative to the root
  const char* table;
  QString columns;   // in order
};

// The list has to be complete: the schema test also rejects tables found in a file but not named
// here, so a new table needs an entry. An entry's place in the list doesn't matter, but the column
// order inside it does.
std::vector<Expected> expectedSchema() {
  // Seven leading columns plus 66 book columns make 73, with b1 at position 7. The start-value
  // test depends on these positions.
  const QString progress = QStringLiteral("idx,total_cnt,week_cnt,today_cnt,week_date,last_date,b_read,") + bookColumnList();
  return {
      {"127.0.0.1/client.db", "Update_Info", "num,version_text,file_entry,regdate"},
      {"127.0.0.1/client.db", "Gongi", "num,writer,title,regdate,content"},
      {"127.0.0.1/client.db", "Ing_Member", "Uidx,OK,Acode"},
      {"127.0.0.1/client.db", "bibledic", "WORD,BIGO"},
      {"127.0.0.1/client.db", "HRV", "idx,contents"},
      {"127.0.0.1/client.db", "HEV", "idx,contents"},
      {"127.0.0.1/client.db", "HEB", "idx,contents"},
      {"127.0.0.1/client.db", "NIV", "idx,econ"},
      {"127.0.0.1/NUV/UserVLN.db", "Member", "idx,id,pwd,name,juminno2"},
      {"127.0.0.1/NUV/nuv.db", "Reading_Member", "num,id,name"},
      {"127.0.0.1/NUV/NUV2013.db", "Login_Log", "num,Mcode"},
      {"127.0.0.1/NUV/NUV2013.db", "Chookie_info", "num,hskin,hfsize,hfnt,efnt,hbkind,hboval,htkind,bigo"},
      {"127.0.0.1/NUV/NUV2013.db", "Complete_History_hrv", "upday,Mnum,Rcnt"},
      {"127.0.0.1/NUV/NUV2013.db", "Complete_History_heb", "upday,Mnum,Rcnt"},
      {"127.0.0.1/NUV/NUV2013.db", "Complete_History_niv", "upday,Mnum,Rcnt"},
      {"127.0.0.2/vlnmember.db", "hrv_taza", progress},
      {"127.0.0.2/vlnmember.db", "heb_taza", progress},
      {"127.0.0.2/vlnmember.db", "niv_taza", progress},
      {"127.0.0.2/vlnmember.db", "books", "book_id,book_max"},
      {"127.0.0.2/vlnmember.db", "bjul_HRV", "idx,jcnt"},
      {"127.0.0.2/vlnmember.db", "bjul_HEV", "idx,jcnt"},
      {"127.0.0.2/vlnmember.db", "bjul_HEB", "idx,jcnt"},
      {"127.0.0.2/vlnmember.db", "bjul_NIV", "idx,jcnt"},
      {"127.0.0.2/vlnmember.db", "T_info", "M_idx,B_read,Kind,S_Time,E_Time"},
      {"127.0.0.2/vlnmember.db", "B_info", "M_idx,B_read,Kind,Bnum,S_Time,E_Time"},
      {"127.0.0.2/vlnmember.db", "Jang_info", "M_idx,B_read,Kind,B_idx,S_Time,E_Time"},
  };
}

class SetupTest : public ::testing::Test {
 protected:
  // Only the temp folder exists at this point. The root below it is just a path, so a first
  // create() also covers making the root folder.
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    root_ = tmp_.filePath(QStringLiteral("servers"));
  }
  // A fatal assertion leaves only this helper, not the calling test, and log_ then keeps its
  // earlier text. After a success log_ holds the log of the latest run alone.
  void create(const SetupOptions& o = minimal()) {
    QString log, err;
    ASSERT_TRUE(createServers(root_, o, &log, &err)) << err.toStdString();
    log_ = log;
  }
  // Returns a fresh copy with all other options at their defaults, so a test can change a single
  // option without touching other tests.
  static SetupOptions minimal() {
    SetupOptions o;
    o.textSource = TextSource::Minimal;
    return o;
  }
  QString path(const char* rel) const { return QDir(root_).filePath(QString::fromLatin1(rel)); }

  // Deletes the folder with everything in it when the fixture is destroyed. PlainDb objects local
  // to a test body are closed before that.
  QTemporaryDir tmp_;
  QString root_, log_;
};

TEST_F(SetupTest, EveryTableOnItsServerAndCatalogWithItsColumnsInOrder) {
  create();
  // Collects the table names for the second pass, grouped by file, because one file holds several
  // tables and has to be compared as a whole.
  std::map<QString, QStringList> tablesPerFile;
  for (const Expected& e : expectedSchema()) {
    PlainDb db(path(e.file));
    ASSERT_TRUE(db.ok()) << e.file;
    // Joining the names lets one comparison catch a missing, extra, renamed or moved column. Order
    // matters because SELECT * results are read by position, such as the notice title at 2.
    EXPECT_EQ(db.columns(QString::fromLatin1(e.table)).join(QLatin1Char(',')), e.columns) << e.table << " in " << e.file;
    // Lower case matches the lower(name) query below, so this pass doesn't depend on the spelling
    // of table names.
    tablesPerFile[QString::fromLatin1(e.file)] << QString::fromLatin1(e.table).toLower();
  }
  // No table anywhere else, and exactly the five files.
  for (const auto& [file, tables] : tablesPerFile) {
    PlainDb db(path(file.toLatin1().constData()));
    // sqlite_master also lists SQLite's own sqlite_sequence table, so an AUTOINCREMENT column in
    // one of these files would make the comparison fail.
    QStringList actual;
    for (const auto& r : db.rows(QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type = 'table'")))
      actual << r.value(0).toString();
    actual.sort();
    QStringList want = tables;
    // Both sides are sorted because the order in which tables were created is of no interest.
    want.sort();
    EXPECT_EQ(actual, want) << file.toStdString();
  }
  EXPECT_EQ(tablesPerFile.size(), 5u);
  // The path functions have to lead to the same files as the literal paths in the schema list.
  EXPECT_EQ(mainDatabasePath(root_), path("127.0.0.1/client.db"));
  EXPECT_EQ(linkedDatabasePath(root_, QStringLiteral("NUV2013")), path("127.0.0.1/NUV/NUV2013.db"));
  EXPECT_EQ(memberDatabasePath(root_), path("127.0.0.2/vlnmember.db"));
}

TEST_F(SetupTest, DemoRows) {
  create();
  PlainDb user(path("127.0.0.1/NUV/UserVLN.db")), nuv(path("127.0.0.1/NUV/nuv.db")),
      nuv2013(path("127.0.0.1/NUV/NUV2013.db")), main(path("127.0.0.1/client.db")), member(path("127.0.0.2/vlnmember.db"));

  // The ID is found whatever its letter case, as on the servers' collation.
  auto m = user.rows(QStringLiteral("SELECT idx, pwd, name, juminno2, typeof(idx) FROM Member WHERE id = ?"), {"DEMO"});
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0][0].toString(), QStringLiteral("1001"));
  // toString() gives "1001" for a number and for a text alike, so typeof is what proves that the
  // value is stored as an integer.
  EXPECT_EQ(m[0][4].toString(), QStringLiteral("integer"));
  EXPECT_EQ(m[0][1].toString(), QStringLiteral("6e9bece1914809fb8493146417e722f6"));  // MD5 of demo1234
  EXPECT_EQ(m[0][2].toString(), QStringLiteral("데모회원"));
  EXPECT_EQ(m[0][3].toString(), QStringLiteral("2;vlnmember"));

  // One ID known only to the reading-member list; its number at position 0.
  auto r = nuv.rows(QStringLiteral("SELECT * FROM Reading_Member"));
  ASSERT_EQ(r.size(), 1u);
  // toInt() gives 0 for text that isn't a number, so this also shows that position 0 is numeric.
  EXPECT_GT(r[0][0].toInt(), 0);
  EXPECT_TRUE(user.rows(QStringLiteral("SELECT 1 FROM Member WHERE id = ?"), {r[0][1]}).empty());

  // 1001 is the idx of the demo member above; the login row has to carry the same number.
  EXPECT_FALSE(nuv2013.value(QStringLiteral("SELECT Mcode FROM Login_Log WHERE num = ?"), {1001}).toString().isEmpty());

  // Five newest notices, title at position 2.
  auto g = main.rows(QStringLiteral("SELECT * FROM Gongi ORDER BY num DESC LIMIT 5"));
  // The setup makes six notices, so LIMIT 5 really leaves one out.
  ASSERT_EQ(g.size(), 5u);
  for (const auto& row : g) EXPECT_FALSE(row[2].toString().isEmpty());

  auto u = main.rows(QStringLiteral("SELECT * FROM Update_Info ORDER BY num DESC"));
  ASSERT_EQ(u.size(), 1u);
  EXPECT_EQ(u[0][1].toString(), QStringLiteral(VL_VERSION_TEXT));
  // Three parts split at ';', the first being a file name below pub in the root. That file has to
  // exist, not just be named.
  const QStringList entry = u[0][2].toString().split(QLatin1Char(';'));
  ASSERT_EQ(entry.size(), 3);
  EXPECT_TRUE(QFileInfo(QDir(root_).filePath(QStringLiteral("pub/") + entry[0])).isFile()) << entry[0].toStdString();

  // A word that isn't in the table gives a null value and so an empty text, which fails the
  // contains check as well.
  for (const char* word : {"아브라함", "모세", "다윗", "예루살렘", "안식일"})
    EXPECT_TRUE(main.value(QStringLiteral("SELECT BIGO FROM bibledic WHERE WORD = ?"), {QString::fromUtf8(word)})
                    .toString()
                    .contains(QStringLiteral("다.")))
        << word;

  // books: all 66 chapter counts, also with the minimal text.
  auto books = member.rows(QStringLiteral("SELECT book_max FROM books ORDER BY book_id"));
  ASSERT_EQ(books.size(), 66u);
  int sum = 0;
  for (const auto& b : books) sum += b[0].toInt();
  // The sum alone would miss two swapped counts, so three books are checked one by one too. The
  // index is the book number less one: index 18 is book 19, Psalms, with 150 chapters.
  EXPECT_EQ(sum, 1189);
  EXPECT_EQ(books[0][0].toInt(), 50);
  EXPECT_EQ(books[18][0].toInt(), 150);
  EXPECT_EQ(books[65][0].toInt(), 22);

  // The programs make these rows themselves.
  for (const char* t : {"hrv_taza", "heb_taza", "niv_taza", "T_info", "B_info", "Jang_info"})
    EXPECT_EQ(member.value(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(t))).toInt(), 0) << t;
  EXPECT_EQ(main.value(QStringLiteral("SELECT count(*) FROM Ing_Member")).toInt(), 0);
  EXPECT_EQ(nuv2013.value(QStringLiteral("SELECT count(*) FROM Chookie_info")).toInt(), 0);
}

// The given ID replaces the default one instead of being added, so no 'demo' member may remain.
// The pwd column again holds 32 hexadecimal digits, not the password as typed.
TEST_F(SetupTest, DemoIdAndPasswordAreOptions) {
  SetupOptions o = minimal();
  o.demoId = QStringLiteral("tester");
  o.demoPassword = QStringLiteral("p@ss word");
  create(o);
  PlainDb user(path("127.0.0.1/NUV/UserVLN.db"));
  EXPECT_EQ(user.value(QStringLiteral("SELECT pwd FROM Member WHERE id = 'tester'")).toString(),
            QStringLiteral("b9b86dad668f10fa8e4a1c4b29d104b3"));
  EXPECT_TRUE(user.rows(QStringLiteral("SELECT 1 FROM Member WHERE id = 'demo'")).empty());
}

TEST_F(SetupTest, NewRowsGetTheClientsStartValues) {
  create();
  // What input_*_taza and input_chookie rely on: a row given only its key is ready to read back.
  PlainDb member(path("127.0.0.2/vlnmember.db")), nuv2013(path("127.0.0.1/NUV/NUV2013.db"));
  // The key is bound as text on purpose; the row must be found by the same text and read back as
  // the number 12345678.
  ASSERT_TRUE(member.exec(QStringLiteral("INSERT INTO heb_taza (idx) VALUES (?)"), {QStringLiteral("12345678")}));
  auto row = member.rows(QStringLiteral("SELECT * FROM heb_taza WHERE idx = ?"), {QStringLiteral("12345678")});
  ASSERT_EQ(row.size(), 1u);
  // Seven leading columns and b1 to b66.
  ASSERT_EQ(row[0].size(), 73);
  EXPECT_EQ(row[0][0].toLongLong(), 12345678);
  // Positions 1 to 4 run from total_cnt to week_date. Position 5, last_date, isn't checked.
  // toInt() would accept null or empty text as 0 too.
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(row[0][i].toInt(), 0) << i;
  EXPECT_EQ(row[0][6].toInt(), 0);
  // Positions 7 to 72 are b1 to b66, each starting with the same six-digit text.
  for (int i = 7; i < 73; ++i) EXPECT_EQ(row[0][i].toString(), QStringLiteral("001001")) << i;

  ASSERT_TRUE(nuv2013.exec(QStringLiteral("INSERT INTO Chookie_info (num) VALUES (?)"), {1001}));
  // num is left out of the column list, so what is compared are the eight defaults the insert
  // didn't supply.
  auto c = nuv2013.rows(QStringLiteral("SELECT hskin, hfsize, hfnt, efnt, hbkind, hboval, htkind, bigo FROM Chookie_info"));
  ASSERT_EQ(c.size(), 1u);
  QStringList got;
  for (const QVariant& v : c[0]) got << v.toString();
  EXPECT_EQ(got.join(QLatin1Char('|')), QStringLiteral("1|11|굴림|Vernada|hrv|0|jang|1;1;1"));

  // Kind and key texts compare without regard to case.
  ASSERT_TRUE(member.exec(QStringLiteral("INSERT INTO Jang_info VALUES (1001, 0, 'hrv', '01001', 'a', '')")));
  // SQLite ignores case in table and column names by itself, but compares text byte by byte by
  // default. Finding the stored 'hrv' with 'HRV' therefore depends on the collation the setup gave
  // the column.
  EXPECT_EQ(member.value(QStringLiteral("SELECT count(*) FROM JANG_INFO WHERE kind = 'HRV' AND b_idx = '01001'")).toInt(), 1);
}

TEST_F(SetupTest, MinimalTextInVerseOrderWithItsVerseCounts) {
  create();
  PlainDb main(path("127.0.0.1/client.db")), member(path("127.0.0.2/vlnmember.db"));
  for (const char* t : {"HRV", "HEV", "HEB", "NIV"}) {
    // NIV keeps its text in econ, while the other three tables use contents.
    const QString col = QLatin1String(t) == QLatin1String("NIV") ? QStringLiteral("econ") : QStringLiteral("contents");
    auto rows = main.rows(QStringLiteral("SELECT idx, %1 FROM %2 WHERE idx LIKE ? ORDER BY idx").arg(col, QLatin1String(t)),
                          {QStringLiteral("01001%")});
    ASSERT_EQ(rows.size(), 31u) << t;
    // The key is two digits of book, three of chapter and three of verse. The zero padding makes
    // text order equal verse order; without it "10" would sort before "9".
    EXPECT_EQ(rows[0][0].toString(), QStringLiteral("01001001"));
    EXPECT_EQ(rows[9][0].toString(), QStringLiteral("01001010"));  // verse 10 after verse 9
    // Without Korean JSON the Korean tables hold the English text.
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("In the beginning God created the heaven and the earth.")) << t;
  }
  // These counts add up to 186, although the minimal text has 185 verses: Psalm 72 is counted as
  // 21 but has 20 verses of text.
  const std::vector<std::pair<const char*, int>> counts = {
      {"01001", 31}, {"01002", 25}, {"01003", 24}, {"08001", 22}, {"08002", 23}, {"08003", 18}, {"08004", 22},
      {"19072", 21}};  // Psalm 72: its 20 verses and one more
  for (const char* code : {"HRV", "HEV", "HEB", "NIV"}) {
    const QString table = QStringLiteral("bjul_") + QLatin1String(code);
    // The row count has to equal the list size, so a chapter outside the list fails here even if
    // the listed ones are right.
    EXPECT_EQ(member.value(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt(), int(counts.size()));
    for (const auto& [key, n] : counts)
      EXPECT_EQ(member.value(QStringLiteral("SELECT jcnt FROM %1 WHERE idx = ?").arg(table), {key}).toInt(), n)
          << code << " " << key;
  }
}

TEST_F(SetupTest, MinimalKoreanFromJson) {
  const QString dir = QStringLiteral(VL_SHARED_DATA "/krv-1961");
  // The Korean data may be absent on a machine, so the test is then skipped instead of failing.
  if (!QFileInfo(dir).isDir()) GTEST_SKIP() << "no Korean test data at " << dir.toStdString();
  SetupOptions o = minimal();
  o.koreanJsonDir = dir;
  create(o);
  PlainDb main(path("127.0.0.1/client.db"));
  // The expected text is nine characters long, a space included; QString counts each of these
  // Hangul syllables as one.
  EXPECT_EQ(main.value(QStringLiteral("SELECT contents FROM HEB WHERE idx = '08001001'")).toString().left(9),
            QStringLiteral("사사들의 치리하던"));
  EXPECT_EQ(main.value(QStringLiteral("SELECT count(*) FROM HRV")).toInt(), 185);
  // The Korean source must not reach the NIV table, which stays English.
  EXPECT_TRUE(main.value(QStringLiteral("SELECT econ FROM NIV WHERE idx = '08001001'")).toString().startsWith("Now it came"));
}

TEST_F(SetupTest, RunningAgainKeepsWhatExistsAndMakesWhatIsMissing) {
  create();
  {
    // The braces close both connections before the setup opens the same files again.
    PlainDb member(path("127.0.0.2/vlnmember.db")), main(path("127.0.0.1/client.db"));
    // Three changes tell the cases apart: an added row and an edited row have to survive, and a
    // dropped table has to come back.
    ASSERT_TRUE(member.exec(QStringLiteral("INSERT INTO hrv_taza (idx, total_cnt) VALUES (1001, 57)")));
    ASSERT_TRUE(main.exec(QStringLiteral("UPDATE Gongi SET title = 'changed' WHERE num = 1")));
    ASSERT_TRUE(member.exec(QStringLiteral("DROP TABLE bjul_HEB")));
  }
  create();
  // "kept" is padded to the width of "created", so the spaces are part of the expected text.
  EXPECT_TRUE(log_.contains(QStringLiteral("kept    hrv_taza")));
  EXPECT_TRUE(log_.contains(QStringLiteral("created bjul_HEB")));
  {
    PlainDb member(path("127.0.0.2/vlnmember.db")), main(path("127.0.0.1/client.db"));
    EXPECT_EQ(member.value(QStringLiteral("SELECT total_cnt FROM hrv_taza WHERE idx = 1001")).toInt(), 57);
    EXPECT_EQ(main.value(QStringLiteral("SELECT title FROM Gongi WHERE num = 1")).toString(), QStringLiteral("changed"));
    // Still six, so the second run didn't insert the demo notices again.
    EXPECT_EQ(main.value(QStringLiteral("SELECT count(*) FROM Gongi")).toInt(), 6);
    // The recreated table has to be filled as well, not just present.
    EXPECT_EQ(member.value(QStringLiteral("SELECT jcnt FROM bjul_HEB WHERE idx = '19072'")).toInt(), 21);
  }
  SetupOptions force = minimal();
  // With force the tables are made anew, so the row 1001 added above has to be gone.
  force.force = true;
  create(force);
  PlainDb member(path("127.0.0.2/vlnmember.db"));
  EXPECT_EQ(member.value(QStringLiteral("SELECT count(*) FROM hrv_taza")).toInt(), 0);
}

TEST_F(SetupTest, FilesInTheWayAreReportedAndNothingIsWritten) {
  struct Case {
    const char* name;
    const char* fileInTheWay;  // relative to the temp folder
    const char* expected;      // part of the message
  };
  const Case cases[] = {
      {"root is a file", "servers", "servers"},
      {"server folder is a file", "servers/127.0.0.1", "127.0.0.1"},
      {"linked-server folder is a file", "servers/127.0.0.1/NUV", "NUV"},
      {"member server folder is a file", "servers/127.0.0.2", "127.0.0.2"},
  };
  for (const Case& c : cases) {
    // A folder for each case, so that a blocker left by one case can't cause the failure expected
    // in the next.
    QTemporaryDir tmp;
    const QString blocker = tmp.filePath(QString::fromLatin1(c.fileInTheWay));
    QDir().mkpath(QFileInfo(blocker).path());
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QString log, err;
    EXPECT_FALSE(createServers(tmp.filePath(QStringLiteral("servers")), minimal(), &log, &err)) << c.name;
    EXPECT_TRUE(err.contains(QString::fromLatin1(c.expected))) << c.name << ": " << err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(tmp.filePath(QStringLiteral("servers/127.0.0.1/client.db")))) << c.name;
  }
}

TEST_F(SetupTest, DamagedDatabaseFileIsReported) {
  create();
  QFile f(path("127.0.0.1/NUV/nuv.db"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  // The content has to be there: SQLite takes a file of zero length as a new empty database, while
  // 4096 bytes without its header can't be read as one.
  f.write(QByteArray(4096, 'x'));
  f.close();
  QString log, err;
  EXPECT_FALSE(createServers(root_, minimal(), &log, &err));
  EXPECT_TRUE(err.contains(QStringLiteral("nuv.db"))) << err.toStdString();
}

// The chapter key is two digits of book and three of chapter, and the verse key adds three digits
// of verse: 9, 30, 25 gives "09030" and "09030025". Psalm 119 with 176 verses shows why the verse
// part needs three digits.
TEST(KeyTexts, JangKeyAndVerseIdx) {
  struct Case { int book, chapter, verse; const char* key; const char* idx; };
  const Case cases[] = {
      {1, 1, 1, "01001", "01001001"},
      {9, 30, 25, "09030", "09030025"},
      {19, 72, 20, "19072", "19072020"},
      {19, 119, 176, "19119", "19119176"},
      {66, 22, 21, "66022", "66022021"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(jangKey(c.book, c.chapter), QLatin1String(c.key));
    EXPECT_EQ(verseIdx(c.book, c.chapter, c.verse), QLatin1String(c.idx));
  }
  // Ascending idx is verse order within a chapter.
  EXPECT_LT(verseIdx(19, 119, 9), verseIdx(19, 119, 10));
  // Crossing from two to three digits is the other place where unpadded keys would sort wrongly:
  // "19119099" comes before "19119100".
  EXPECT_LT(verseIdx(19, 119, 99), verseIdx(19, 119, 100));
}

TEST(KeyTexts, BookNamesInCanonicalOrder) {
  EXPECT_EQ(bookFromFileName(QStringLiteral("Genesis")), 1);
  EXPECT_EQ(bookFromFileName(QStringLiteral("songofsolomon")), 22);
  EXPECT_EQ(bookFromFileName(QStringLiteral("1Samuel")), 9);
  EXPECT_EQ(bookFromFileName(QStringLiteral("Revelation")), 66);
  // 0 stands for a name that is no book; real books start at 1.
  EXPECT_EQ(bookFromFileName(QStringLiteral("SOURCE")), 0);
  EXPECT_EQ(bookFromSwordName(QStringLiteral("Revelation of John")), 66);
  int chapters = 0;
  // Checks the constant against the table itself, so a changed chapter count in either one is
  // noticed. The loop stays in 1 to kBookCount, where bookInfo() has to return an entry.
  for (int b = 1; b <= kBookCount; ++b) chapters += bookInfo(b)->chapters;
  EXPECT_EQ(chapters, kChapterCount);
  // Both neighbours of the valid range 1 to 66 give null, so a caller with an unchecked number has
  // to test the pointer.
  EXPECT_EQ(bookInfo(0), nullptr);
  EXPECT_EQ(bookInfo(67), nullptr);
}

}  // namespace
