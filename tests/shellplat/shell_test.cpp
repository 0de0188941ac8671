/*
 * Starts programs and browser commands through the shell module, with small scripts in a temporary
 * folder standing for the real programs. The recorder script writes its arguments and working
 * folder to a marker file, and the tests read that file to learn what the new process was given.
 * The process runs on its own, so waitForMarker polls for the file. A test that starts the
 * recorder twice removes the marker in between, or the second wait would read the first run's
 * lines.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include "platform/shell/shell.h"

using namespace vl::shell;

namespace {

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    marker_ = tmp_.path() + QStringLiteral("/marker");
    // Records its arguments one a line, then its working folder.
    recorder_ = tmp_.path() + QStringLiteral("/Recorder");
    // The script collects its lines in a side file and renames that to the marker at the end. The
    // poll looks for the marker's existence alone, so without the rename it could read a
    // half-written list.
    writeScript(recorder_, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.tmp\"\n"
                           "pwd >> \"$0.tmp\"\nmv \"$0.tmp\" \"" + marker_.toUtf8() + "\"\n");
  }
  static void writeScript(const QString& path, const QByteArray& body, bool executable = true) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(body);
    f.close();
    f.setPermissions(executable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                : QFile::ReadOwner | QFile::WriteOwner);
  }
  // The recorder's lines, once it has run.
  QStringList waitForMarker() {
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(marker_) && t.elapsed() < 5000) QThread::msleep(10);
    QFile f(marker_);
    if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("<did not run>")};
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    // The text ends with a newline, so the split leaves an empty last piece: "a\nb\n" gives three
    // pieces, of which two are lines.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
  }
  QTemporaryDir tmp_;
  QString marker_, recorder_;
};

TEST_F(ShellTest, StartsAProgramOfTheProgramFolder) {
  ASSERT_TRUE(startProgram(tmp_.path(), QStringLiteral("Recorder.exe")));
  // Started without arguments, the recorder writes its working folder alone; the one line shows
  // that the program runs in the program folder.
  EXPECT_EQ(waitForMarker(), QStringList{QDir(tmp_.path()).canonicalPath()});
  QFile::remove(marker_);
  EXPECT_TRUE(startProgram(tmp_.path(), QStringLiteral("Recorder")));
  EXPECT_EQ(waitForMarker().size(), 1);
}

TEST_F(ShellTest, RefusesWhatIsNotAProgramOfTheFolder) {
  writeScript(tmp_.path() + QStringLiteral("/Plain"), "#!/bin/sh\ntouch \"$0.ran\"\n", false);
  ASSERT_TRUE(QDir().mkdir(tmp_.path() + QStringLiteral("/sub")));
  // "../Recorder" leads to a real executable one level up, so it is the path in the name that gets
  // it refused.
  for (const QString& name : {QStringLiteral("Missing.exe"), QStringLiteral("Plain"), QString(),
                              QStringLiteral(".exe"), QStringLiteral("sub"), QStringLiteral("../Recorder"),
                              QStringLiteral("sub/../Recorder"), QStringLiteral("..")}) {
    EXPECT_FALSE(startProgram(tmp_.path() + QStringLiteral("/sub"), name)) << name.toStdString();
  }
  EXPECT_FALSE(startProgram(QString(), QStringLiteral("Recorder")));
  // Gives a process started by mistake time to leave its file before the checks look for it.
  QThread::msleep(100);
  EXPECT_FALSE(QFile::exists(marker_));
  EXPECT_FALSE(QFile::exists(tmp_.path() + QStringLiteral("/Plain.ran")));
}

TEST_F(ShellTest, TheUrlIsOneArgumentAndNoShellRuns) {
  const QString trap = tmp_.path() + QStringLiteral("/trap");
  // All three %1 become the trap's path; a shell would run at least one of the touch commands.
  const QString url = QStringLiteral("http://127.0.0.1/a b.asp?id=x&n=1;touch %1 `touch %1` $(touch %1) '\"")
                          .arg(trap);
  ASSERT_TRUE(openUrlInBrowser(url, recorder_));
  QStringList lines = waitForMarker();
  // One line for the address, spaces and quotes included, and one for the working folder.
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0], url);
  QFile::remove(marker_);

  // The command's own arguments come first, quoted as on a command line.
  ASSERT_TRUE(openUrlInBrowser(QStringLiteral("http://127.0.0.1/"),
                               QStringLiteral("\"%1\" --new-window \"two words\"").arg(recorder_)));
  lines = waitForMarker();
  // Three arguments and the working folder; "two words" would make it five if the quotes were
  // ignored.
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines.mid(0, 3), (QStringList{QStringLiteral("--new-window"), QStringLiteral("two words"),
                                          QStringLiteral("http://127.0.0.1/")}));
  EXPECT_FALSE(QFile::exists(trap));
}

TEST_F(ShellTest, RefusedBrowserCalls) {
  EXPECT_FALSE(openUrlInBrowser(QString(), recorder_));
  // The recorder would start, but a browser would read this text as an option and not as an
  // address.
  EXPECT_FALSE(openUrlInBrowser(QStringLiteral("--help"), recorder_));
  EXPECT_FALSE(openUrlInBrowser(QStringLiteral("http://127.0.0.1/"), tmp_.path() + QStringLiteral("/none")));
  QThread::msleep(100);
  EXPECT_FALSE(QFile::exists(marker_));
}

}  // namespace
