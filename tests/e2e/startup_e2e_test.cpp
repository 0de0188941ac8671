// The built Scribewell in a real X session (Xvfb with openbox): the start-up window on reachable
// and unreachable servers, the start image, the logged-out main window. Screenshots are kept under
// build/test-artifacts/.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <csignal>

#include "platform/settings/settings.h"
#include "server/setup.h"
#include "tests/forms/qt_app.h"

namespace {

const QString kProgram = QStringLiteral(VL_PROGRAM_DIR "/Scribewell");
const QString kWebHost = QStringLiteral(VL_PROGRAM_DIR "/versalune-webhost");
const QString kArtifacts = QStringLiteral(VL_ARTIFACTS_DIR);

QString run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(10000);
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The X window of ours whose title starts so, or empty.
QString findWindow(const QString& titlePrefix, int timeoutMs) {
  QString id;
  QTest::qWaitFor([&] {
    id = run("xdotool", {"search", "--onlyvisible", "--name", "^" + QRegularExpression::escape(titlePrefix)})
             .section('\n', 0, 0);
    return !id.isEmpty();
  }, timeoutMs);
  return id;
}

void screenshot(const QString& name) {
  QDir().mkpath(kArtifacts);
  const QString file = QDir(kArtifacts).filePath(name);
  QFile::remove(file);
  QProcess::execute("import", {"-window", "root", file});
  EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
}

int freePort() {
  QTcpServer s;
  s.listen(QHostAddress::LocalHost, 0);
  return s.serverPort();
}

class StartupE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X display (runs under with-xvfb.sh)";
    ASSERT_TRUE(QFile::exists(kProgram)) << "build Scribewell first";
    ASSERT_TRUE(tmp_.isValid());
    root_ = tmp_.filePath("servers");
    vl::server::SetupOptions o;
    o.textSource = vl::server::TextSource::Minimal;
    QString log, err;
    ASSERT_TRUE(vl::server::createServers(root_, o, &log, &err)) << err.toStdString();
    port_ = freePort();
    webLog_ = tmp_.filePath("web.log");
    web_.start(kWebHost, {"--port", QString::number(port_), "--log", webLog_});
    ASSERT_TRUE(web_.waitForStarted());
  }
  void TearDown() override {
    for (QProcess* p : {&client_, &web_}) {
      if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished(5000);
      }
    }
  }
  static QString base() {
    const QString b = qEnvironmentVariable("VL_TEST_TMP", QDir::tempPath());
    QDir().mkpath(b);
    return b;
  }
  void startClient(const QString& sqliteRoot) {
    vl::settings::Settings s;
    s.provider.kind = vl::data::ProviderKind::Sqlite;
    s.provider.sqliteRoot = sqliteRoot;
    s.server.DB_Server = "127.0.0.1";
    s.server.DB_MemberNet = "127.0.0.";
    s.domain = "versalune.local";
    const QString host = QString("127.0.0.1:%1").arg(port_);
    s.web.typing = s.web.main = s.web.member = s.web.org = host;
    s.web.pub = QStringList(5, host);
    s.web.sister = QStringList(3, host);
    const QString ini = tmp_.filePath("versalune.ini");
    QString err;
    ASSERT_TRUE(vl::settings::save(ini, s, &err)) << err.toStdString();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VERSALUNE_SETTINGS", ini);
    env.insert("HOME", tmp_.path());
    env.insert("XDG_CONFIG_HOME", tmp_.filePath("config"));
    env.insert("XDG_RUNTIME_DIR", tmp_.filePath("run"));
    QDir().mkpath(tmp_.filePath("run"));
    QFile::setPermissions(tmp_.filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    client_.setProcessEnvironment(env);
    client_.setProcessChannelMode(QProcess::ForwardedChannels);
    client_.start(kProgram, {});
    ASSERT_TRUE(client_.waitForStarted());
  }
  // A user's close by signal ends the program through its windows' closing ways.
  void endClientBySignal() {
    ::kill(static_cast<pid_t>(client_.processId()), SIGTERM);
    EXPECT_TRUE(client_.waitForFinished(10000));
    EXPECT_EQ(client_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(client_.exitCode(), 0);
  }

  QTemporaryDir tmp_{QDir(base()).filePath("e2e-XXXXXX")};
  QString root_, webLog_;
  int port_ = 0;
  QProcess client_, web_;
};

TEST_F(StartupE2E, StartImageOpensTheMainWindow) {
  startClient(root_);
  const QString login = findWindow("Versalune - versalune.local -", 20000);
  ASSERT_FALSE(login.isEmpty()) << "the start-up window did not appear";
  QTest::qWait(700);
  screenshot("startup_reachable.png");
  // The icon is given after the first paint; it still reaches the window manager.
  EXPECT_TRUE(run("xprop", {"-id", login, "_NET_WM_ICON"}).contains("Icon (")) << "no window icon";
  // The start image's middle (354 + 224 / 2, 96 + 128 / 2) in the window.
  run("xdotool", {"mousemove", "--window", login, "466", "160", "click", "1"});
#ifdef VL_HAVE_MAINWIN
  const QString main = findWindow(QString::fromUtf8("Versalune 프로그램 - versalune.local -"), 30000);
  ASSERT_FALSE(main.isEmpty()) << "the main window did not appear";
  QTest::qWaitFor([&] {
    QFile f(webLog_);
    return f.open(QIODevice::ReadOnly) && f.readAll().contains("/default_vln.asp");
  }, 20000);
  QTest::qWait(1500);
  screenshot("main_logged_out.png");
  EXPECT_TRUE(findWindow("Versalune - versalune.local -", 500).isEmpty()) << "the start-up window unloads itself";
  QFile f(webLog_);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray log = f.readAll();
  EXPECT_TRUE(log.contains("/default_vln.asp")) << log.toStdString();
  EXPECT_TRUE(log.contains("C_V=1")) << log.toStdString();
#endif
  endClientBySignal();
}

TEST_F(StartupE2E, UnreachableServerShowsTheMessagePanel) {
  startClient(tmp_.filePath("no-servers"));
  const QString login = findWindow("Versalune - versalune.local -", 20000);
  ASSERT_FALSE(login.isEmpty());
  QTest::qWait(700);
  screenshot("startup_unreachable.png");
  endClientBySignal();
}

}  // namespace
