// The data layer over real unixODBC + FreeTDS against the TDS test server, compared value by value
// with the SQLite provider on the very same files.
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include "client/shell/main_window_model.h"
#include "tests/odbc/odbc_fixture.h"

using namespace odbctest;
using vl::data::Command;
using vl::data::Connection;

namespace {

// Runs statements over ODBC against the TDS servers and checks the values, the number of logins,
// the time spent and the server's own event log. TextWhole repeats one test for several server
// set-ups: it plants long Korean texts straight in the files, takes the SQLite answers as the
// expected ones and then asks again over ODBC. The Odbc tests start the servers with options that
// make them hang, drop a connection or log a password, and watch how the data layer recovers.
// Direct goes around both providers, so that a write can be judged without the code that made it.
struct ServerKind {
  const char* name;
  QStringList options;
  bool koreanInVarchar;  // the server's code page holds Hangul, so varchar columns can carry it
};

// GoogleTest finds this by argument lookup and shows the name in its messages in place of the raw
// bytes of the struct.
void PrintTo(const ServerKind& k, std::ostream* os) { *os << k.name; }

// Writes straight into a stand-in file (test set-up and read-back only).
struct Direct {
  // The connection name is fixed, so only one Direct may live at a time; the tests give each its
  // own block.
  explicit Direct(const QString& file) {
    db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("direct"));
    db.setDatabaseName(file);
    EXPECT_TRUE(db.open());
  }
  ~Direct() {
    db.close();
    // The handle must be let go before removeDatabase, which otherwise finds the connection still
    // in use. The queries in exec and row are local and already gone by then.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("direct"));
  }
  // A failed ASSERT leaves only this method; the caller runs on with the failure recorded.
  void exec(const QString& sql, const QVariantList& params = {}) {
    QSqlQuery q(db);
    ASSERT_TRUE(q.prepare(sql));
    for (const QVariant& p : params) q.addBindValue(p);
    ASSERT_TRUE(q.exec()) << sql.toStdString();
  }
  // Gives the first row as raw values, so the caller can still tell NULL from the empty text; no
  // row at all is a failure.
  QVariantList row(const QString& sql, const QVariantList& params = {}) {
    QSqlQuery q(db);
    EXPECT_TRUE(q.prepare(sql));
    for (const QVariant& p : params) q.addBindValue(p);
    EXPECT_TRUE(q.exec() && q.next()) << sql.toStdString();
    QVariantList r;
    for (int i = 0; i < q.record().count(); ++i) r << q.value(i);
    return r;
  }
  QSqlDatabase db;
};

QString hangul(int n) {
  QString s;
  // Steps of 37 through the 11172 Hangul syllables from U+AC00: the second is U+AC25, and number
  // 302 wraps round to U+AC02. 37 and 11172 share no factor, so no syllable repeats within 11172,
  // and a lost or moved piece of a long text shows up in a comparison.
  for (int i = 0; i < n; ++i) s += QChar(0xAC00 + (i * 37) % 11172);
  return s;
}

class TextWhole : public TdsTest, public ::testing::WithParamInterface<ServerKind> {
 protected:
  void SetUp() override {
    TdsTest::SetUp();
    // A skip or fatal failure in the base SetUp ends only that method; without this line the code
    // below would go on without the server files.
    if (IsSkipped() || HasFatalFailure()) return;
    // A long notice title beside short ones, the longest KRV chapter and a 15,400-byte article.
    Direct d(root_ + QStringLiteral("/127.0.0.1/client.db"));
    d.exec(QStringLiteral("INSERT INTO Gongi (num, writer, title, regdate, content) VALUES (9001, ?, ?, ?, ?)"),
           {u("관리자"), u("새 판의 안내: ") + hangul(90), u("2026-12-01 오후 3:04:05"), hangul(300)});
    chapter_ = longestKrvChapter(&where_);
    // Without the shared texts two long verses of 280 and 320 bytes and a short one stand in, and
    // where_ stays empty.
    if (chapter_.empty()) chapter_ = {{1, hangul(140)}, {2, hangul(160)}, {3, u("짧은 절")}};
    // The verse number is padded to three digits, so ordering by the text key keeps the verse
    // order: verse 2 is T99002 and comes before verse 10, T99010.
    for (const Verse& v : chapter_)
      d.exec(QStringLiteral("INSERT INTO HRV (idx, contents) VALUES (?, ?)"),
             {QStringLiteral("T99%1").arg(v.number, 3, 10, QLatin1Char('0')), v.text});
    // 7700 syllables of two bytes make 15400, more than the 8000 bytes a varchar or nvarchar
    // column holds unless it is declared (max).
    article_ = hangul(7700);
    ASSERT_EQ(vl::text::toAnsi(article_).size(), 15400);
    d.exec(QStringLiteral("INSERT INTO bibledic (WORD, BIGO) VALUES (?, ?)"), {u("가나안사전"), article_});
  }

  std::vector<Verse> chapter_;
  QString where_, article_;
};

TEST_P(TextWhole, ReadsAgreeWithSqliteAndKoreanParametersArriveWhole) {
  startServers(GetParam().options);
  const QString gongi = QStringLiteral("SELECT TOP 5 * FROM Gongi ORDER BY num DESC");
  const QString chapter = QStringLiteral("SELECT idx, contents FROM HRV WHERE idx LIKE ? ORDER BY idx ASC");
  const QString search = QStringLiteral("SELECT WORD FROM bibledic WHERE WORD LIKE CAST(? AS NVARCHAR(4000)) ORDER BY WORD");
  const QString article = QStringLiteral("SELECT BIGO FROM bibledic WHERE WORD = CAST(? AS NVARCHAR(4000))");

  // The reads are compared only where the columns can carry Hangul; the writes further down run
  // for each kind of server.
  if (GetParam().koreanInVarchar) {
    useSqlite();
    // The SQLite answers are taken first, with the same connection text and statements, and serve
    // as the expected values once the provider is switched.
    const Rows gongiLite = rows(mainText(), gongi), chapterLite = rows(mainText(), chapter, {u("T99%")});
    const Rows searchLite = rows(mainText(), search, {u("%가나안%")}), articleLite = rows(mainText(), article, {u("가나안사전")});
    useOdbc();
    EXPECT_EQ(rows(mainText(), gongi), gongiLite);
    const Rows chapterOdbc = rows(mainText(), chapter, {u("T99%")});
    EXPECT_EQ(chapterOdbc, chapterLite);
    // Must hold before the loop below, which indexes both lists by the same number.
    ASSERT_EQ(chapterOdbc.size(), chapter_.size()) << where_.toStdString();
    for (std::size_t i = 0; i < chapter_.size(); ++i)
      EXPECT_EQ(chapterOdbc[i].value(1), QLatin1Char('\'') + chapter_[i].text + QLatin1Char('\''))
          << where_.toStdString() << ":" << chapter_[i].number;
    EXPECT_EQ(rows(mainText(), search, {u("%가나안%")}), searchLite);
    const Rows articleOdbc = rows(mainText(), article, {u("가나안사전")});
    EXPECT_EQ(articleOdbc, articleLite);
    ASSERT_EQ(articleOdbc.size(), 1u);
    // The 2 is for the quotes canonical adds: 7700 characters give 7702.
    EXPECT_EQ(articleOdbc[0].value(0).size(), article_.size() + 2) << "the (max) value whole";
  }

  // Texts with 오전/오후 and a Korean font name: sent as Unicode they reach the rows as they were.
  useOdbc();
  const QString when = u("2026-12-31 오후 11:59:58");
  // The last parameter is a null QString, which has to be stored as the empty text; the read-back
  // below checks that.
  EXPECT_TRUE(run(memberText(), QStringLiteral("INSERT INTO dbo.T_info (M_idx, B_read, Kind, S_Time, E_Time) VALUES (?, ?, ?, ?, ?)"),
                  {qint64(777), 0, u("hrv"), when, QString()})
                  .ok);
  // The four-part name is sent to the main server, and the row is read back from NUV/NUV2013.db
  // under that server's folder.
  EXPECT_TRUE(run(mainText(), QStringLiteral("INSERT INTO NUV.nuv2013.dbo.Chookie_info (num, hfnt) VALUES (?, ?)"),
                  {777, u("나눔고딕")})
                  .ok);
  EXPECT_TRUE(run(mainText(), QStringLiteral("UPDATE NUV.nuv2013.dbo.Chookie_info SET efnt = ? WHERE num = ?"),
                  {article_, 777})
                  .ok);
  {
    // Read from the file itself, so that an error in reading over ODBC cannot hide one in writing.
    Direct d(root_ + QStringLiteral("/127.0.0.2/vlnmember.db"));
    const QVariantList r = d.row(QStringLiteral("SELECT S_Time, E_Time FROM T_info WHERE M_idx = 777"));
    EXPECT_EQ(r.value(0).toString(), when);
    EXPECT_FALSE(r.value(1).isNull()) << "the empty text, not NULL";
    EXPECT_EQ(r.value(1).toString(), QString());
  }
  {
    Direct d(root_ + QStringLiteral("/127.0.0.1/NUV/NUV2013.db"));
    const QVariantList r = d.row(QStringLiteral("SELECT hfnt, efnt FROM Chookie_info WHERE num = 777"));
    EXPECT_EQ(r.value(0).toString(), u("나눔고딕"));
    EXPECT_EQ(r.value(1).toString(), article_);
  }
  // Every text parameter went as NVARCHAR.
  for (const auto* server : {&main_, &member_})
    for (const QJsonObject& e : server->events(QStringLiteral("rpc")))
      for (const QJsonValue& p : e.value(QStringLiteral("values")).toArray()) {
        const QString type = p.toObject().value(QStringLiteral("type")).toString().toLower();
        // The name nvarchar contains varchar, so both tests are needed: varchar fails here, while
        // nvarchar and int pass.
        EXPECT_FALSE(type.contains(QLatin1String("varchar")) && !type.contains(QLatin1String("nvarchar")))
            << type.toStdString() << " in " << e.value(QStringLiteral("sql")).toString().toStdString();
      }
  EXPECT_TRUE(main_.events(QStringLiteral("error")).empty() && member_.events(QStringLiteral("error")).empty());
}

const QString kKorean = QStringLiteral("Korean_Wansung_CI_AS");
const QString kLatin1 = QStringLiteral("SQL_Latin1_General_CP1_CI_AS");
// The last two arguments make one more option pair, such as --size-factor 2 or --declare
// contents=500.
QStringList opts(const QString& collation, const char* type, const char* extra, const char* value) {
  return {QStringLiteral("--collation"), collation, QStringLiteral("--text-type"), QString::fromLatin1(type),
          QString::fromLatin1(extra), QString::fromLatin1(value)};
}

// The flag is true for Latin1 with nvarchar as well, since Unicode columns do not depend on the
// code page; only Latin1 with varchar has false. The names become part of the test names, so they
// may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Servers, TextWhole,
    ::testing::Values(ServerKind{"KoreanVarchar1x", opts(kKorean, "varchar", "--size-factor", "1"), true},
                      ServerKind{"KoreanVarchar2x", opts(kKorean, "varchar", "--size-factor", "2"), true},
                      ServerKind{"KoreanVarchar3x", opts(kKorean, "varchar", "--size-factor", "3"), true},
                      ServerKind{"KoreanVarcharContents500", opts(kKorean, "varchar", "--declare", "contents=500"), true},
                      ServerKind{"KoreanNvarchar1x", opts(kKorean, "nvarchar", "--size-factor", "1"), true},
                      ServerKind{"KoreanNvarchar3x", opts(kKorean, "nvarchar", "--size-factor", "3"), true},
                      ServerKind{"Latin1Nvarchar1x", opts(kLatin1, "nvarchar", "--size-factor", "1"), true},
                      ServerKind{"Latin1Nvarchar2x", opts(kLatin1, "nvarchar", "--size-factor", "2"), true},
                      ServerKind{"Latin1Varchar", opts(kLatin1, "varchar", "--size-factor", "1"), false}),
    [](const auto& info) { return std::string(info.param.name); });

class Odbc : public TdsTest {
 protected:
  // The Now_Time procedure through a command on the main server: its first row's first field.
  void nowTime(QVariant* out) {
    // The result goes out through a pointer because ASSERT macros need a function returning void;
    // callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop when it fails.
    Command cmd;
    cmd.activeConnection = std::make_shared<Connection>();
    ASSERT_TRUE(cmd.activeConnection->open(mainText()));
    cmd.commandText = QStringLiteral("Now_Time");
    vl::data::RecordsetPtr rs;
    ASSERT_TRUE(cmd.execute(&rs).ok);
    ASSERT_TRUE(rs && !rs->eof());
    *out = rs->field(0);
  }
};

TEST_F(Odbc, AnyPasswordLogsInAsItIs) {
  // These hold what has a meaning in an ODBC connection string: a semicolon ends a value, a
  // closing brace ends a braced one. Blanks at the ends, quotes and Hangul are there too.
  for (const QString pw : {u("pa;ss}w=rd"), u("a};b"), u("{braced}"), u("it's"), u(" blank at both ends "),
                           u("=;}{'\" 비밀"), u("}")}) {
    // Each round starts the servers again with the new password, so the login has to be made with
    // that one.
    startServers({QStringLiteral("--log-password")}, pw);
    useOdbc();
    const Rows r = rows(text(QStringLiteral("127.0.0.1"), QStringLiteral("client"), pw),
                        QStringLiteral("SELECT TOP 1 num FROM Gongi ORDER BY num"));
    EXPECT_EQ(r.size(), 1u) << pw.toStdString();
    const auto logins = main_.events(QStringLiteral("login7"));
    ASSERT_FALSE(logins.empty());
    // The last login event is this round's; it shows the password as the server received it, not
    // just that the login passed.
    EXPECT_EQ(logins.back().value(QStringLiteral("password")).toString(), pw) << "on the wire";
  }
  // A wrong one fails without showing itself.
  Connection c;
  // The servers still expect the last password of the loop, a single closing brace, so this one is
  // refused.
  EXPECT_FALSE(c.open(text(QStringLiteral("127.0.0.1"), QStringLiteral("client"), u("wrong};pw"))));
  EXPECT_FALSE(c.lastError().contains(u("wrong"))) << c.lastError().toStdString();
}

TEST_F(Odbc, HostileCatalogOrServerIsRefusedBeforeAnyConnection) {
  startServers();
  vl::settings::ServerSettings s;
  s.DB_MemberNet = QStringLiteral("127.0.0.");
  s.DB_Port = port_;
  s.DB_User = QStringLiteral("vostel");
  s.DB_Password = QString::fromLatin1(kPassword);
  for (const char* juminno2 : {"2;vlnmember};Server=127.0.0.1;Port=1;X={", "2;../127.0.0.1/client", "2;vln'member",
                               "2};Server=127.0.0.1;X={;vlnmember", "2\nServer=127.0.0.1;vlnmember"}) {
    const QString t = vl::client::memberConnectionText(u(juminno2), s);
    for (bool odbc : {false, true}) {
      if (odbc) useOdbc();
      else useSqlite();
      Connection c;
      EXPECT_FALSE(c.open(t)) << juminno2;
      // A connection whose open was refused must refuse statements as well, not connect on demand.
      EXPECT_FALSE(c.execute(QStringLiteral("SELECT 1")).ok);
    }
  }
  // Prelogin is the first message of a TDS connection, before any login, so a count of zero shows
  // that not even the handshake began.
  EXPECT_EQ(main_.events(QStringLiteral("prelogin")).size() + member_.events(QStringLiteral("prelogin")).size(), 0u);
}

TEST_F(Odbc, OneLoginPerServerAcrossOpensAndCloses) {
  startServers();
  useOdbc();
  // nowTime makes a new Connection in each round and drops it again. The counts of 1 after ten
  // rounds hold only if the login is shared and outlives such objects.
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(rows(mainText(), QStringLiteral("SELECT TOP 1 num FROM Gongi ORDER BY num")).size(), 1u);
    EXPECT_EQ(rows(memberText(), QStringLiteral("SELECT book_max FROM books WHERE book_id = ?"), {19}).size(), 1u);
    QVariant now;
    ASSERT_NO_FATAL_FAILURE(nowTime(&now));
    EXPECT_EQ(now.typeId(), QMetaType::QDateTime);
  }
  EXPECT_EQ(main_.logins(), 1);
  EXPECT_EQ(member_.logins(), 1);
}

TEST_F(Odbc, AProceduresRowAfterARowCountIsItsAnswer) {
  // The server sends a row count ahead of the row; a command that took the count for its whole
  // answer would fail the recordset checks in nowTime.
  startServers({QStringLiteral("--nowtime-count-first")});
  useOdbc();
  QVariant now;
  ASSERT_NO_FATAL_FAILURE(nowTime(&now));
  // Server and test share the machine's clock, so a minute leaves ample room for a slow run.
  EXPECT_LT(qAbs(now.toDateTime().secsTo(QDateTime::currentDateTime())), 60);
}

TEST_F(Odbc, HungServerCostsOneTimeOutAndTheNextStatementConnectsAgain) {
  // The second pattern is anchored, so it matches only the bare procedure name.
  startServers({QStringLiteral("--hang"), QStringLiteral("Update_Info"), QStringLiteral("--hang"), QStringLiteral("^input_chookie$")});
  const int timeout = 4;
  useOdbc(timeout);
  Connection c;
  ASSERT_TRUE(c.open(mainText()));
  QElapsedTimer t;
  t.start();
  EXPECT_FALSE(c.execute(QStringLiteral("SELECT * FROM Update_Info ORDER BY num DESC")).ok);
  EXPECT_GE(t.elapsed(), timeout * 1000);
  // One time-out ends between 4000 and 7000 ms; a second attempt would bring it to 8000 or more.
  EXPECT_LT(t.elapsed(), timeout * 1000 + 3000) << "one time-out, not two";
  EXPECT_EQ(rows(mainText(), QStringLiteral("SELECT TOP 1 num FROM Gongi ORDER BY num")).size(), 1u);
  // The open was the first login; the statement after the time-out needed the second.
  EXPECT_EQ(main_.logins(), 2);

  // A procedure keeps its own time-out.
  Command cmd;
  cmd.activeConnection = std::make_shared<Connection>();
  ASSERT_TRUE(cmd.activeConnection->open(mainText()));
  cmd.commandText = QStringLiteral("input_chookie");
  // Shorter than the 4 seconds set for the provider; two such time-outs in a row would break the
  // 6000 ms limit below.
  cmd.commandTimeout = 3;
  cmd.appendParameter(QStringLiteral("@num"), Command::ParamType::Integer, 4, 5);
  t.restart();
  EXPECT_FALSE(cmd.execute().ok);
  EXPECT_LT(t.elapsed(), 3000 + 3000);
  EXPECT_TRUE(cmd.activeConnection->execute(QStringLiteral("SELECT TOP 1 num FROM Gongi ORDER BY num")).ok);
  // The hung procedure cost its connection too, so the statement after it made the third login.
  EXPECT_EQ(main_.logins(), 3);
}

TEST_F(Odbc, LostConnectionFailsTheStatementAtOnceAndTheNextConnectsAgain) {
  startServers({QStringLiteral("--drop"), QStringLiteral("Ing_Member")});
  useOdbc();
  Connection c;
  ASSERT_TRUE(c.open(mainText()));
  // Shows the connection working first, so the failure below comes from the drop and not from the
  // open.
  ASSERT_TRUE(c.execute(QStringLiteral("SELECT TOP 1 num FROM Gongi")).ok);
  QElapsedTimer t;
  t.start();
  EXPECT_FALSE(c.execute(QStringLiteral("SELECT OK FROM Ing_Member WHERE Uidx = ?"), {1}).ok);
  // Well under the 5 second login and 30 second statement time-outs, so the loss was noticed and
  // not waited out.
  EXPECT_LT(t.elapsed(), 2000);
  // The same Connection object is used without another open; the new login happens inside execute.
  EXPECT_TRUE(c.execute(QStringLiteral("SELECT TOP 1 num FROM Gongi")).ok) << c.lastError().toStdString();
  EXPECT_EQ(main_.logins(), 2);

  // A server that went away altogether: the statement fails at once, and so does the login after it.
  main_.stop();
  t.restart();
  EXPECT_FALSE(c.execute(QStringLiteral("SELECT TOP 1 num FROM Gongi")).ok);
  // The first statement meets the lost connection, the second has to log in and finds nothing
  // listening.
  EXPECT_FALSE(c.execute(QStringLiteral("SELECT TOP 1 num FROM Gongi")).ok);
  EXPECT_LT(t.elapsed(), 3000);
  // Back again: the next statement logs in.
  startServers();
  EXPECT_TRUE(c.execute(QStringLiteral("SELECT TOP 1 num FROM Gongi")).ok) << c.lastError().toStdString();
  // The count belongs to the newly started server, so it is 1 and does not go on from the 2 above.
  EXPECT_EQ(main_.logins(), 1);
}

TEST_F(Odbc, EmptyTextIsStoredAsEmptyOverBothProviders) {
  startServers();
  for (auto kind : {vl::data::ProviderKind::Sqlite, vl::data::ProviderKind::Odbc}) {
    if (kind == vl::data::ProviderKind::Odbc) useOdbc();
    else useSqlite();
    // Both providers write to the same file, so each needs its own key: 1 for SQLite, 2 for ODBC.
    const qint64 who = kind == vl::data::ProviderKind::Odbc ? 2 : 1;
    EXPECT_TRUE(run(memberText(), QStringLiteral("INSERT INTO dbo.T_info (M_idx, B_read, Kind, S_Time, E_Time) VALUES (?, ?, ?, ?, ?)"),
                    {who, 0, u("hrv"), QString(), QVariant()})
                    .ok);
    // Both rows are read back through SQLite, so one reader judges the two writes: QString() must
    // come back as '' and QVariant() as <NULL>.
    useSqlite();
    EXPECT_EQ(rows(memberText(), QStringLiteral("SELECT S_Time, E_Time FROM T_info WHERE M_idx = ?"), {who}),
              (Rows{{QStringLiteral("''"), QStringLiteral("<NULL>")}}));
  }
}

// Global because a Qt message handler is a plain function and cannot capture; keep drops messages
// of other categories while it is installed.
QStringList g_logged;
void keep(QtMsgType, const QMessageLogContext& ctx, const QString& msg) {
  if (QByteArray(ctx.category) == "versalune.data") g_logged << msg;
}

TEST_F(Odbc, FailedStatementsAreLoggedWithTheDriversTextOnlyWhenTurnedOn) {
  startServers();
  useOdbc();
  const QtMessageHandler before = qInstallMessageHandler(keep);
  // Causes one failed statement and one refused login, in that order, and returns only the
  // messages of this round.
  auto failures = [&] {
    g_logged.clear();
    EXPECT_FALSE(run(mainText(), QStringLiteral("SELECT nosuch FROM Gongi WHERE title = ?"), {u("s3cret-value")}).ok);
    Connection c;
    EXPECT_FALSE(c.open(text(QStringLiteral("127.0.0.1"), QStringLiteral("client"), u("pw-never-shown"))));
    return g_logged;
  };
  EXPECT_TRUE(failures().isEmpty()) << "off by default";
  QLoggingCategory::setFilterRules(QStringLiteral("versalune.data.warning=true"));
  const QStringList logged = failures();
  QLoggingCategory::setFilterRules(QString());
  // The filter rules and the handler are put back before the ASSERT below, which would leave the
  // test early and keep them for the tests that follow.
  qInstallMessageHandler(before);
  // One message for each failure, the statement's first; the checks below index them in that
  // order.
  ASSERT_EQ(logged.size(), 2) << logged.join(u("\n")).toStdString();
  EXPECT_TRUE(logged[0].contains(u("SELECT nosuch FROM Gongi")) && logged[0].contains(u("nosuch")));
  EXPECT_TRUE(logged[0].contains(u("[FreeTDS]"))) << "the driver's own text: " << logged[0].toStdString();
  EXPECT_TRUE(logged[1].contains(u("Login failed"))) << logged[1].toStdString();
  for (const QString& l : logged) {
    // The statement's text may be logged, but the value bound to its ? and the password may not.
    EXPECT_FALSE(l.contains(u("pw-never-shown")) || l.contains(u("s3cret-value"))) << l.toStdString();
  }
}

}  // namespace
