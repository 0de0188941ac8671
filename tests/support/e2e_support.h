// The built programs in a real X session (Xvfb with openbox): a copy of the program folder, the
// client's environment and settings, xdotool, the client's test dump and screenshots kept under
// VL_ARTIFACTS_DIR.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <string>

#include "tests/support/servers_fixture.h"

namespace vl::test::e2e {

// One QCoreApplication, named as the test program, for tests that wait on Qt's events and timers.
class CoreAppEnvironment : public ::testing::Environment {
 public:
  explicit CoreAppEnvironment(const char* name) : name_(name) {}
  void SetUp() override {
    static int argc = 1;
    static char* argv[] = {name_.data(), nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
  }

 private:
  std::string name_;
};

inline const QString kProgramDir = QStringLiteral(VL_PROGRAM_DIR);
inline const QString kArtifacts = QStringLiteral(VL_ARTIFACTS_DIR);
inline const QString kStartupTitle = QStringLiteral("Versalune - versalune.local -");
inline const QString kMainTitle = QString::fromUtf8("Versalune 프로그램 - versalune.local -");

// Runs a helper program to its end; what it wrote, trimmed.
inline QString run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The X window of ours whose title starts so, or empty.
inline QString findWindow(const QString& titlePrefix, int timeoutMs) {
  QString id;
  (void)QTest::qWaitFor([&] {
    id = run("xdotool", {"search", "--onlyvisible", "--name", "^" + QRegularExpression::escape(titlePrefix)})
             .section('\n', 0, 0);
    return !id.isEmpty();
  }, timeoutMs);
  return id;
}

// A click on the start image's middle (354 + 224 / 2, 96 + 128 / 2) in the start-up window.
inline void clickStartImage(const QString& startupWindow) {
  run("xdotool", {"mousemove", "--window", startupWindow, "466", "160", "click", "1"});
}

// A click on the middle of a place "x,y,width,height" (a control's in the dump) in that window.
inline void clickMiddle(const QString& window, const QString& geom) {
  const QStringList g = geom.split(',');
  ASSERT_EQ(g.size(), 4) << geom.toStdString();
  const int x = g[0].toInt() + g[2].toInt() / 2, y = g[1].toInt() + g[3].toInt() / 2;
  run("xdotool", {"mousemove", "--window", window, QString::number(x), QString::number(y), "click", "1"});
}

// Text typed with real key events into that window's focused box.
inline void typeText(const QString& window, const QString& text) {
  run("xdotool", {"windowfocus", "--sync", window});
  run("xdotool", {"type", "--delay", "40", text});
}

inline void screenshot(const QString& name) {
  QDir().mkpath(kArtifacts);
  const QString file = QDir(kArtifacts).filePath(name);
  QFile::remove(file);
  QProcess::execute("import", {"-window", "root", file});
  EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
}

// A window's test dump: key -> values in order.
using Dump = std::map<QString, QStringList>;
inline Dump readDump(const QString& path) {
  Dump d;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return d;
  for (const QString& line : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts))
    d[line.section('=', 0, 0)] << line.section('=', 1);
  return d;
}

// Copies the program folder without what a run leaves in it.
inline bool copyProgramFolder(const QString& to) {
  const QStringList skip = {"servers", "Txt", "usr.vln", "webhost.log", "versalune.ini"};
  QDirIterator it(kProgramDir, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString from = it.next();
    const QString rel = QDir(kProgramDir).relativeFilePath(from);
    if (skip.contains(rel.section('/', 0, 0)) || rel.endsWith(".ini")) continue;
    const QString target = QDir(to).filePath(rel);
    if (it.fileInfo().isDir()) QDir().mkpath(target);
    else if (!QFile::copy(from, target)) return false;
  }
  return true;
}

// The client's settings: the stand-ins under root and every web host at the one on that port.
inline vl::settings::Settings clientSettings(const QString& root, int webPort) {
  vl::settings::Settings s = standInSettings(root);
  s.domain = "versalune.local";
  const QString host = QString("127.0.0.1:%1").arg(webPort);
  s.web.typing = s.web.main = s.web.member = s.web.org = host;
  s.web.pub = QStringList(5, host);
  s.web.sister = QStringList(3, host);
  return s;
}

// The client's environment with its home, configuration and runtime folders in home.
inline QProcessEnvironment clientEnvironment(const QString& home) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  const QString runtime = QDir(home).filePath("run");
  env.insert("HOME", home);
  env.insert("XDG_CONFIG_HOME", QDir(home).filePath("config"));
  env.insert("XDG_RUNTIME_DIR", runtime);
  QDir().mkpath(runtime);
  QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return env;
}

inline void stop(QProcess& p) {
  if (p.state() == QProcess::NotRunning) return;
  p.kill();
  p.waitForFinished(5000);
}

}  // namespace vl::test::e2e
