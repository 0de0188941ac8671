// The built Scribewell in a real X session (Xvfb with openbox), in a copy of the program folder on
// stand-in servers with the Korean text: the member logs in, opens 룻기 from the dashboard, types
// Ruth 1:1 with real key events through the built-in Hangul composer (US key codes of the 2-set
// layout), closes the typing window and is back on the dashboard. The progress row and the day's
// typed-text file are read back. Screenshots are kept under build/test-artifacts/.
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "client/typing/line_breaking.h"
#include "client/typing/typing_rules.h"
#include "platform/settings/settings.h"
#include "platform/text/text.h"
#include "tests/support/e2e_session.h"

namespace {

using namespace vl::test::e2e;

class TypingE2E : public ClientSession {
 protected:
  TypingE2E() : ClientSession("e2e-typing") {}
  void SetUp() override { prepare(kMinimalServers | kKoreanText); }

  void logIn() { ClientSession::logIn("typing_login_failed.png"); }

  // Types the line the box stands on through the composer, then Enter; waits for the box to move on.
  void typeLine(const QString& window) {
    const Dump before = typingDump();
    const QString text = vl::typing::trimBlanks(at(before, "line"));
    ASSERT_FALSE(text.isEmpty());
    typed_ << text;
    run("xdotool", {"windowfocus", "--sync", window});
    run("xdotool", QStringList{"key", "--delay", "15"} + xdotoolKeys(text));
    run("xdotool", {"key", "Return"});
    ASSERT_TRUE(movedOn(before, 10000, false)) << "the line was not accepted: " << text.toStdString();
  }

  QStringList typed_;
};

TEST_F(TypingE2E, MemberTypesRuthOneOneThroughTheComposerAndSeesItCounted) {
  client_.start(program_ + "/Scribewell", {});
  ASSERT_TRUE(client_.waitForStarted());
  logIn();
  if (HasFatalFailure()) return;

  // 룻기 is the eighth line of the books to start.
  const Dump home = mainDump();
  ASSERT_EQ(home.at("List1").value(7), QString::fromUtf8("[4/4] 룻기"));
  const QString row = dashboardRow("List1", 7);
  ASSERT_FALSE(row.isEmpty());
  clickMiddle(findWindow(kMainTitle, 10000), row);

  // The box appears once Timer1 has drawn the sheet.
  ASSERT_TRUE(typingWindowOpened("typing_not_opened.png")) << "no typing window with its box";
  Dump d = typingDump();
  EXPECT_EQ(at(d, "Label1"), QString::fromUtf8("룻기 1장 1절"));
  EXPECT_EQ(at(d, "Label3"), QString::fromUtf8("현재 1절/전체 22절"));
  const QString window = at(d, "winId");
  QTest::qWait(500);
  screenshot("typing_opened.png");

  for (int lines = 0; at(typingDump(), "Cur_Jul") == "1" && lines < 10; ++lines) {
    typeLine(window);
    if (HasFatalFailure()) {
      screenshot("typing_line_refused.png");
      return;
    }
  }
  d = typingDump();
  EXPECT_EQ(at(d, "Cur_Jul"), "2");
  EXPECT_EQ(at(d, "Label1"), QString::fromUtf8("룻기 1장 2절"));
  EXPECT_EQ(at(d, "Label3"), QString::fromUtf8("현재 2절/전체 22절"));
  for (const char* counter : {"Label18", "Label21", "Label20"}) EXPECT_EQ(at(d, counter), "1") << counter;
  QTest::qWait(300);
  screenshot("typing_verse_counted.png");

  // The footer's button closes the window; the dashboard comes back with Ruth in progress, and the
  // main window's web login goes out then, its browser control hidden behind the dashboard.
  auto loginPosts = [&] {
    int n = 0;
    for (const auto& r : web_.requests())
      if (r.method == "POST" && r.path == "/mem/login_check.asp") ++n;
    return n;
  };
  const int postsBefore = loginPosts();
  clickMiddle(window, at(d, "geom.Label_home"));
  const bool back = waitFor([&] {
    const Dump m = mainDump();
    return at(typingDump(), "loaded") == "0" && at(m, "loggedIn") == "1" && m.count("List2") &&
           m.at("List2").contains(QString::fromUtf8("룻기(1:2)"));
  }, 30000);
  QTest::qWait(800);
  screenshot("typing_back_on_dashboard.png");
  ASSERT_TRUE(back) << "no dashboard with Ruth in progress";
  EXPECT_TRUE(waitFor([&] { return loginPosts() > postsBefore; }, 20000)) << "no web login after the return";
  EXPECT_EQ(at(mainDump(), "Pic_Home"), "1") << "the dashboard, not the browser control, is shown";

  // The progress row: position and counters.
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "member");
    db.setDatabaseName(servers_ + "/127.0.0.2/vlnmember.db");
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("SELECT b8, total_cnt, week_cnt, today_cnt, week_date, last_date FROM hrv_taza WHERE idx = 1001"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "001002");
    EXPECT_EQ(q.value(1).toInt(), 1);
    EXPECT_EQ(q.value(2).toInt(), 1);
    EXPECT_EQ(q.value(3).toInt(), 1);
    const QDate day = QDate::fromString(q.value(5).toString().left(10), "yyyy-MM-dd");
    EXPECT_TRUE(day.isValid()) << q.value(5).toString().toStdString();
    EXPECT_EQ(q.value(4).toInt(), vl::typing::weekOfYear(day));
    q.finish();
    // The lines typed through the composer are the verse of the text.
    QSqlDatabase main = QSqlDatabase::addDatabase("QSQLITE", "main");
    main.setDatabaseName(servers_ + "/127.0.0.1/client.db");
    ASSERT_TRUE(main.open());
    QSqlQuery v(main);
    ASSERT_TRUE(v.exec("SELECT contents FROM HRV WHERE idx = '08001001'") && v.next());
    EXPECT_EQ(typed_.join(' '), v.value(0).toString().trimmed());
  }
  QSqlDatabase::removeDatabase("member");
  QSqlDatabase::removeDatabase("main");

  // The day's typed-text file holds the verse's record, in code page 949.
  const QStringList files = QDir(program_ + "/Txt").entryList({"demo*.txt"}, QDir::Files);
  ASSERT_EQ(files.size(), 1) << files.join(',').toStdString();
  QFile f(program_ + "/Txt/" + files[0]);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  bool ok = false;
  const QString text = vl::text::fromAnsi(f.readAll(), &ok);
  EXPECT_TRUE(ok);
  const QString record = QString::fromUtf8("[룻기 1장 1절]  ") + typed_.join(' ') + "\r\n\r\n";
  EXPECT_TRUE(text.contains(record)) << text.toStdString();
}

}  // namespace
