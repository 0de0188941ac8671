// The client's own procedures, from the start-up window to the logout, once on the SQLite stand-in and
// once over unixODBC + FreeTDS against the TDS test server on a copy of the same files: every row
// of every table and what the windows show must come out the same.
#include <QDirIterator>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include "client/shell/display_settings.h"
#include "client/shell/progress_mark.h"
#include "client/shell/startup_window.h"
#include "client/typing/dictionary_window.h"
#include "client/typing/typing_window.h"
#include "platform/text/text.h"
#include "tests/mainwin/mainwin_fixture.h"
#include "tests/support/tds_server.h"

namespace {

using mwtest::u;

// Every row of every table of the files under root, sorted, server times masked.
QStringList dumpServers(const QString& root, const QString& today) {
  QStringList out;
  // A time the servers' clock gave (today's date) differs between two runs; the client's clock is fixed.
  const QRegularExpression serverTime(QRegularExpression::escape(today) + QStringLiteral("[^']*"));
  QDirIterator it(root, {QStringLiteral("*.db")}, QDir::Files, QDirIterator::Subdirectories);
  QStringList files;
  while (it.hasNext()) files << it.next();
  files.sort();
  for (const QString& f : files) {
    const QString name = QStringLiteral("dump");
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
      db.setDatabaseName(f);
      EXPECT_TRUE(db.open());
      QStringList tables = db.tables();
      tables.sort();
      for (const QString& t : tables) {
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT * FROM \"%1\"").arg(t)));
        QStringList rows;
        while (q.next()) {
          QStringList r;
          for (int i = 0; i < q.record().count(); ++i) {
            const QVariant v = q.value(i);
            r << (v.isNull() ? QStringLiteral("<NULL>") : QLatin1Char('\'') + v.toString() + QLatin1Char('\''));
          }
          rows << r.join(QLatin1Char(',')).replace(serverTime, QStringLiteral("<server time>"));
        }
        rows.sort();
        for (const QString& r : rows) out << QDir(root).relativeFilePath(f) + QLatin1Char(':') + t + QLatin1Char(':') + r;
      }
      db.close();
    }
    QSqlDatabase::removeDatabase(name);
  }
  return out;
}

// The lines only one side has, for the failure message.
std::string difference(const QStringList& a, const QStringList& b) {
  QStringList out;
  for (const QString& l : a)
    if (!b.contains(l)) out << QStringLiteral("- ") + l.left(300);
  for (const QString& l : b)
    if (!a.contains(l)) out << QStringLiteral("+ ") + l.left(300);
  return out.join(QLatin1Char('\n')).toStdString();
}

bool copyTree(const QString& from, const QString& to) {
  QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString f = it.next();
    const QString dest = QDir(to).filePath(QDir(from).relativeFilePath(f));
    QDir().mkpath(QFileInfo(dest).absolutePath());
    if (!QFile::copy(f, dest)) return false;
  }
  return true;
}

class Flow : public mwtest::MainWinTest {
 protected:
  void SetUp() override {
    if (!vl::test::tdsStandInPresent())
      GTEST_SKIP() << "no TDS test server at " << vl::test::tdsStandInScript().toStdString();
    MainWinTest::SetUp();
    // The Korean text of the shared data where it is there: the flow then carries Hangul both ways.
    const QString krv = QStringLiteral(VL_SHARED_DATA "/krv-1961");
    if (QDir(krv).exists()) {
      ASSERT_TRUE(QDir(root_).removeRecursively());
      QString err;
      ASSERT_TRUE(vl::test::makeStandInServers(root_, &err, krv)) << err.toStdString();
    }
  }
  void TearDown() override {
    MainWinTest::TearDown();
    vl::text::setClientClockFixed({});
  }

  // What the member sees along the way.
  QStringList runFlow() {
    QStringList seen;
    auto& m = vl::client::M();
    vl::text::setClientClockFixed(QDateTime(QDate(2024, 3, 2), QTime(10, 0)));
    {
      vl::client::C_FrmLogin start;
      start.DB_Set();
      seen << QStringLiteral("ready=%1 version=%2").arg(start.m_DBReady).arg(start.m_NewVersion);
      for (int i = 0; i <= 4; ++i) seen << start.Gong_list(i).Caption();
    }
    open();
    settingsRow();
    loginDemo();
    seen << items(w().List1) << items(w().List2) << w().Label13.Caption() << w().Label16.Caption();
    seen << QStringLiteral("font=%1 size=%2 kind=%3").arg(m.G_FontKor, m.G_FontSize, m.G_BibleKind);

    // Ruth 1 typed whole in the typing window, then closed (the progress is saved).
    m.G_BookNum = 8;
    auto* t = new vl::typing::C_MainTaza;
    t->setDeleteOnUnload(false);
    t->Show();
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::processEvents();
      if (t->isLoaded() && t->Timer1.isRunning()) t->Timer1.raiseTimer();
    }
    seen << t->Label1.Caption() << t->Label2.Caption() << t->Label3.Caption();
    for (int lines = 0; t->isLoaded() && t->Cur_Jang == 1 && lines < 400; ++lines) {
      if (!t->box().Visible()) break;
      t->box().setText(t->B_Script.value(t->Cur_Line).trimmed());
      t->box().raiseKeyPress(13);
      if (t->Timer1.isRunning()) t->Timer1.raiseTimer();
    }
    seen << t->Label1.Caption() << QString::number(m.G_TotalCnt);
    t->Unload();
    delete t;

    // Every book finished: the next opening starts a new read-through.
    QStringList sets;
    for (int b = 1; b <= 66; ++b) sets << QStringLiteral("b%1 = 'yes'").arg(b);
    {
      vl::data::Connection c;
      EXPECT_TRUE(c.open(m.G_MemberConnStr));
      EXPECT_TRUE(c.execute(QStringLiteral("UPDATE hrv_taza SET ") + sets.join(QStringLiteral(", ")) +
                            QStringLiteral(" WHERE idx = ?"), {QStringLiteral("1001")}).ok);
    }
    t = new vl::typing::C_MainTaza;
    t->setDeleteOnUnload(false);
    t->Show();
    QCoreApplication::processEvents();
    seen << QStringLiteral("allComplete=%1 round=%2 total=%3").arg(t->All_Complete).arg(m.G_ReadRound).arg(m.G_TotalCnt);
    t->Unload();
    delete t;

    // The dictionary: a search and its article.
    vl::typing::C_FrmDic* dic = vl::typing::openDictionaryWindow();
    dic->Text1.setText(u("아"));
    dic->Command1_Click();
    seen << items(dic->List1);
    if (dic->List1.ListCount() > 0) {
      dic->List1.setListIndex(0);  // runs its Click
      seen << dic->Text2.Text();
    }
    dic->Unload();

    // A display setting with a Korean font name, the home rows, the logout.
    m.G_FontKor = u("나눔고딕");
    vl::client::Save_Chookie();
    vl::client::BookMaxArray bookMax{};
    const auto home = vl::client::Read_HomeRows(bookMax);
    seen << QStringLiteral("home=%1").arg(home ? home->size() : -1);
    logout();
    seen << QStringLiteral("loggedIn=%1").arg(m.G_LoggedIn);
    seen << boxes_;
    return seen;
  }

  // A copy of the servers as they are now, served over TDS (idle until the settings point at them).
  void serveACopy() {
    copy_ = tmp_.filePath(QStringLiteral("tds-servers"));
    ASSERT_TRUE(copyTree(root_, copy_));
    const int port = vl::test::freePort({QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.2")});
    ASSERT_GT(port, 0);
    QString err;
    ASSERT_TRUE(mainServer_.start(QStringLiteral("127.0.0.1"), port, copy_ + QStringLiteral("/127.0.0.1"),
                                  QStringLiteral("secret"), tmp_.filePath(QStringLiteral("main.jsonl")),
                                  {QStringLiteral("--strict")}, &err))
        << err.toStdString();
    ASSERT_TRUE(memberServer_.start(QStringLiteral("127.0.0.2"), port, copy_ + QStringLiteral("/127.0.0.2"),
                                    QStringLiteral("secret"), tmp_.filePath(QStringLiteral("member.jsonl")),
                                    {QStringLiteral("--strict")}, &err))
        << err.toStdString();
    port_ = port;
  }
  // The settings over ODBC to the copy, and the client as a new process finds it.
  void switchToOdbc() {
    vl::settings::Settings s = vl::settings::current();
    s.provider.kind = vl::data::ProviderKind::Odbc;
    s.provider.loginTimeoutSeconds = 5;
    s.server.DB_Port = port_;
    vl::settings::setCurrent(s);
    vl::client::resetModule1();
    auto& m = vl::client::M();
    m.G_BookNamesKo = u(vl::client::kBookNamesKo);
    m.G_BookNamesEn = u(vl::client::kBookNamesEn);
    boxes_.clear();
  }

  QString copy_;
  int port_ = 0;
  vl::test::TdsServer mainServer_, memberServer_;
};
TEST_F(Flow, OdbcGivesTheValuesOfTheSqliteStandIn) {
  const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
  ASSERT_NO_FATAL_FAILURE(serveACopy());
  const QStringList seenLite = runFlow();
  const QStringList rowsLite = dumpServers(root_, today);

  // The same flow over ODBC, on the copy as it was before the first run.
  switchToOdbc();
  const QStringList seenOdbc = runFlow();
  const QStringList rowsOdbc = dumpServers(copy_, today);

  if (qEnvironmentVariableIsSet("VL_SHOW_FLOW")) qInfo().noquote() << seenLite.join(QLatin1Char('\n'));
  EXPECT_TRUE(seenOdbc == seenLite) << difference(seenLite, seenOdbc);
  EXPECT_TRUE(rowsOdbc == rowsLite) << difference(rowsLite, rowsOdbc);
  EXPECT_GT(rowsLite.size(), 100);
  EXPECT_TRUE(seenLite.contains(u("룻기 1장 1절"))) << seenLite.join(u("|")).toStdString();
  // One login per server for the whole flow, and no statement the server refused.
  EXPECT_EQ(mainServer_.logins(), 1);
  EXPECT_EQ(memberServer_.logins(), 1);
  EXPECT_TRUE(mainServer_.events(QStringLiteral("error")).empty());
  EXPECT_TRUE(memberServer_.events(QStringLiteral("error")).empty());
  EXPECT_TRUE(mainServer_.events(QStringLiteral("not_tsql")).empty());
  // Results are read to their end: no statement needs a cancel (a round trip of its own).
  for (const char* e : {"cancelled", "attention_idle", "attention_ignored"})
    EXPECT_TRUE(mainServer_.events(QString::fromLatin1(e)).empty() && memberServer_.events(QString::fromLatin1(e)).empty()) << e;
}

TEST_F(Flow, AHostileCatalogInAMemberRowReachesNoServer) {
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("arrange"));
    db.setDatabaseName(root_ + QStringLiteral("/127.0.0.1/NUV/UserVLN.db"));
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO Member (idx, id, pwd, name, juminno2) "
                                         "SELECT 2002, 'guest', pwd, name, ? FROM Member WHERE id = 'demo'")));
    q.addBindValue(u("2;vlnmember};Server=127.0.0.1;Port=1;X={"));
    ASSERT_TRUE(q.exec());
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("arrange"));
  ASSERT_NO_FATAL_FAILURE(serveACopy());
  auto login = [this] {
    open();
    typeLogin(u("guest"), QString::fromLatin1(mwtest::kDemoPassword));
    QStringList seen{QStringLiteral("loggedIn=%1").arg(vl::client::M().G_LoggedIn), w().Label13.Caption()};
    seen << items(w().List1) << boxes_;
    logout();
    return seen;
  };
  const QStringList seenLite = login();
  switchToOdbc();
  const QStringList seenOdbc = login();
  EXPECT_TRUE(seenOdbc == seenLite) << difference(seenLite, seenOdbc);
  EXPECT_EQ(seenLite.value(0), QStringLiteral("loggedIn=1")) << "the login itself is the main server's";
  EXPECT_EQ(mainServer_.logins(), 1);
  EXPECT_TRUE(memberServer_.events(QStringLiteral("prelogin")).empty()) << "no connection for the member's catalog";
}

}  // namespace
