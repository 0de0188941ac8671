// Both programs started from a menu with a damaged settings file: the member sees the message in a
// box with the client's caption, and the program ends with status 1 once it is closed.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "tests/support/e2e_support.h"

namespace {

using namespace vl::test::e2e;

TEST(SettingsBoxE2E, BothProgramsShowTheMessageAndEndWithStatusOne) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X display (runs under with-xvfb.sh)";
  QTemporaryDir home;
  const QString ini = home.filePath(QStringLiteral("versalune.ini"));
  QFile f(ini);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("[Database]\nDB_Server=127.0.0.1\nDB_MemberNet=127.0.0.\n[Web]\nTypingHost=127.0.0.1:99999\n");
  f.close();
  const QString message = ini + QStringLiteral(": Web/TypingHost: \"127.0.0.1:99999\" has a port outside 1 to 65535");

  for (const char* program : {"Scribewell", "VersaluneUpdater"}) {
    SCOPED_TRACE(program);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VERSALUNE_SETTINGS"), ini);
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QDir(kProgramDir).filePath(QString::fromLatin1(program)), {});
    ASSERT_TRUE(p.waitForStarted());
    QString box;
    (void)QTest::qWaitFor([&] {
      box = run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                            QStringLiteral("--name"), QStringLiteral("^Versalune프로그램$")})
                .section(QLatin1Char('\n'), 0, 0);
      return !box.isEmpty() || p.state() == QProcess::NotRunning;
    }, 20000);
    ASSERT_FALSE(box.isEmpty()) << "no message box; the program ended with " << p.exitCode();
    QDir().mkpath(kArtifacts);
    QProcess::execute(QStringLiteral("import"),
                      {QStringLiteral("-window"), QStringLiteral("root"),
                       QDir(kArtifacts).filePath(QStringLiteral("settings-box-%1.png").arg(QLatin1String(program)))});
    EXPECT_EQ(p.state(), QProcess::Running) << "waits for the member to close the box";
    // Return on the focused box, as the member closes it (tried again while the window manager
    // has not yet given it the focus).
    (void)QTest::qWaitFor([&] {
      run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), box,
                                      QStringLiteral("key"), QStringLiteral("Return")});
      return p.waitForFinished(1000);
    }, 10000);
    ASSERT_EQ(p.state(), QProcess::NotRunning);
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(QString::fromLocal8Bit(p.readAllStandardError()).contains(message));
  }
}

}  // namespace
