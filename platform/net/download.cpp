/*
 * Downloads a URL into a temporary file beside the target and swaps it in by rename. Download_File
 * creates the file and passes its descriptor to fetch(), where curl hands each chunk to
 * writeBody() through a Sink; sync, close, the accept callback, mode and rename follow in that
 * order, and a failure at any step removes the temporary file. The sweep for leftovers recognises
 * files by the name pattern that Download_File builds, so leftoverOwner() and that pattern must
 * change together.
 */
#include "platform/net/download.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <curl/curl.h>
#include <dirent.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>

namespace vl::net {
namespace {

void globalInit() {
  static std::once_flag once;
  // curl's global setup is not guaranteed to be thread-safe, so simultaneous first downloads must
  // share a single call.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Lives on fetch()'s stack for the length of one transfer. The descriptor is borrowed:
// Download_File opens and closes it.
struct Sink {
  int fd = -1;
  qint64 maxBytes = 0;
  qint64 written = 0;
  bool failed = false;
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const size_t total = size * count;
  // Checked before writing, so a body of exactly maxBytes passes and one byte more fails. This
  // also holds bodies to the limit whose length the server did not announce.
  if (sink->written + qint64(total) > sink->maxBytes) {
    sink->failed = true;
    return 0;
  }
  sink->written += qint64(total);
  size_t done = 0;
  while (done < total) {
    const ssize_t n = ::write(sink->fd, data + done, total - done);
    // A signal may interrupt the write, which is then retried; a short write goes on from data +
    // done.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      sink->failed = true;
      return 0;  // makes curl stop with CURLE_WRITE_ERROR
    }
    done += static_cast<size_t>(n);
  }
  return total;
}

// Runs the transfer into fd; true when the whole body of a 2xx answer arrived.
bool fetch(const QByteArray& url, int fd, const DownloadOptions& o) {
  globalInit();
  CURL* curl = curl_easy_init();
  if (!curl) return false;
  Sink sink{fd, o.maxBytes};
  curl_easy_setopt(curl, CURLOPT_URL, url.constData());
  curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects have their own protocol list; this one keeps a redirect from leading to another
  // scheme such as ftp.
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  // Keeps curl from using signals for its timeouts, which does not go well with threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, o.connectTimeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, o.totalTimeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, o.lowSpeedBytesPerSecond);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, o.lowSpeedSeconds);
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(o.maxBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &writeBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  const CURLcode rc = curl_easy_perform(curl);

  long status = 0;
  curl_off_t expected = -1, received = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
  curl_easy_getinfo(curl, CURLINFO_SIZE_DOWNLOAD_T, &received);
  curl_easy_cleanup(curl);

  if (rc != CURLE_OK || sink.failed) return false;  // CURLE_PARTIAL_FILE: cut short
  // FAILONERROR covers 400 and above; this also turns away answers such as 304 that curl itself
  // counts as a success.
  if (status < 200 || status > 299) return false;
  // Without a Content-Length, expected is -1 and curl's result alone decides.
  return expected < 0 || expected == received;
}

bool isSymLink(const QByteArray& path) {
  // lstat looks at the link itself, so a dangling link counts too; a missing path gives false,
  // which lets a new target through.
  struct stat st {};
  return ::lstat(path.constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

// The mode of the file it replaces, else the one asked for, else 0666 less the umask.
mode_t targetMode(const QByteArray& path, const DownloadOptions& o) {
  // mkostemp creates the temporary file with mode 0600, so without a mode from here a new file
  // would stay private to its owner.
  struct stat st {};
  if (::stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
  const int wanted = o.newFileMode ? o.newFileMode() : -1;
  if (wanted >= 0) return mode_t(wanted) & 07777;
  // The umask can be read only by setting it, so it is put back at once. A mask of 022 gives 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

const char kPartTag[] = ".part-";

// ".<name>.part-<pid>-XXXXXX": the process id of a leftover's owner, or 0 when the name is not one.
pid_t leftoverOwner(const QByteArray& name) {
  if (!name.startsWith('.') || name.size() < 9) return 0;
  // For ".app.so.part-4211-aB3xYz" the tag is at 7, rest is "4211-aB3xYz", the dash is at 4 and 11
  // - 4 - 1 = 6 characters follow, so the owner is 4211. Searching from the end copes with a
  // target whose own name contains the tag.
  const qsizetype tag = name.lastIndexOf(kPartTag);
  if (tag <= 1) return 0;
  const QByteArray rest = name.mid(tag + qsizetype(sizeof kPartTag) - 1);
  const qsizetype dash = rest.indexOf('-');
  if (dash <= 0 || rest.size() - dash - 1 != 6) return 0;
  bool ok = false;
  const long pid = rest.left(dash).toLong(&ok);
  // toLong() would also take a sign, as in "+42", so the digits are checked one by one.
  for (const char c : rest.left(dash))
    if (c < '0' || c > '9') return 0;
  return ok && pid > 0 ? pid_t(pid) : 0;
}

// Signal 0 only tests for the process. A failure other than ESRCH, such as EPERM for another
// user's process, still means that it exists.
bool running(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

int sweep(const QByteArray& folder, int depth) {
  // Each level keeps its directory open while it descends, so this also bounds the open
  // descriptors to 33.
  if (depth > 32) return 0;
  DIR* d = ::opendir(folder.constData());
  if (!d) return 0;
  int removed = 0;
  while (dirent* e = ::readdir(d)) {
    const QByteArray name(e->d_name);
    if (name == "." || name == "..") continue;
    const QByteArray path = folder + '/' + name;
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      removed += sweep(path, depth + 1);
    } else if (S_ISREG(st.st_mode)) {
      const pid_t owner = leftoverOwner(name);
      if (owner > 0 && owner != ::getpid() && !running(owner) && ::unlink(path.constData()) == 0) ++removed;
    }
  }
  ::closedir(d);
  return removed;
}

}  // namespace

bool Download_File(const QString& url, const QString& path) {
  return Download_File(url, path, DownloadOptions());
}

bool Download_File(const QString& url, const QString& path, const DownloadOptions& options) {
  if (url.isEmpty() || path.isEmpty()) return false;
  // An absolute path always contains a slash, which the split into folder and name below relies
  // on.
  const QByteArray target = QFile::encodeName(QFileInfo(path).absoluteFilePath());
  if (isSymLink(target)) return false;

  const qsizetype slash = target.lastIndexOf('/');
  // The same folder means the same file system, without which rename() would fail.
  QByteArray temp = target.left(slash + 1) + '.' + target.mid(slash + 1) + kPartTag +
                    QByteArray::number(qint64(::getpid())) + "-XXXXXX";
  // Replaces the X's inside temp, which from here on holds the real file name.
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = fetch(wireUrl(url), fd, options);
  // The call stands before "&& ok" here and at close(), so both run after a failed fetch as well
  // and the descriptor is released. Syncing before the rename keeps a crash from leaving the
  // target's name on unwritten data.
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  // The file is closed by now, so the callback can open it by name and see the whole content.
  if (ok && options.accept) {
    ok = options.accept(url, QFile::decodeName(temp), QFile::decodeName(target));
  }
  // Checked again just before the swap: rename would replace a link made meanwhile, not follow it.
  ok = ok && !isSymLink(target) && ::chmod(temp.constData(), targetMode(target, options)) == 0 &&
       ::rename(temp.constData(), target.constData()) == 0;
  if (!ok) ::unlink(temp.constData());
  return ok;
}

int removeLeftoverDownloads(const QString& folder) {
  // "/data/" becomes "/data", while a lone "/" stays as it is.
  QByteArray f = QFile::encodeName(folder);
  while (f.size() > 1 && f.endsWith('/')) f.chop(1);
  return f.isEmpty() ? 0 : sweep(f, 0);
}

// Values are joined into URLs unencoded (blanks, Korean file names): only what cannot stand in a
// request line is encoded; a "%" stays, so what is encoded already goes out as it is.
QByteArray wireUrl(const QString& url) {
  static const QByteArray unsafe = QByteArrayLiteral("\"<>\\^`{|}");
  QByteArray out;
  for (const char ch : url.toUtf8()) {
    // Without the unsigned type, bytes from 0x80 up could be negative and index outside the digit
    // string. A blank becomes "%20", and the UTF-8 bytes EA B0 80 become "%EA%B0%80".
    const auto c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c >= 0x7F || unsafe.contains(ch)) {
      out += '%';
      out += "0123456789ABCDEF"[c >> 4];
      out += "0123456789ABCDEF"[c & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

}  // namespace vl::net
