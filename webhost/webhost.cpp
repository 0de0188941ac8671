/*
 * Runs an HTTP server on a background thread, records what arrives and answers from a folder or
 * from built pages. WebHost::start binds the port on the caller's thread, then starts the accept
 * loop; httplib's workers call Impl::handle, which records the request before choosing an answer.
 * The request list, its count and the log writes share one mutex, and waitForRequests sleeps on
 * the condition variable that record signals. The free functions at the end ask the kernel about
 * locks, descriptors and processes and need no server.
 */
#include "webhost/webhost.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// Room in the listen queue for many clients that connect at once.
#define CPPHTTPLIB_LISTEN_BACKLOG 128
#include <httplib.h>

#include "webhost/pages.h"

namespace vl::webhost {

QByteArray Request::header(const QByteArray& name) const {
  for (const auto& h : headers)
    if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
  return {};
}

QByteArray toJsonLine(const Request& r) {
  // An array of pairs keeps repeated header names, which an object would merge. Latin-1 maps each
  // byte to one character, so every byte value survives.
  QJsonArray headers;
  for (const auto& h : r.headers)
    headers.append(QJsonArray{QString::fromLatin1(h.first), QString::fromLatin1(h.second)});
  // The body may hold any bytes, which a JSON string cannot carry directly, hence base64.
  const QJsonObject o{{"method", r.method},
                      {"path", r.path},
                      {"query", r.query},
                      {"headers", headers},
                      {"body", QString::fromLatin1(r.body.toBase64())}};
  // Compact output has no line breaks and those inside values are escaped, so the added newline is
  // the only one in the record.
  return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
}

namespace {

// Each open connection holds a worker while it is read or kept alive, so a slow or idle client
// costs one worker: the pool leaves room for many of them and the time-outs give workers back.
constexpr std::size_t kWorkers = 160;
constexpr time_t kReadTimeoutSeconds = 3;
constexpr time_t kWriteTimeoutSeconds = 5;
constexpr time_t kKeepAliveSeconds = 2;

// Entries httplib adds to the header list that no client sent.
bool isConnectionInfo(const std::string& name) {
  return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT";
}

const char* contentType(const QString& file) {
  // Only the last suffix counts, in lower case: "Logo.PNG" gives "png".
  const QString ext = QFileInfo(file).suffix().toLower();
  if (ext == QLatin1String("txt")) return "text/plain; charset=utf-8";
  if (ext == QLatin1String("html") || ext == QLatin1String("htm")) return "text/html; charset=utf-8";
  if (ext == QLatin1String("png")) return "image/png";
  if (ext == QLatin1String("wav")) return "audio/wav";
  return "application/octet-stream";
}

}  // namespace

struct WebHost::Impl {
  httplib::Server server;
  std::thread thread;
  Options options;
  int port = 0;
  int logFd = -1;
  mutable std::mutex mutex;
  mutable std::condition_variable arrived;
  std::vector<Request> requests;
  // Kept apart from the list so that waiting also works when keepRequests is false and the list
  // stays empty.
  std::size_t count = 0;

  void record(const httplib::Request& req) {
    Request r;
    r.method = QString::fromStdString(req.method);
    // The target is the undecoded form; httplib has already decoded req.path. "/a%20b?x=1" gives
    // path "/a%20b" and query "x=1"; without a "?" the position is npos and substr takes the whole
    // target.
    const std::string& target = req.target;
    const auto q = target.find('?');
    r.path = QString::fromStdString(target.substr(0, q));
    r.query = q == std::string::npos ? QString() : QString::fromStdString(target.substr(q + 1));
    r.body = QByteArray(req.body.data(), static_cast<qsizetype>(req.body.size()));
    for (const auto& [name, value] : req.headers)
      if (!isConnectionInfo(name))
        r.headers.append({QByteArray::fromStdString(name), QByteArray::fromStdString(value)});
    // Workers run in parallel, so the request is built before the lock and only the log write and
    // the shared fields are serialized.
    std::lock_guard<std::mutex> lock(mutex);
    if (logFd >= 0) {
      const QByteArray line = toJsonLine(r);
      if (::write(logFd, line.constData(), static_cast<size_t>(line.size())) < 0) {
        // A full disk loses log lines, never the answer.
      }
    }
    // The move empties r, so it has to follow the log line built from it.
    if (options.keepRequests) requests.push_back(std::move(r));
    ++count;
    arrived.notify_all();
  }

  // A file of the pub folder for a decoded path below "/pub/"; empty when there is none.
  QString pubFile(const std::string& decodedPath) const {
    if (options.pubFolder.isEmpty()) return {};
    // "/pub/a/b.txt" leaves "a/b.txt". The part check below also refuses "/pub/" and "a//b", which
    // yield an empty part.
    const QString rel = QString::fromStdString(decodedPath).mid(5);  // after "/pub/"
    const QStringList parts = rel.split(QLatin1Char('/'));
    for (const QString& part : parts)
      if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..") || part.contains(QLatin1Char('\\')))
        return {};
    // Canonical paths have their symbolic links resolved and are empty for missing files, so a
    // link inside the folder that leads outside it fails the prefix test. The added "/" matters:
    // with base "/srv/pub", the file "/srv/pub2/x" would otherwise pass.
    const QString base = QFileInfo(options.pubFolder).canonicalFilePath();
    const QString file = QFileInfo(QDir(options.pubFolder).filePath(rel)).canonicalFilePath();
    if (base.isEmpty() || file.isEmpty() || !file.startsWith(base + QLatin1Char('/')) || !QFileInfo(file).isFile())
      return {};
    return file;
  }

  void handle(const httplib::Request& req, httplib::Response& res) {
    record(req);
    res.set_header("Server", kServerName);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    if (req.path.rfind("/pub/", 0) == 0) {
      const QString file = pubFile(req.path);
      QFile f(file);
      if (file.isEmpty() || !f.open(QIODevice::ReadOnly)) {
        // The client's remote-support link: a small stand-in download when the folder has none.
        if (req.path == "/pub/Supremo.exe") {
          res.set_header("Content-Disposition", "attachment; filename=\"Supremo.exe\"");
          res.set_content("Versalune stand-in: the remote-support program is not part of the demo.\n",
                          "application/octet-stream");
          return;
        }
        res.status = 404;
        res.set_content("not found\n", "text/plain");
        return;
      }
      const QByteArray bytes = f.readAll();
      res.set_content(bytes.toStdString(), contentType(file));
      return;
    }
    const QString path = QString::fromStdString(req.target.substr(0, req.target.find('?')));
    const QString query = req.target.find('?') == std::string::npos
                              ? QString()
                              : QString::fromStdString(req.target.substr(req.target.find('?') + 1));
    const QByteArray html = pageFor(QString::fromStdString(req.method), path, query,
                                    QByteArray(req.body.data(), static_cast<qsizetype>(req.body.size())));
    res.set_content(html.toStdString(), "text/html; charset=utf-8");
  }
};

WebHost::WebHost() : d(std::make_unique<Impl>()) {}

WebHost::~WebHost() { stop(); }

bool WebHost::start(const Options& options, QString* error) {
  if (isRunning()) stop();
  // A fresh Impl drops the requests and count of the previous run; after a plain stop they stay
  // readable until here.
  d = std::make_unique<Impl>();
  d->options = options;
  if (!options.logFile.isEmpty()) {
    // Appending keeps earlier log lines, close-on-exec keeps the descriptor out of programs
    // started later, and the mode applies only when the file is created.
    d->logFd = ::open(QFile::encodeName(options.logFile).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (d->logFd < 0) {
      if (error) *error = QStringLiteral("cannot open the request log %1").arg(options.logFile);
      return false;
    }
  }
  // The handlers hold a plain pointer, valid as long as the server thread is joined before the
  // Impl is destroyed.
  Impl* impl = d.get();
  auto handler = [impl](const httplib::Request& req, httplib::Response& res) { impl->handle(req, res); };
  // The pattern matches every path, so handle does the routing; httplib also sends HEAD requests
  // to the Get handler.
  d->server.Get(".*", handler);
  d->server.Post(".*", handler);
  d->server.Put(".*", handler);
  d->server.Delete(".*", handler);
  d->server.Options(".*", handler);
  d->server.Patch(".*", handler);
  d->server.set_payload_max_length(64 * 1024 * 1024);
  // httplib calls this when listening begins and deletes the pool itself.
  d->server.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
  d->server.set_read_timeout(kReadTimeoutSeconds);
  d->server.set_write_timeout(kWriteTimeoutSeconds);
  d->server.set_keep_alive_timeout(kKeepAliveSeconds);
  // SO_REUSEADDR only: the default also sets SO_REUSEPORT, which lets a second host share the port silently.
  d->server.set_socket_options([](socket_t sock) {
    int yes = 1;
    ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  const char* host = "127.0.0.1";
  // Both branches leave a value of zero or less on failure, so one check covers them, before any
  // thread exists.
  if (options.port == 0) {
    d->port = d->server.bind_to_any_port(host);
  } else {
    d->port = d->server.bind_to_port(host, options.port) ? options.port : -1;
  }
  if (d->port <= 0) {
    if (error) *error = QStringLiteral("cannot listen on 127.0.0.1:%1 (is the port in use?)").arg(options.port);
    if (d->logFd >= 0) ::close(d->logFd);
    d->logFd = -1;
    return false;
  }
  // The poll below waits about a second at most: 500 rounds of 2 ms.
  d->thread = std::thread([impl] { impl->server.listen_after_bind(); });
  // Ready once the accept loop runs.
  for (int i = 0; i < 500 && !d->server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return true;
}

// Repeated calls are harmless: after the first, the thread is no longer joinable and the
// descriptor is -1. The join precedes the close because workers may still be writing to the log.
void WebHost::stop() {
  if (!d) return;
  if (d->thread.joinable()) {
    d->server.stop();
    d->thread.join();
  }
  if (d->logFd >= 0) ::close(d->logFd);
  d->logFd = -1;
}

bool WebHost::isRunning() const { return d && d->thread.joinable() && d->server.is_running(); }

int WebHost::port() const { return d ? d->port : 0; }

QString WebHost::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(port()); }

std::vector<Request> WebHost::requests() const {
  std::lock_guard<std::mutex> lock(d->mutex);
  return d->requests;
}

void WebHost::clearRequests() {
  std::lock_guard<std::mutex> lock(d->mutex);
  d->requests.clear();
  // Later waits count from zero again.
  d->count = 0;
}

bool WebHost::waitForRequests(std::size_t n, int timeoutMs) const {
  std::unique_lock<std::mutex> lock(d->mutex);
  // The wait releases the mutex while asleep, so record can proceed, and returns at once if the
  // count is already reached.
  return d->arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return d->count >= n; });
}

bool lockHeld(const QString& file) {
  // A symbolic link is not followed and so reports as not held.
  const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  // An exclusive request conflicts with shared locks too, and the non-blocking flag makes it fail
  // instead of wait. The lock belongs to this separate open, so one held elsewhere in this same
  // process also counts.
  const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);  // drops the lock just taken
  return !free;
}

void closeInherited(const QString& file) {
  struct stat target {};
  if (::stat(QFile::encodeName(file).constData(), &target) != 0) return;
  // The names are listed in full before anything is closed. The listing's own descriptor may
  // appear among them; once it is gone, fstat fails and it is skipped.
  const QStringList fds = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System);
  for (const QString& name : fds) {
    bool numeric = false;
    const int fd = name.toInt(&numeric);
    struct stat st {};
    // Device and inode identify the file whatever path it was opened by; descriptors 0 to 2, the
    // standard streams, stay open.
    if (numeric && fd > 2 && ::fstat(fd, &st) == 0 && st.st_dev == target.st_dev && st.st_ino == target.st_ino)
      ::close(fd);
  }
}

bool anyRunning(const QList<qint64>& pids) {
  for (const qint64 pid : pids) {
    if (pid <= 0) continue;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    // A process that has gone has no such file and counts as ended.
    if (!stat.open(QIODevice::ReadOnly)) continue;
    // "pid (comm) S ...": the state follows the last ')', the name may hold anything.
    const QByteArray line = stat.readAll();
    // For "42 (a) b) Z 1" this leaves "Z 1", a zombie; cutting at the first ")" would read "b" as
    // the state.
    const QByteArray rest = line.mid(line.lastIndexOf(')') + 1).trimmed();
    if (!rest.isEmpty() && rest[0] != 'Z' && rest[0] != 'X') return true;
  }
  return false;
}

}  // namespace vl::webhost
