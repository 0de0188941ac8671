// The built Scribewell in a real X session (Xvfb with openbox), in a copy of the program folder on
// the demo servers: the member types ID and password with real key events, logs in, sees the
// dashboard, and logs out. The web host runs in this process and records the login post.
// Screenshots are kept under build/test-artifacts/.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <csignal>

#include "common/reg_module.h"
#include "platform/data/ado.h"
#include "platform/settings/settings.h"
#include "tests/support/e2e_session.h"
#include "webhost/webhost.h"

namespace {

using namespace vl::test::e2e;

::testing::Environment* const kApp = ::testing::AddGlobalTestEnvironment(new CoreAppEnvironment("e2e_login_test"));

class LoginE2E : public ClientSession {
 protected:
  LoginE2E() : ClientSession("e2e-login") {}
  void SetUp() override {
    prepare(kMinimalServers);
    if (IsSkipped() || HasFatalFailure()) return;
    vl::settings::setCurrent(settings_);
    config_ = tmp_.filePath("config");
  }

  // Starts the client and goes through the start image to the main window, logged out.
  void startToTheLoggedOutMainWindow() {
    client_.start(program_ + "/Scribewell", {});
    ASSERT_TRUE(client_.waitForStarted());
    const QString login = findWindow(kStartupTitle, 30000);
    ASSERT_FALSE(login.isEmpty()) << "the start-up window did not appear";
    QTest::qWait(700);
    clickStartImage(login);
    ASSERT_FALSE(findWindow(kMainTitle, 30000).isEmpty()) << "the main window did not appear";
    ASSERT_TRUE(waitDump([](const Dump& d) { return d.count("geom.Txt_ID") && d.at("loggedIn").value(0) == "0"; },
                         10000));
  }

  // The main window's X window now: it is made anew when the web view joins it.
  static QString mainWindow() { return findWindow(kMainTitle, 10000); }

  // Clicks the middle of a control that the dump places in the main window.
  void clickControl(const QString& name) {
    clickMiddle(mainWindow(), readDump(dump_)["geom." + name].value(0));
    QTest::qWait(200);
  }
  void typeInto(const QString& box, const QString& text) {
    clickControl(box);
    typeText(mainWindow(), text);
  }
  bool waitDump(const std::function<bool(const Dump&)>& ok, int timeoutMs) {
    return QTest::qWaitFor([&] { return ok(readDump(dump_)); }, timeoutMs);
  }

  std::vector<QVariantList> onMain(const QString& sql) {
    return vl::test::rowsOf(vl::settings::mainConnectionText(settings_.server), sql);
  }

  QString config_;
};

TEST_F(LoginE2E, MemberTypesLogsInSeesTheDashboardAndLogsOut) {
  ASSERT_NO_FATAL_FAILURE(startToTheLoggedOutMainWindow());
  ASSERT_TRUE(web_.waitForRequests(1, 20000));
  QTest::qWait(1500);
  screenshot("mainwin_logged_out.png");

  // Remember the ID only; ID and password typed with real key events, Enter in the password box.
  clickControl("ID_Save");
  typeInto("Txt_ID", "demo");
  typeInto("Txt_PW", "demo1234");
  run("xdotool", {"key", "--window", mainWindow(), "Return"});

  const bool in = waitDump([](const Dump& d) {
    return d.count("loggedIn") && d.at("loggedIn").value(0) == "1" && d.count("List1") && d.at("List1").size() == 66;
  }, 20000);
  if (!in) screenshot("mainwin_login_failed.png");
  ASSERT_TRUE(in) << "no dashboard after the login";
  const Dump d = readDump(dump_);
  const QRegularExpression line(QStringLiteral("^\\[(\\d+)/(\\d+)\\] \\S.*$"));
  for (const QString& l : d.at("List1")) {
    const auto m = line.match(l);
    ASSERT_TRUE(m.hasMatch()) << l.toStdString();
    EXPECT_EQ(m.captured(1), m.captured(2)) << "a new row: every book at its first chapter";
  }
  EXPECT_EQ(d.at("List1").front(), QString::fromUtf8("[50/50] 창세기"));
  EXPECT_EQ(d.at("List1").back(), QString::fromUtf8("[22/22] 요한계시록"));

  // The login mark carries this PC's code from the registry.
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_));
  const QString code = vl::common::Read_REG(vl::registry::HKEY_CURRENT_USER,
                                            QLatin1String(vl::common::kClientRegistryKey), "Code");
  EXPECT_EQ(code.size(), 64) << code.toStdString();
  auto mark = onMain("SELECT Uidx, OK, Acode FROM Ing_Member");
  ASSERT_EQ(mark.size(), 1u);
  EXPECT_EQ(mark[0][0].toInt(), 1001);
  EXPECT_EQ(mark[0][1].toInt(), 1);
  EXPECT_EQ(mark[0][2].toString(), code);

  // The browser control's web login reached the web host with exactly these bytes.
  bool posted = QTest::qWaitFor([&] {
    for (const auto& r : web_.requests())
      if (r.method == "POST" && r.path == "/mem/login_check.asp") return true;
    return false;
  }, 20000);
  ASSERT_TRUE(posted) << "no login post at the web host";
  for (const auto& r : web_.requests()) {
    if (r.method != "POST") continue;
    EXPECT_EQ(r.path, "/mem/login_check.asp");
    EXPECT_EQ(r.body, QByteArray("id=demo&pwd=demo1234"));
    EXPECT_EQ(r.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
  }
  QTest::qWait(800);
  screenshot("mainwin_logged_in.png");

  // Log out: the question, then "yes".
  clickControl("Label7");
  QTest::qWait(400);
  screenshot("mainwin_logout_question.png");
  clickControl("CYESNO1");
  ASSERT_TRUE(waitDump([](const Dump& x) { return x.count("loggedIn") && x.at("loggedIn").value(0) == "0"; }, 10000));
  EXPECT_EQ(onMain("SELECT OK FROM Ing_Member WHERE Uidx = 1001")[0][0].toInt(), 0);
  QFile file(program_ + "/usr.vln");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("yes;demo;no;;\r\n"));
  // The boxes refill from what the member's settings remember: at a first login (no settings
  // row yet) nothing, so both are clear; the file keeps the boxes of the login.
  const Dump after = readDump(dump_);
  EXPECT_EQ(after.at("ID_Save").value(0), "0");
  EXPECT_EQ(after.at("PW_Save").value(0), "0");
  QTest::qWait(800);
  screenshot("mainwin_after_logout.png");

  // Logged out, a close ends the program without a question.
  ::kill(static_cast<pid_t>(client_.processId()), SIGTERM);
  EXPECT_TRUE(client_.waitForFinished(15000));
  EXPECT_EQ(client_.exitCode(), 0);
}

// Links in the real program: a dashboard banner starts the browser command of the settings file
// with the URL as its one argument; a left-column image opens its page in the web view, which
// fetches it from the web host.
TEST_F(LoginE2E, ABannerStartsTheSystemBrowserAndAColumnImageOpensItsPageInTheView) {
  const QString log = tmp_.filePath("browser.log");
  const QString script = tmp_.filePath("browser.sh");
  QFile f(script);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >> '" + QFile::encodeName(log) + "'\n");
  f.close();
  f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  settings_.browserCommand = script;
  QString err;
  ASSERT_TRUE(vl::settings::save(program_ + "/versalune.ini", settings_, &err)) << err.toStdString();

  ASSERT_NO_FATAL_FAILURE(startToTheLoggedOutMainWindow());
  typeInto("Txt_ID", "demo");
  typeInto("Txt_PW", "demo1234");
  run("xdotool", {"key", "--window", mainWindow(), "Return"});
  ASSERT_TRUE(waitDump([](const Dump& d) {
    return d.count("List1") && d.at("List1").size() == 66 && d.at("Pic_Home").value(0) == "1";
  }, 20000)) << "no dashboard after the login";
  QTest::qWait(500);

  // The left column's corner from the logout image's place (107, 100 in the member panel at 0, 6).
  const QStringList g = readDump(dump_)["geom.Label7"].value(0).split(',');
  ASSERT_EQ(g.size(), 4);
  const int left = g[0].toInt() - 107, top = g[1].toInt() - 106;
  const QString window = mainWindow();
  auto clickAt = [&](int x, int y) {
    run("xdotool", {"mousemove", "--window", window, QString::number(x), QString::number(y), "click", "1"});
    QTest::qWait(200);
  };

  // Banner1(1), 235 x 80 px at (265, 476) on the dashboard, right of the 239 px column.
  clickAt(left + 239 + 265 + 117, top + 476 + 40);
  QStringList lines;
  const bool started = QTest::qWaitFor([&] {
    QFile l(log);
    if (!l.open(QIODevice::ReadOnly)) return false;
    lines = QString::fromUtf8(l.readAll()).split('\n', Qt::SkipEmptyParts);
    return !lines.isEmpty();
  }, 10000);
  ASSERT_TRUE(started) << "the browser command was not started";
  EXPECT_EQ(lines, QStringList({"1", QString("http://127.0.0.1:%1/memory/").arg(web_.port())}));

  // Image7, 211 x 62 px at (1, 274) in the column: the page of the chosen kind in the view.
  web_.clearRequests();
  clickAt(left + 1 + 105, top + 274 + 31);
  const bool fetched = QTest::qWaitFor([&] {
    for (const auto& r : web_.requests())
      if (r.method == "GET" && r.path == "/nuv/nuv.asp" && r.query == "k=hrv") return true;
    return false;
  }, 20000);
  EXPECT_TRUE(fetched) << "the view did not fetch the page";
  QTest::qWait(1000);
  screenshot("mainwin_link_page.png");
}

}  // namespace
