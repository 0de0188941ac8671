// The real program under a real display: VersaluneUpdater copied into a program folder of its own
// fetches the newest version, records it and starts the client there again.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QProcess>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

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

// Answers every request with the headers and the first bytes of a long body, then nothing more.
class StallingHost {
 public:
  StallingHost() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    EXPECT_EQ(::listen(fd_, 8), 0);
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] {
      std::vector<int> held;
      for (;;) {
        const int c = ::accept(fd_, nullptr, nullptr);
        if (c < 0) break;
        char buf[4096];
        (void)::recv(c, buf, sizeof buf, 0);
        const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n" + std::string(4000, 'x');
        (void)::send(c, head.data(), head.size(), MSG_NOSIGNAL);
        held.push_back(c);
      }
      for (const int c : held) ::close(c);
    });
  }
  ~StallingHost() {
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    thread_.join();
  }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
  std::thread thread_;
};

QStringList partFiles(const QString& folder) {
  QStringList out;
  QDirIterator it(folder, {".*.part-*"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) out << QDir(folder).relativeFilePath(it.next());
  return out;
}

// kill -9 in the middle of a download leaves its temporary file; the next run removes it and
// brings the removed client back.
TEST(UpdaterProgram, TheNextRunClearsWhatAKilledRunLeft) {
  site::Site s;
  const QString exe = s.program + "/VersaluneUpdater";
  ASSERT_TRUE(QFile::copy(VL_UPDATER_EXE, exe));
  ASSERT_TRUE(QFile::remove(s.program + "/Scribewell"));
  s.publish("2.0.0/Scribewell", site::kClientStub, "Scribewell", "2.0.0");
  s.setRows({{"2.0.0", "2.0.0/Scribewell;;Scribewell"}});
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("VERSALUNE_SETTINGS");
  env.insert("XDG_CONFIG_HOME", s.config);

  StallingHost stalling;
  vl::settings::Settings slow = s.settings;
  slow.web.typing = QStringLiteral("127.0.0.1:%1").arg(stalling.port());
  QString err;
  ASSERT_TRUE(vl::settings::save(s.program + "/versalune.ini", slow, &err)) << err.toStdString();
  QProcess first;
  first.setProcessEnvironment(env);
  first.start(exe, {});
  ASSERT_TRUE(first.waitForStarted(10000));
  QStringList left;
  for (int i = 0; i < 300 && left.isEmpty(); ++i) {
    QThread::msleep(50);
    left = partFiles(s.program);
  }
  const qint64 pid = first.processId();
  ::kill(pid_t(pid), SIGKILL);
  first.waitForFinished(10000);
  ASSERT_EQ(left.size(), 1);
  EXPECT_TRUE(left.first().startsWith(QStringLiteral(".Scribewell.part-%1-").arg(pid)))
      << left.first().toStdString();
  EXPECT_EQ(partFiles(s.program), left);

  // The killed run recorded 2.0.0 before its first file: the publisher's next version repairs it.
  s.publish("2.0.1/Scribewell", site::kClientStub, "Scribewell", "2.0.1");
  s.setRows({{"2.0.1", "2.0.1/Scribewell;;Scribewell"}});
  ASSERT_TRUE(vl::settings::save(s.program + "/versalune.ini", s.settings, &err)) << err.toStdString();
  QProcess second;
  second.setProcessEnvironment(env);
  second.start(exe, {});
  ASSERT_TRUE(second.waitForFinished(30000)) << "the updater did not end";
  EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
  EXPECT_TRUE(partFiles(s.program).isEmpty());
  EXPECT_EQ(s.installed("Scribewell"), site::kClientStub);
  EXPECT_EQ(s.clientStarts(1, 5000), 1);
}

}  // namespace
