// The stand-in web host: pages, /pub/ files, the exact record of every request, the request log and
// the executable ending by itself.
#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/file.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "webhost/webhost.h"

using namespace vl::webhost;

namespace {

// Sends raw bytes to 127.0.0.1:port and returns everything the server answers until it closes.
QByteArray rawExchange(int port, const QByteArray& request) {
  // The request has to ask for "Connection: close", because the reading below goes on until the
  // server ends the connection.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  QByteArray answer;
  // A failed connect leaves the answer empty, which status() then reads as 0, so the caller's
  // check fails instead of hanging.
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
    ::send(fd, request.constData(), static_cast<size_t>(request.size()), 0);
    char buf[4096];
    // recv gives 0 on an orderly close and -1 on an error, and both end the loop. Appending by
    // count keeps NUL bytes of a binary file.
    for (ssize_t n; (n = ::recv(fd, buf, sizeof buf, 0)) > 0;) answer.append(buf, n);
  }
  ::close(fd);
  return answer;
}

QByteArray get(int port, const QByteArray& target) {
  // The target goes out exactly as given. A full HTTP client might tidy "/pub/../secret.txt"
  // before sending it, and the host's own handling would go untested.
  return rawExchange(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
}

// "HTTP/1.1 " is 9 characters long, so the three after it are the code: "HTTP/1.1 200 OK" gives
// 200.
int status(const QByteArray& answer) { return answer.mid(9, 3).toInt(); }
// Cuts at the first empty line, so a body may hold empty lines of its own.
QByteArray body(const QByteArray& answer) { return answer.mid(answer.indexOf("\r\n\r\n") + 4); }

// Runs a host inside the test process for each test, with a pub folder, a request log and a file
// just outside the pub folder. Tests send raw requests to host_.port() and then compare the
// answers with what host_.requests() recorded.
class WebHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    pub_ = tmp_.filePath(QStringLiteral("pub"));
    QDir().mkpath(pub_ + QStringLiteral("/1.2.0"));
    QFile f(pub_ + QStringLiteral("/1.2.0/notes.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The length is passed because the first byte is a NUL, where a plain C string would end.
    f.write(QByteArray("\x00\x01\xff binary-safe\r\n", 16));
    f.close();
    // Lies beside the pub folder, one level up, as the goal of the ".." requests in the /pub/
    // test.
    QFile secret(tmp_.filePath(QStringLiteral("secret.txt")));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("secret");
    secret.close();
    Options o;
    o.pubFolder = pub_;
    o.logFile = tmp_.filePath(QStringLiteral("requests.log"));
    QString err;
    ASSERT_TRUE(host_.start(o, &err)) << err.toStdString();
    ASSERT_GT(host_.port(), 0);
  }
  // Declared before host_ and therefore destroyed after it, so the folder outlives the host that
  // serves from it and logs into it.
  QTemporaryDir tmp_;
  QString pub_;
  WebHost host_;
};

TEST_F(WebHostTest, RecordsTheLoginPostExactly) {
  // A body with bytes that are no UTF-8 (code page 949) and a raw quote and percent sign.
  const QByteArray bodyBytes = QByteArray("id=") + QByteArray("\xb5\xa5\xb8\xf0") + "&pwd=a'b%26c";
  // Content-Length counts bytes: 3 for "id=", 4 for the ID and 12 for the rest make 19.
  const QByteArray request = "POST /mem/login_check.asp HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                             "Content-Type: application/x-www-form-urlencoded\r\nX-Check: one two\r\n"
                             "Content-Length: " + QByteArray::number(bodyBytes.size()) +
                             "\r\nConnection: close\r\n\r\n" + bodyBytes;
  const QByteArray answer = rawExchange(host_.port(), request);
  EXPECT_EQ(status(answer), 200);
  EXPECT_TRUE(body(answer).contains("로그인되었습니다"));
  EXPECT_TRUE(body(answer).contains("데모님, 환영합니다"));  // the ID sent in code page 949
  EXPECT_FALSE(body(answer).contains("a'b"));              // the password is never shown

  const auto reqs = host_.requests();
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0].method, QStringLiteral("POST"));
  EXPECT_EQ(reqs[0].path, QStringLiteral("/mem/login_check.asp"));
  EXPECT_EQ(reqs[0].query, QString());
  EXPECT_EQ(reqs[0].body, bodyBytes);
  // Header names are looked up without regard to case, and the values come back as sent.
  EXPECT_EQ(reqs[0].header("content-type"), QByteArray("application/x-www-form-urlencoded"));
  EXPECT_EQ(reqs[0].header("X-CHECK"), QByteArray("one two"));
  EXPECT_EQ(reqs[0].header("Content-Length"), QByteArray::number(bodyBytes.size()));
  EXPECT_TRUE(reqs[0].header("REMOTE_ADDR").isEmpty());  // only what the client sent

  // The log holds the same, one JSON line per request, the body in base64; only its owner may read it.
  QFile log(tmp_.filePath(QStringLiteral("requests.log")));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = log.readAll().split('\n');
  ASSERT_EQ(lines.size(), 2);  // one line and the final newline
  const QJsonObject o = QJsonDocument::fromJson(lines[0]).object();
  EXPECT_EQ(o["method"].toString(), QStringLiteral("POST"));
  // The body bytes are not valid UTF-8, so a JSON string could not hold them as they are; base64
  // brings them back unchanged.
  EXPECT_EQ(QByteArray::fromBase64(o["body"].toString().toLatin1()), bodyBytes);
  EXPECT_EQ(log.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
}

TEST_F(WebHostTest, PagesForEveryPathWithPathAndQueryAsSent) {
  struct Case { const char* target; const char* path; const char* query; const char* shows; };
  // The last case separates record from page: the query is kept as "x=%3Cb%3E", while the page
  // decodes the value and shows it escaped as "&lt;b&gt;".
  const Case cases[] = {
      {"/default_vln.asp?C_V=1", "/default_vln.asp", "C_V=1", "Versalune 성경 쓰기"},
      {"/main.asp", "/main.asp", "", "성경 쓰기 메인"},
      {"/nuv/honor_list.asp?rcnt=0&g=hrv", "/nuv/honor_list.asp", "rcnt=0&g=hrv", "명예의 전당"},
      {"/board/board_list.asp?b=err&l=&k=hrv&i=", "/board/board_list.asp", "b=err&l=&k=hrv&i=", "오류 신고"},
      {"/any/other/page.asp?x=%3Cb%3E", "/any/other/page.asp", "x=%3Cb%3E", "&lt;b&gt;"},
  };
  for (const Case& c : cases) {
    // The host keeps its records between requests, so without clearing, the second case would find
    // two.
    host_.clearRequests();
    const QByteArray answer = get(host_.port(), c.target);
    EXPECT_EQ(status(answer), 200) << c.target;
    EXPECT_TRUE(answer.contains("text/html; charset=utf-8")) << c.target;
    EXPECT_TRUE(body(answer).contains(c.shows)) << c.target;
    EXPECT_FALSE(body(answer).contains("<b>")) << c.target;  // values shown escaped
    const auto reqs = host_.requests();
    ASSERT_EQ(reqs.size(), 1u) << c.target;
    EXPECT_EQ(reqs[0].method, QStringLiteral("GET"));
    EXPECT_EQ(reqs[0].path, QLatin1String(c.path));
    EXPECT_EQ(reqs[0].query, QLatin1String(c.query));
  }
}

TEST_F(WebHostTest, PubFilesAndNothingOutsideThePubFolder) {
  const QByteArray ok = get(host_.port(), "/pub/1.2.0/notes.txt");
  EXPECT_EQ(status(ok), 200);
  EXPECT_EQ(body(ok), QByteArray("\x00\x01\xff binary-safe\r\n", 16));
  // The ".." comes plain, as %2e%2e and with %2f for the slash. Decoded,
  // "/pub/1.2.0/..%2f..%2fsecret.txt" climbs from 1.2.0 to pub and on to the folder holding
  // secret.txt. A folder itself also answers 404 instead of a listing.
  for (const char* target : {"/pub/1.2.0/missing.txt", "/pub/../secret.txt", "/pub/%2e%2e/secret.txt",
                             "/pub/1.2.0/..%2f..%2fsecret.txt", "/pub/", "/pub/1.2.0"}) {
    const QByteArray answer = get(host_.port(), target);
    EXPECT_EQ(status(answer), 404) << target;
    // Some targets contain the word "secret" themselves, so this also requires that the 404 answer
    // does not repeat the path.
    EXPECT_FALSE(answer.contains("secret")) << target;
  }
}

TEST(WebHostStart, PortInUseIsReported) {
  WebHost first, second;
  QString err;
  ASSERT_TRUE(first.start({}, &err)) << err.toStdString();
  Options o;
  // The first host still holds this port, and the message must name it.
  o.port = first.port();
  EXPECT_FALSE(second.start(o, &err));
  EXPECT_TRUE(err.contains(QString::number(first.port()))) << err.toStdString();
  Options badLog;
  // A log that cannot be opened makes the start fail, rather than letting the host run without its
  // record.
  badLog.logFile = QStringLiteral("/nonexistent-folder/requests.log");
  EXPECT_FALSE(second.start(badLog, &err));
  EXPECT_TRUE(err.contains(QStringLiteral("requests.log")));
}

// A free port for the executable: bind one, note it, let it go.
int freePort() {
  WebHost probe;
  QString err;
  probe.start({}, &err);
  const int port = probe.port();
  // The port has to be released before it is returned, since the executable binds it itself.
  probe.stop();
  return port;
}

// Holds a shared lock on the file, as run.sh does for the programs, until released. The
// descriptor is inherited by the processes started meanwhile, the host among them, which must not
// keep the lock through it.
struct LockHolder {
  explicit LockHolder(const QString& file)
      : fd(::open(QFile::encodeName(file).constData(), O_RDWR | O_CREAT, 0600)) {
    // held stays false if either the open or the lock fails, and the test stops on that before it
    // starts a host.
    held = fd >= 0 && ::flock(fd, LOCK_SH) == 0;
  }
  ~LockHolder() { release(); }
  void release() {
    // An flock lock belongs to the open file, which inherited descriptors share. Closing ours
    // frees the lock only if no other process still has a copy, so a host that kept its copy would
    // hold alive the very lock it watches.
    if (fd >= 0) ::close(fd);
    // Makes the destructor's call do nothing after an explicit release, so a descriptor number
    // reused meanwhile is not closed.
    fd = -1;
  }
  int fd;
  bool held = false;
};

TEST(WebHostProgram, EndsByItselfOnceTheProgramsItFollowsHaveEnded) {
  QTemporaryDir tmp;
  const QString lock = tmp.filePath(QStringLiteral("running.lock"));
  // Something named as the client, but not started for this host: it must keep nothing alive.
  const QString namesake = tmp.filePath(QStringLiteral("Scribewell"));
  ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), namesake));
  QProcess other;
  other.start(namesake, {QStringLiteral("60")});
  ASSERT_TRUE(other.waitForStarted());

  // The same life is run through twice, first following a process id and then a lock file, with
  // the namesake running throughout.
  for (const bool byLock : {false, true}) {
    SCOPED_TRACE(byLock ? "lock file" : "process id");
    QProcess followed;
    std::unique_ptr<LockHolder> holder;
    QStringList watchArgs{QStringLiteral("--watch")};
    if (byLock) {
      holder = std::make_unique<LockHolder>(lock);
      ASSERT_TRUE(holder->held);
      EXPECT_TRUE(lockHeld(lock));
      watchArgs << QStringLiteral("--watch-lock") << lock;
    } else {
      followed.start(QStringLiteral("/bin/sleep"), {QStringLiteral("60")});
      ASSERT_TRUE(followed.waitForStarted());
      EXPECT_TRUE(anyRunning({followed.processId()}));
      watchArgs << QStringLiteral("--watch-pid") << QString::number(followed.processId());
    }
    const int port = freePort();
    const QString log = tmp.filePath(QStringLiteral("web.log"));
    QProcess host;
    // Grace 0 and poll 1 keep the host's reaction well within the 10 seconds allowed for its end.
    host.start(QStringLiteral(VL_WEBHOST_EXE),
               QStringList{QStringLiteral("--port"), QString::number(port), QStringLiteral("--log"), log,
                           QStringLiteral("--grace"), QStringLiteral("0"), QStringLiteral("--poll"),
                           QStringLiteral("1")} + watchArgs);
    ASSERT_TRUE(host.waitForStarted());
    // The host's first output is taken as the sign that it listens; a request sent earlier could
    // be refused.
    ASSERT_TRUE(host.waitForReadyRead(5000)) << host.readAllStandardError().toStdString();
    const QByteArray answer = get(port, "/default_vln.asp?C_V=1");
    EXPECT_EQ(status(answer), 200);
    EXPECT_TRUE(answer.contains("\r\nServer: versalune-webhost\r\n")) << answer.left(300).toStdString();
    // Still serving while the followed program runs.
    EXPECT_FALSE(host.waitForFinished(3000));
    if (byLock) {
      holder->release();
      EXPECT_FALSE(lockHeld(lock));
    } else {
      followed.kill();
      // Waiting also reaps the child; until then a killed process keeps its entry in the process
      // table.
      followed.waitForFinished();
      EXPECT_FALSE(anyRunning({followed.processId()}));
    }
    EXPECT_TRUE(host.waitForFinished(10000)) << "the namesake still runs, the followed program does not";
    EXPECT_EQ(host.exitCode(), 0);
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("\"path\":\"/default_vln.asp\",\"query\":\"C_V=1\""));
    // Both rounds use the same log name, so a line left from the first could satisfy the check in
    // the second.
    QFile::remove(log);
  }
  // A lock file that does not exist counts as not held, and an empty list of processes as none
  // running.
  EXPECT_FALSE(lockHeld(tmp.filePath(QStringLiteral("no-such.lock"))));
  EXPECT_FALSE(anyRunning({}));
  other.kill();
  other.waitForFinished();
}

// With --watch but neither a process nor a lock named, the program exits with code 2 and names the
// two options on stderr, instead of serving with no condition for its end.
TEST(WebHostProgram, WatchWithNothingToFollowIsRefused) {
  QProcess host;
  host.start(QStringLiteral(VL_WEBHOST_EXE), {QStringLiteral("--port"), QString::number(freePort()),
                                              QStringLiteral("--watch")});
  ASSERT_TRUE(host.waitForFinished(10000));
  EXPECT_EQ(host.exitCode(), 2);
  EXPECT_TRUE(host.readAllStandardError().contains("--watch-pid or --watch-lock"));
}

// A socket connected to the host, or -1; reads give up after the time-out.
int connectTo(int port, int recvTimeoutSeconds) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // With this set, a silent server makes recv return -1, while a connection closed by the server
  // gives 0. The idle check at the end of the next test relies on that difference.
  timeval tv{recvTimeoutSeconds, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

TEST_F(WebHostTest, KeepsAnsweringWhileManyClientsAreIdleOrSlow) {
  // 64 idle and 64 slow clients make 128 open connections, none of which completes a request.
  constexpr int kClients = 64;
  std::vector<int> idle, slow;
  for (int i = 0; i < kClients; ++i) {
    idle.push_back(connectTo(host_.port(), 15));
    slow.push_back(connectTo(host_.port(), 15));
    ASSERT_GE(idle.back(), 0);
    ASSERT_GE(slow.back(), 0);
    ::send(slow.back(), "GET /slow HTTP/1.1\r\n", 20, MSG_NOSIGNAL);
  }
  // The slow ones send one more header line every second and never end their request.
  std::atomic<bool> done{false};
  std::thread dribble([&] {
    while (!done) {
      // MSG_NOSIGNAL matters because the host may have closed a slow connection already; without
      // it the send could raise SIGPIPE and end the whole test program.
      for (const int fd : slow) ::send(fd, "X-Slow: 1\r\n", 11, MSG_NOSIGNAL);
      // The second is slept in ten steps of 100 ms, so the thread notices done soon and join()
      // does not wait long.
      for (int i = 0; i < 10 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
  // Leaves time for the dribbling thread to start and send its second round, about a second after
  // the first, before normal requests are tried.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));

  // Normal requests are answered all the while; the client gives up after 5 s of silence.
  for (int round = 0; round < 3; ++round) {
    const int fd = connectTo(host_.port(), 5);
    ASSERT_GE(fd, 0);
    const QByteArray req = "GET /default_vln.asp HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    ::send(fd, req.constData(), static_cast<size_t>(req.size()), MSG_NOSIGNAL);
    QByteArray answer;
    char buf[4096];
    for (ssize_t n; (n = ::recv(fd, buf, sizeof buf, 0)) > 0;) answer.append(buf, n);
    ::close(fd);
    // If the waiting clients had used up the host, recv would time out with nothing read and the
    // status would be 0.
    EXPECT_EQ(status(answer), 200) << "round " << round;
  }

  // A client that never sends a request is let go after the idle time-out.
  char c;
  EXPECT_EQ(::recv(idle.front(), &c, 1, 0), 0) << "closed by the host, not our own read time-out";
  // The thread has to be stopped and joined before the sockets are closed, or it would send to
  // closed descriptors, or to others that had taken over their numbers.
  done = true;
  dribble.join();
  for (const int fd : idle) ::close(fd);
  for (const int fd : slow) ::close(fd);
}

}  // namespace
