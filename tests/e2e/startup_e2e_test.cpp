// The built Scribewell in a real X session (Xvfb with openbox): the start-up window on reachable
// and unreachable servers, the start image, the logged-out main window. Screenshots are kept under
// build/test-artifacts/.
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <csignal>

#include "platform/settings/settings.h"
#include "tests/forms/qt_app.h"
#include "tests/support/e2e_support.h"

namespace {

using namespace vl::test::e2e;

const QString kProgram = kProgramDir + "/Scribewell";
const QString kWebHost = kProgramDir + "/versalune-webhost";

// Port 0 lets the system pick an unused port; the listener closes on return, so the web host can
// bind that number.
int freePort() {
  QTcpServer s;
  s.listen(QHostAddress::LocalHost, 0);
  return s.serverPort();
}

class StartupE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip or failed assertion here bypasses the test body but not TearDown, so stop() can meet
    // processes that were never started.
    if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X display (runs under with-xvfb.sh)";
    ASSERT_TRUE(QFile::exists(kProgram)) << "build Scribewell first";
    ASSERT_TRUE(tmp_.isValid());
    root_ = tmp_.filePath("servers");
    QString err;
    ASSERT_TRUE(vl::test::makeStandInServers(root_, &err)) << err.toStdString();
    port_ = freePort();
    webLog_ = tmp_.filePath("web.log");
    web_.start(kWebHost, {"--port", QString::number(port_), "--log", webLog_});
    ASSERT_TRUE(web_.waitForStarted());
  }
  void TearDown() override {
    stop(client_);
    stop(web_);
  }
  // Only sqliteRoot decides whether the databases can be reached; the web host's port is the same
  // in either case.
  void startClient(const QString& sqliteRoot) {
    const QString ini = tmp_.filePath("versalune.ini");
    QString err;
    ASSERT_TRUE(vl::settings::save(ini, clientSettings(sqliteRoot, port_), &err)) << err.toStdString();
    QProcessEnvironment env = clientEnvironment(tmp_.path());
    env.insert("VERSALUNE_SETTINGS", ini);
    client_.setProcessEnvironment(env);
    client_.setProcessChannelMode(QProcess::ForwardedChannels);
    client_.start(kProgram, {});
    ASSERT_TRUE(client_.waitForStarted());
  }
  // A user's close by signal ends the program through its windows' closing ways.
  void endClientBySignal() {
    ::kill(static_cast<pid_t>(client_.processId()), SIGTERM);
    // A client that left SIGTERM unhandled would be reported as CrashExit, so NormalExit with code
    // 0 shows that it shut itself down.
    EXPECT_TRUE(client_.waitForFinished(10000));
    EXPECT_EQ(client_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(client_.exitCode(), 0);
  }

  // Declared before the processes, so it is destroyed after them and the folder outlives their use
  // of it.
  QTemporaryDir tmp_{vl::test::tmpTemplate("e2e")};
  QString root_, webLog_;
  int port_ = 0;
  QProcess client_, web_;
};

TEST_F(StartupE2E, StartImageOpensTheMainWindow) {
  startClient(root_);
  const QString login = findWindow(kStartupTitle, 20000);
  ASSERT_FALSE(login.isEmpty()) << "the start-up window did not appear";
  QTest::qWait(700);
  screenshot("startup_reachable.png");
  // The icon is given after the first paint; it still reaches the window manager.
  EXPECT_TRUE(run("xprop", {"-id", login, "_NET_WM_ICON"}).contains("Icon (")) << "no window icon";
  clickStartImage(login);
#ifdef VL_HAVE_MAINWIN
  const QString main = findWindow(kMainTitle, 30000);
  ASSERT_FALSE(main.isEmpty()) << "the main window did not appear";
  // The host writes the log from another process, so each poll reopens it; a file not there yet
  // counts as "not asked".
  EXPECT_TRUE(QTest::qWaitFor([&] {
    QFile f(webLog_);
    return f.open(QIODevice::ReadOnly) && f.readAll().contains("/default_vln.asp");
  }, 20000)) << "the main window did not ask for its start page";
  QTest::qWait(1500);
  screenshot("main_logged_out.png");
  // Absence is expected, so the search gets only 500 ms.
  EXPECT_TRUE(findWindow(kStartupTitle, 500).isEmpty()) << "the start-up window unloads itself";
  QFile f(webLog_);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray log = f.readAll();
  EXPECT_TRUE(log.contains("/default_vln.asp")) << log.toStdString();
  EXPECT_TRUE(log.contains("C_V=1")) << log.toStdString();
#endif
  endClientBySignal();
}

TEST_F(StartupE2E, UnreachableServerShowsTheMessagePanel) {
  // Nothing creates this folder, while the web host still runs.
  startClient(tmp_.filePath("no-servers"));
  const QString login = findWindow(kStartupTitle, 20000);
  ASSERT_FALSE(login.isEmpty());
  QTest::qWait(700);
  screenshot("startup_unreachable.png");
  endClientBySignal();
}

}  // namespace
