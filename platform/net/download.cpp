#include "platform/net/download.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <curl/curl.h>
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
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Sink {
  int fd = -1;
  bool failed = false;
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const size_t total = size * count;
  size_t done = 0;
  while (done < total) {
    const ssize_t n = ::write(sink->fd, data + done, total - done);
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
  Sink sink{fd};
  curl_easy_setopt(curl, CURLOPT_URL, url.constData());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, o.connectTimeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, o.totalTimeoutSeconds);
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
  if (status < 200 || status > 299) return false;
  return expected < 0 || expected == received;
}

bool isSymLink(const QByteArray& path) {
  struct stat st {};
  return ::lstat(path.constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

// The mode a new file gets from the umask, or the mode of the file it replaces.
mode_t targetMode(const QByteArray& path) {
  struct stat st {};
  if (::stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

bool Download_File(const QString& url, const QString& path) {
  return Download_File(url, path, DownloadOptions());
}

bool Download_File(const QString& url, const QString& path, const DownloadOptions& options) {
  if (url.isEmpty() || path.isEmpty()) return false;
  const QByteArray target = QFile::encodeName(QFileInfo(path).absoluteFilePath());
  if (isSymLink(target)) return false;

  QByteArray temp = target + ".XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  // Values are joined into URLs unencoded (blanks, Korean file names): encode them as a browser
  // would, keeping what is encoded already.
  const QUrl parsed(url, QUrl::TolerantMode);
  bool ok = parsed.isValid() && fetch(parsed.toEncoded(), fd, options);
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (ok && options.accept) {
    ok = options.accept(url, QFile::decodeName(temp), QFile::decodeName(target));
  }
  // Checked again just before the swap: rename would replace a link made meanwhile, not follow it.
  ok = ok && !isSymLink(target) && ::chmod(temp.constData(), targetMode(target)) == 0 &&
       ::rename(temp.constData(), target.constData()) == 0;
  if (!ok) ::unlink(temp.constData());
  return ok;
}

}  // namespace vl::net
