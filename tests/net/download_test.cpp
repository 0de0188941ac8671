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
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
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
  // The first line of the last request (its method, target and version).
  std::string requestLine() {
    std::lock_guard<std::mutex> lock(mutex_);
    return request_.substr(0, request_.find("\r\n"));
  }

 private:
  void run() {
    while (!stop_) {
      const int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      char buf[4096];
      const ssize_t n = ::recv(c, buf, sizeof buf, 0);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        request_.assign(buf, n > 0 ? size_t(n) : 0);
      }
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
  std::mutex mutex_;
  std::string request_;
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

// A host that sends its headers and then (almost) nothing, and bodies over the cap, end as failed
// well before the total time-out.
TEST_F(DownloadTest, SlowHostsAndOversizedBodiesFail) {
  RawServer silent("HTTP/1.1 200 OK\r\nContent-Length: 50000\r\n\r\n", 8000);
  RawServer chunked("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n" +
                    std::string("1000\r\n") + std::string(4096, 'c') + "\r\n1000\r\n" + std::string(4096, 'c') +
                    "\r\n0\r\n\r\n", 0);
  DownloadOptions slow;
  slow.lowSpeedSeconds = 1;
  DownloadOptions capped;
  capped.maxBytes = 5000;
  const struct {
    const char* name;
    QString url;
    const DownloadOptions& options;
  } cases[] = {
      {"headers, then silence", url("/x", silent.port()), slow},
      {"a length over the cap", url("/file.bin"), capped},
      {"chunks over the cap", url("/x", chunked.port()), capped},
  };
  for (const auto& c : cases) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Download_File(c.url, target_, c.options)) << c.name;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.name;
    EXPECT_EQ(read(target_), "old content") << c.name;
    EXPECT_EQ(entries(), QStringList{QStringLiteral("target.bin")}) << c.name;
  }
  DownloadOptions justEnough;
  justEnough.maxBytes = qint64(kBody.size());
  EXPECT_TRUE(Download_File(url("/file.bin"), target_, justEnough));
  EXPECT_EQ(DownloadOptions().lowSpeedBytesPerSecond, 1024);
  EXPECT_EQ(DownloadOptions().lowSpeedSeconds, 30);
}

// Nothing is decoded or resolved on the way out; only what cannot stand in a request line is
// encoded.
TEST_F(DownloadTest, ThePathGoesOutAsWritten) {
  RawServer raw("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n", 0);
  const QString base = QStringLiteral("http://127.0.0.1:%1").arg(raw.port());
  const struct {
    QString path;
    const char* sent;
  } cases[] = {
      {"/pub/../../etc/passwd", "/pub/../../etc/passwd"},
      {"/pub/./a/%41%2e%2E/b", "/pub/./a/%41%2e%2E/b"},
      {QString::fromUtf8("/pub/Txt/파일 1.bin"), "/pub/Txt/%ED%8C%8C%EC%9D%BC%201.bin"},
      {"/pub/a\\b\"c", "/pub/a%5Cb%22c"},
      {"/pub/a;b", "/pub/a;b"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(Download_File(base + c.path, target_));
    EXPECT_EQ(raw.requestLine(), std::string("GET ") + c.sent + " HTTP/1.1") << c.path.toStdString();
  }
}

// A killed run's temporary file is named for its process, so a later run can tell it from one in use.
TEST_F(DownloadTest, LeftoversOfEndedProcessesAreRemoved) {
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ASSERT_GT(ended, 0);
  ::waitpid(ended, nullptr, 0);
  const QByteArray dead = QByteArray::number(qint64(ended)), alive = QByteArray::number(qint64(::getppid()));
  ASSERT_TRUE(QDir(tmp_.path()).mkpath("sub/deeper"));
  const QStringList leftovers = {".target.bin.part-" + dead + "-Ab12Cd", "sub/.Scribewell.part-" + dead + "-xxxxxx",
                                 "sub/deeper/.a.part-b.part-" + dead + "-zzzzzz"};
  const QStringList kept = {".target.bin.part-" + alive + "-Ab12Cd",  // its owner still runs
                            ".target.bin.part-" + QByteArray::number(qint64(::getpid())) + "-Ab12Cd",
                            "target.bin.part-" + dead + "-Ab12Cd", ".x.part-" + dead + "-Ab12C",
                            ".x.part-" + dead + "x-Ab12Cd", ".x.part--Ab12Cd", "sub/notes.txt"};
  for (const QString& f : leftovers + kept) write(tmp_.filePath(f), "x");
  ASSERT_TRUE(QFile::link(tmp_.filePath("sub"), tmp_.filePath("sub/deeper/loop")));
  EXPECT_EQ(vl::net::removeLeftoverDownloads(tmp_.path()), leftovers.size());
  for (const QString& f : leftovers) EXPECT_FALSE(QFileInfo::exists(tmp_.filePath(f))) << f.toStdString();
  for (const QString& f : kept) EXPECT_TRUE(QFileInfo::exists(tmp_.filePath(f))) << f.toStdString();
  EXPECT_EQ(vl::net::removeLeftoverDownloads(tmp_.filePath("missing")), 0);
}

}  // namespace
