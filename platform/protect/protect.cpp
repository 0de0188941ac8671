#include "platform/protect/protect.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "platform/registry/user_folder.h"

namespace vl::protect {
namespace {

constexpr unsigned char kVersion = 1;
using KeyBytes = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

// Wipes the key when it goes out of scope.
struct Key {
  KeyBytes bytes{};
  ~Key() { sodium_memzero(bytes.data(), bytes.size()); }
};

bool sodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

bool readAll(int fd, unsigned char* out, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::read(fd, out + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool writeAll(int fd, const unsigned char* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

enum class Load { Ok, Missing, Refused };

// Only a regular file of this user, without group or other bits, of exactly the key's size.
Load loadKey(const QByteArray& path, Key* key) {
  const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno == ENOENT ? Load::Missing : Load::Refused;
  struct stat st {};
  const bool safe = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
                    (st.st_mode & 077) == 0 && st.st_size == static_cast<off_t>(key->bytes.size());
  const bool ok = safe && readAll(fd, key->bytes.data(), key->bytes.size());
  ::close(fd);
  return ok ? Load::Ok : Load::Refused;
}

// Renames a refused key file (or link, or folder) out of the way, so a new key can take its name.
// What it held stays there for whoever wants to look; nothing reads it again.
bool putAside(const QByteArray& path) {
  struct stat before {};
  if (::lstat(path.constData(), &before) != 0) return errno == ENOENT;
  for (int attempt = 0; attempt < 8; ++attempt) {
    const QByteArray aside = path + ".refused." + QByteArray::number(randombytes_random(), 16);
    struct stat taken {};
    if (::lstat(aside.constData(), &taken) == 0) continue;
    // Another process may have put it aside and made a good key meanwhile: leave that one.
    struct stat now {};
    if (::lstat(path.constData(), &now) != 0) return errno == ENOENT;
    if (now.st_dev != before.st_dev || now.st_ino != before.st_ino) return true;
    if (::rename(path.constData(), aside.constData()) != 0) return errno == ENOENT;
    qWarning("protect: the key file %s was not safe to use; put aside as %s, a new key is made",
             path.constData(), aside.constData());
    return true;
  }
  return false;
}

// Writes a new key under a private temporary name and links it into place, so a reader never sees
// a half-written key and two first uses at once agree on one key.
Load createKey(const QByteArray& path, Key* key) {
  QByteArray temp;
  int fd = -1;
  for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
    temp = path + ".new." + QByteArray::number(randombytes_random(), 16);
    fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) return Load::Refused;
  }
  if (fd < 0) return Load::Refused;
  KeyBytes fresh{};
  randombytes_buf(fresh.data(), fresh.size());
  bool ok = ::fchmod(fd, 0600) == 0 && writeAll(fd, fresh.data(), fresh.size()) && ::fsync(fd) == 0;
  sodium_memzero(fresh.data(), fresh.size());
  ok = ::close(fd) == 0 && ok;
  const bool linked = ok && ::link(temp.constData(), path.constData()) == 0;
  const int linkErr = errno;
  ::unlink(temp.constData());
  if (!linked && !(ok && linkErr == EEXIST)) return Load::Refused;
  return loadKey(path, key);  // ours, or the one another process linked first
}

bool userKey(bool create, Key* key) {
  if (!sodiumReady()) return false;
  const QByteArray path = QFile::encodeName(keyPath());
  Load st = loadKey(path, key);
  if (st == Load::Refused && create && vl::ensurePrivateFolder(vl::userConfigFolder()) &&
      putAside(path)) {
    st = loadKey(path, key);
  }
  if (st == Load::Missing && create) {
    if (!vl::ensurePrivateFolder(vl::userConfigFolder())) return false;
    st = createKey(path, key);
  }
  return st == Load::Ok;
}

}  // namespace

bool looksSealed(const QByteArray& data) {
  return data.size() >= static_cast<qsizetype>(1 + crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) &&
         static_cast<unsigned char>(data[0]) == kVersion;
}

QString keyPath() { return vl::userConfigFolder() + QStringLiteral("/protect.key"); }

QByteArray protect(const QByteArray& plain, bool* ok) {
  if (ok) *ok = false;
  Key key;
  if (!userKey(true, &key)) return {};
  QByteArray out(1 + crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
  auto* p = reinterpret_cast<unsigned char*>(out.data());
  p[0] = kVersion;
  unsigned char* nonce = p + 1;
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                        reinterpret_cast<const unsigned char*>(plain.constData()),
                        static_cast<unsigned long long>(plain.size()), nonce, key.bytes.data());
  if (ok) *ok = true;
  return out;
}

QByteArray unprotect(const QByteArray& sealed, bool* ok) {
  if (ok) *ok = false;
  const qsizetype head = 1 + crypto_secretbox_NONCEBYTES;
  if (!looksSealed(sealed)) return {};
  const auto* p = reinterpret_cast<const unsigned char*>(sealed.constData());
  Key key;
  if (!userKey(false, &key)) return {};
  QByteArray out(sealed.size() - head - crypto_secretbox_MACBYTES, '\0');
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(out.data()), p + head,
                                 static_cast<unsigned long long>(sealed.size() - head), p + 1,
                                 key.bytes.data()) != 0) {
    return {};
  }
  if (ok) *ok = true;
  return out;
}

}  // namespace vl::protect
