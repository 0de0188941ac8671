// The per-user install: `cmake --install` into a temporary prefix, the tree moved whole to another
// name, and the installed Scribewell started from there through its launcher under Xvfb. It must
// find its modules, art and settings in its own folder and nothing in the build folder.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/settings/settings.h"
#include "tests/support/e2e_support.h"
#include "webhost/webhost.h"

namespace {

using namespace vl::test::e2e;

const QString kAppId = QStringLiteral("local.versalune.Scribewell");

::testing::Environment* const kApp = ::testing::AddGlobalTestEnvironment(new CoreAppEnvironment("install_e2e_test"));

// Exit code and output of a helper program.
struct Ran {
  int code = -1;
  QString out;
};
Ran runFull(const QString& program, const QStringList& args) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, args);
  if (!p.waitForFinished(120000)) return {};
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

QString readText(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The value of a key in the menu entry's main group.
QString desktopValue(const QString& file, const QString& key) {
  for (const QString& line : readText(file).split('\n'))
    if (line.startsWith(key + '=')) return line.mid(key.size() + 1);
  return QString();
}

class InstallE2E : public ::testing::Test {
 protected:
  // Installed once for every test (the install takes a few seconds).
  static void SetUpTestSuite() {
    tmp_ = new QTemporaryDir(QDir::tempPath() + "/vl-install-XXXXXX");
    // Reachable by another member (the not-writable case runs as one).
    QFile::setPermissions(tmp_->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                            QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    const QString prefix = tmp_->filePath("prefix");
    const Ran r = runFull(VL_CMAKE, {"--install", VL_BUILD_DIR, "--prefix", prefix});
    installLog_ = new QString(r.out);
    if (r.code != 0) return;
    // The installed menu entry names the prefix it was installed into.
    execBeforeMove_ = new QString(desktopValue(prefix + "/share/applications/" + kAppId + ".desktop", "Exec"));
    // Moved whole: nothing may depend on the place it was installed into, nor on the build folder.
    installed_ = QDir().rename(prefix, tmp_->filePath("moved"));
  }
  static void TearDownTestSuite() {
    delete tmp_;
    delete installLog_;
    delete execBeforeMove_;
  }
  void SetUp() override {
    ASSERT_TRUE(installed_) << "cmake --install failed:\n" << installLog_->toStdString();
    root_ = tmp_->filePath("moved");
    program_ = root_ + "/lib/versalune";
  }
  QString share(const QString& rel) const { return root_ + "/share/" + rel; }

  static QTemporaryDir* tmp_;
  static QString* installLog_;
  static QString* execBeforeMove_;
  static bool installed_;
  QString root_, program_;
};
QTemporaryDir* InstallE2E::tmp_ = nullptr;
QString* InstallE2E::installLog_ = nullptr;
QString* InstallE2E::execBeforeMove_ = nullptr;
bool InstallE2E::installed_ = false;

TEST_F(InstallE2E, LaysOutTheProgramFolderMenuEntryIconsAndMetainfo) {
  for (const char* f : {"Scribewell", "VersaluneUpdater", "libvl_soundplay.so", "libvl_webview.so", "versalune.ini",
                        "h2gtre.ttf", "login.wav", "start.wav", "ddang.wav", "jang.wav", "complete.wav",
                        "art/frmlogin_bg.png", "art/main_title.png", "art/icon_256.png", "versalune-setup"})
    EXPECT_TRUE(QFile::exists(program_ + "/" + f)) << f;
  for (const char* f : {"Scribewell", "VersaluneUpdater"})
    EXPECT_TRUE(QFileInfo(program_ + "/" + f).isExecutable()) << f;
  const QFileInfo launcher(root_ + "/bin/scribewell");
  EXPECT_TRUE(launcher.isSymLink());
  EXPECT_EQ(launcher.canonicalFilePath(), QFileInfo(program_ + "/Scribewell").canonicalFilePath());

  const QString desktop = share("applications/" + kAppId + ".desktop");
  const Ran dv = runFull("desktop-file-validate", {desktop});
  EXPECT_EQ(dv.code, 0) << dv.out.toStdString();
  EXPECT_EQ(*execBeforeMove_, '"' + tmp_->filePath("prefix") + "/lib/versalune/Scribewell\"");
  EXPECT_EQ(desktopValue(desktop, "Name"), "Scribewell");
  EXPECT_EQ(desktopValue(desktop, "Name[ko]"), QString::fromUtf8("Versalune 성경필사"));
  EXPECT_EQ(desktopValue(desktop, "Icon"), kAppId);
  EXPECT_EQ(desktopValue(desktop, "StartupWMClass"), "Scribewell");

  const Ran av = runFull("appstreamcli", {"validate", "--no-net", share("metainfo/" + kAppId + ".metainfo.xml")});
  EXPECT_EQ(av.code, 0) << av.out.toStdString();

  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    const QImage icon(share(QString("icons/hicolor/%1x%1/apps/").arg(size) + kAppId + ".png"));
    EXPECT_EQ(icon.size(), QSize(size, size)) << size;
  }
}

TEST_F(InstallE2E, InstalledClientStartsThroughItsLauncherWithNoBuildFolder) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X display (runs under with-xvfb.sh)";
  const QString servers = program_ + "/servers";
  const Ran setup = runFull(program_ + "/versalune-setup", {"--root", servers, "--minimal"});
  ASSERT_TRUE(setup.out.contains("servers ready")) << setup.out.toStdString();
  vl::webhost::WebHost web;
  vl::webhost::Options wo;
  wo.logFile = tmp_->filePath("web.log");
  QString err;
  ASSERT_TRUE(web.start(wo, &err)) << err.toStdString();
  ASSERT_TRUE(vl::settings::save(program_ + "/versalune.ini", clientSettings(servers, web.port()), &err))
      << err.toStdString();

  QProcess client;
  QProcessEnvironment env = clientEnvironment(tmp_->filePath("home"));
  env.remove("VERSALUNE_SETTINGS");
  client.setProcessEnvironment(env);
  client.setProcessChannelMode(QProcess::ForwardedOutputChannel);
  client.start(root_ + "/bin/scribewell", {});
  ASSERT_TRUE(client.waitForStarted());
  const QString login = findWindow(kStartupTitle, 30000);
  ASSERT_FALSE(login.isEmpty()) << "the start-up window did not appear";
  // The window's class is the one the menu entry names, so the desktop ties the two together.
  EXPECT_TRUE(run("xprop", {"-id", login, "WM_CLASS"}).endsWith("\"Scribewell\"")) << "WM_CLASS";
  QTest::qWait(700);
  clickStartImage(login);
  ASSERT_FALSE(findWindow(kMainTitle, 30000).isEmpty()) << "the main window did not appear";
  // The web view shows the start page: its module came from the program folder.
  ASSERT_TRUE(web.waitForRequests(1, 30000));
  QTest::qWait(1000);
  screenshot("installed_main_window.png");

  const QString maps = readText(QString("/proc/%1/maps").arg(client.processId()));
  EXPECT_TRUE(maps.contains(program_ + "/libvl_webview.so")) << maps.toStdString();
  EXPECT_FALSE(maps.contains(QStringLiteral(VL_BUILD_DIR) + "/")) << "the installed client reached into the build";
  EXPECT_FALSE(maps.contains(tmp_->filePath("prefix") + "/")) << "the installed client kept its first place";
  stop(client);
  web.stop();
  // Its start says nothing about GL contexts it chose not to share.
  const QString errors = QString::fromUtf8(client.readAllStandardError());
  EXPECT_FALSE(errors.contains("AA_ShareOpenGLContexts")) << errors.toStdString();
  EXPECT_FALSE(errors.contains("WebEngineContext")) << errors.toStdString();
  EXPECT_FALSE(errors.contains("graphics backend")) << errors.toStdString();
}

// Root's install is not the member's: the client says so at start, names the folder and ends.
TEST_F(InstallE2E, ProgramFolderTheMemberCannotWriteIsReportedAtStart) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X display (runs under with-xvfb.sh)";
  const QString home = tmp_->filePath("member");
  QDir().mkpath(home + "/config");
  QProcess client;
  client.setProcessEnvironment(clientEnvironment(home));
  client.setProcessChannelMode(QProcess::ForwardedChannels);
  const bool root = geteuid() == 0;
  if (root) {
    // As root the member is another user: "nobody", owning its home and nothing of the install.
    for (const QString& d : {home, home + "/config", home + "/run"}) ASSERT_EQ(chown(QFile::encodeName(d), 65534, 65534), 0);
    client.setChildProcessModifier([] {
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(99);
    });
  } else {
    ASSERT_TRUE(QFile::setPermissions(program_, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                    QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
  }
  client.start(program_ + "/Scribewell", {});
  ASSERT_TRUE(client.waitForStarted());
  const QString box = findWindow(QString::fromUtf8("Versalune프로그램"), 30000);
  EXPECT_FALSE(box.isEmpty()) << "no message box";
  EXPECT_TRUE(findWindow(kStartupTitle, 500).isEmpty()) << "the start-up window came all the same";
  QTest::qWait(500);
  screenshot("installed_not_writable.png");
  run("xdotool", {"key", "--window", box, "Return"});
  EXPECT_TRUE(client.waitForFinished(10000));
  EXPECT_EQ(client.exitCode(), 1);
  if (!root) QFile::setPermissions(program_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  stop(client);
}

}  // namespace

namespace {

// An install over an older one renews the programs and keeps the site's settings.
TEST_F(InstallE2E, InstallingAgainKeepsTheSettings) {
  const QString ini = program_ + "/versalune.ini";
  QFile f(ini);
  ASSERT_TRUE(f.open(QIODevice::Append));
  f.write("; the site's own\n");
  f.close();
  QFile::remove(program_ + "/Scribewell");
  const Ran r = runFull(VL_CMAKE, {"--install", VL_BUILD_DIR, "--prefix", root_});
  ASSERT_EQ(r.code, 0) << r.out.toStdString();
  EXPECT_TRUE(readText(ini).endsWith("; the site's own\n"));
  EXPECT_TRUE(QFileInfo(program_ + "/Scribewell").isExecutable());
}

}  // namespace
