#include <gtest/gtest.h>

#include <httplib.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/net/download.h"

using vl::net::Download_File;
using vl::net::DownloadOptions;

namespace {

int listenOnLoopback(int* port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 8) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    ::close(fd);
    return -1;
  }
  *port = ntohs(addr.sin_port);
  return fd;
}

// Answers every connection with fixed bytes, holds it open a while, then closes: the broken
// servers a plain HTTP library will not play.
class RawServer {
 public:
  RawServer(std::string reply, int holdMs) : reply_(std::move(reply)), holdMs_(holdMs) {
    fd_ = listenOnLoopback(&port_);
    thread_ = std::thread([this] { run(); });
  }
  ~RawServer() {
    stop_ = true;
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    thread_.join();
  }
  int port() const { return port_; }

 private:
  void run() {
    while (!stop_) {
      const int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      char buf[4096];
      (void)::recv(c, buf, sizeof buf, 0);
      (void)::send(c, reply_.data(), reply_.size(), MSG_NOSIGNAL);
      for (int waited = 0; waited < holdMs_ && !stop_; waited += 10) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      ::close(c);
    }
  }
  std::string reply_;
  int holdMs_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

const std::string kBody(100000, 'b');

class DownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    server_.Get("/file.bin", [](const httplib::Request&, httplib::Response& r) {
      r.set_content(kBody, "application/octet-stream");
    });
    server_.Get("/pub/Txt/파일 1.bin", [](const httplib::Request&, httplib::Response& r) {
      r.set_content("korean name", "application/octet-stream");
    });
    server_.Get("/empty", [](const httplib::Request&, httplib::Response& r) {
      r.set_content("", "text/plain");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& r) {
      r.status = 404;
      r.set_content("not here", "text/plain");
    });
    server_.Get("/broken", [](const httplib::Request&, httplib::Response& r) {
      r.status = 500;
      r.set_content("oops", "text/plain");
    });
    server_.Get("/moved", [](const httplib::Request&, httplib::Response& r) {
      r.set_redirect("/file.bin");
    });
    server_.Get("/to-file", [](const httplib::Request&, httplib::Response& r) {
      r.set_redirect("file:///etc/hostname");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    target_ = tmp_.path() + QStringLiteral("/target.bin");
    write(target_, "old content");
  }
  void TearDown() override {
    server_.stop();
    thread_.join();
  }
  QString url(const char* path, int port = 0) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port ? port : port_).arg(QString::fromUtf8(path));
  }
  static void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  static QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
  }
  // Only the files the test made: no temporary file is left behind.
  QStringList entries() const { return QDir(tmp_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System); }

  QTemporaryDir tmp_;
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  QString target_;
};

TEST_F(DownloadTest, SuccessReplacesTheTargetWhole) {
  ASSERT_EQ(::chmod(QFile::encodeName(target_).constData(), 0750), 0);
  EXPECT_TRUE(Download_File(url("/file.bin"), target_));
  EXPECT_EQ(read(target_), QByteArray::fromStdString(kBody));
  EXPECT_EQ(entries(), QStringList{QStringLiteral("target.bin")});
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(target_).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0750u);  // the replaced file's mode is kept

  const QString fresh = tmp_.path() + QStringLiteral("/fresh.bin");
  EXPECT_TRUE(Download_File(url("/moved"), fresh));  // http redirects are followed
  EXPECT_EQ(read(fresh), QByteArray::fromStdString(kBody));
  EXPECT_TRUE(Download_File(url("/pub/Txt/파일 1.bin"), fresh));  // sent percent-encoded
  EXPECT_EQ(read(fresh), "korean name");
  EXPECT_TRUE(Download_File(url("/pub/Txt/%ED%8C%8C%EC%9D%BC%201.bin"), fresh));
  EXPECT_EQ(read(fresh), "korean name");
  EXPECT_TRUE(Download_File(url("/empty"), fresh));
  EXPECT_EQ(QFileInfo(fresh).size(), 0);
}

TEST_F(DownloadTest, FailuresLeaveTheTargetUntouched) {
  int closedPort = 0;
  ::close(listenOnLoopback(&closedPort));
  RawServer cut("HTTP/1.1 200 OK\r\nContent-Length: 5000\r\nConnection: close\r\n\r\nonly a little", 0);
  RawServer chunkCut("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"
                     "5\r\nhello\r\n", 0);
  RawServer stall("HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\nstart", 5000);
  RawServer garbage("this is not http\r\n\r\n", 0);
  DownloadOptions quick;
  quick.totalTimeoutSeconds = 1;

  const struct {
    const char* name;
    QString url;
  } cases[] = {
      {"404", url("/missing")},
      {"500", url("/broken")},
      {"refused", url("/file.bin", closedPort)},
      {"cut short", url("/x", cut.port())},
      {"chunked cut short", url("/x", chunkCut.port())},
      {"stalled", url("/x", stall.port())},
      {"not http", url("/x", garbage.port())},
      {"redirect to file:", url("/to-file")},
      {"file: url", QStringLiteral("file:///etc/hostname")},
      {"ftp url", QStringLiteral("ftp://127.0.0.1/x")},
      {"empty url", QString()},
  };
  for (const auto& c : cases) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Download_File(c.url, target_, quick)) << c.name;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4)) << c.name;
    EXPECT_EQ(read(target_), "old content") << c.name;
    EXPECT_EQ(entries(), QStringList{QStringLiteral("target.bin")}) << c.name;
  }
}

TEST_F(DownloadTest, TargetsInTheWayAreRefused) {
  // A symbolic link is refused, whatever it points at.
  const QString link = tmp_.path() + QStringLiteral("/link.bin");
  ASSERT_TRUE(QFile::link(target_, link));
  EXPECT_FALSE(Download_File(url("/file.bin"), link));
  EXPECT_EQ(read(target_), "old content");
  EXPECT_TRUE(QFileInfo(link).isSymLink());

  // A folder where the file belongs, and a missing folder.
  const QString folder = tmp_.path() + QStringLiteral("/folder");
  ASSERT_TRUE(QDir().mkdir(folder));
  EXPECT_FALSE(Download_File(url("/file.bin"), folder));
  EXPECT_TRUE(QFileInfo(folder).isDir());
  EXPECT_FALSE(Download_File(url("/file.bin"), tmp_.path() + QStringLiteral("/no/such/x.bin")));
  EXPECT_EQ(entries(), (QStringList{QStringLiteral("folder"), QStringLiteral("link.bin"),
                                    QStringLiteral("target.bin")}));
}

TEST_F(DownloadTest, AcceptSeesTheWholeFileAndCanRefuseIt) {
  DownloadOptions o;
  QByteArray seen;
  QString seenTarget;
  o.accept = [&](const QString&, const QString& temp, const QString& targetPath) {
    seen = read(temp);
    seenTarget = targetPath;
    return false;
  };
  EXPECT_FALSE(Download_File(url("/file.bin"), target_, o));
  EXPECT_EQ(seen, QByteArray::fromStdString(kBody));
  EXPECT_EQ(seenTarget, QFileInfo(target_).absoluteFilePath());
  EXPECT_EQ(read(target_), "old content");
  EXPECT_EQ(entries(), QStringList{QStringLiteral("target.bin")});
  o.accept = [](const QString&, const QString&, const QString&) { return true; };
  EXPECT_TRUE(Download_File(url("/file.bin"), target_, o));
  EXPECT_EQ(read(target_), QByteArray::fromStdString(kBody));
}

}  // namespace
