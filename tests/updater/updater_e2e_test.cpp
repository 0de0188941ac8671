// The real program under a real display: VersaluneUpdater copied into a program folder of its own
// fetches the newest version, records it and starts the client there again.
#include <gtest/gtest.h>

#include <QProcess>

#include "tests/updater/site_fixture.h"

namespace {

::testing::Environment* const kQtApp = ::testing::AddGlobalTestEnvironment(new site::QtApp);

TEST(UpdaterProgram, FetchesRecordsAndStartsTheClientAgain) {
  site::Site s;
  const QString exe = s.program + "/VersaluneUpdater";
  ASSERT_TRUE(QFile::copy(VL_UPDATER_EXE, exe));
  QString err;
  ASSERT_TRUE(vl::settings::save(s.program + "/versalune.ini", s.settings, &err)) << err.toStdString();
  const QByteArray program = QByteArray("\x7F" "ELF", 4) + QByteArray(300000, 'p');
  s.publish("2.0.0/notes.txt", "notes");
  s.publish("2.0.0/libvl.so", program, "lib/libvl.so");
  s.publish("2.0.0/unsigned.so", program);
  s.setRows({{"2.0.0", "2.0.0/notes.txt;;notes.txt"},
             {"2.0.0", "2.0.0/libvl.so;\\lib;libvl.so"},
             {"2.0.0", "2.0.0/unsigned.so;\\lib;unsigned.so"},
             {"2.0.0", "2.0.0/notes.txt;\\..;escaped.txt"}});

  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("VERSALUNE_SETTINGS");  // the program folder's own file
  env.insert("XDG_CONFIG_HOME", s.config);
  p.setProcessEnvironment(env);
  p.start(exe, {});
  ASSERT_TRUE(p.waitForFinished(30000)) << "the updater did not end";
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

  EXPECT_EQ(s.clientStarts(1, 5000), 1);
  EXPECT_EQ(s.installed("notes.txt"), "notes");
  EXPECT_EQ(s.installed("lib/libvl.so"), program);
  EXPECT_EQ(s.installed("lib/unsigned.so"), "<missing>");
  EXPECT_EQ(site::Site::read(s.tmp.filePath("escaped.txt")), "<missing>");
  EXPECT_EQ(site::Site::reg("Version"), QByteArray("2.0.0\0", 6));
  EXPECT_EQ(site::Site::reg("Location"), QFile::encodeName(s.program) + '\0');
  // Only the two files named by the rows (and their signatures) were asked for.
  QStringList paths;
  for (const auto& r : s.web.requests()) paths << r.path;
  paths.sort();
  EXPECT_EQ(paths, QStringList({"/pub/2.0.0/libvl.so", "/pub/2.0.0/libvl.so.minisig", "/pub/2.0.0/notes.txt",
                                "/pub/2.0.0/unsigned.so", "/pub/2.0.0/unsigned.so.minisig"}));
}

// The client would only fail on the same file: the updater tells the member (a message box, which
// waits here, and standard error) and starts nothing. The box itself is seen under Xvfb in
// settings_box_e2e_test.
TEST(UpdaterProgram, WithoutReadableSettingsTellsTheMemberAndStartsNothing) {
  site::Site s;
  const QString exe = s.program + "/VersaluneUpdater";
  ASSERT_TRUE(QFile::copy(VL_UPDATER_EXE, exe));
  site::Site::write(s.program + "/versalune.ini", "[Database\nProvider=nonsense\n");
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("VERSALUNE_SETTINGS");
  env.insert("XDG_CONFIG_HOME", s.config);
  p.setProcessEnvironment(env);
  p.start(exe, {});
  QByteArray err;
  for (int i = 0; i < 100 && !err.contains("damaged section header"); ++i) {
    p.waitForReadyRead(100);
    err += p.readAllStandardError();
  }
  EXPECT_TRUE(err.contains((s.program + "/versalune.ini: line 1: damaged section header").toUtf8())) << err.toStdString();
  EXPECT_FALSE(p.waitForFinished(1000)) << "the box waits for the member";
  p.kill();
  p.waitForFinished();
  EXPECT_EQ(s.clientStarts(1, 2000), 0);
  EXPECT_TRUE(s.web.requests().empty());
}

}  // namespace
