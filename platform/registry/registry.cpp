#include "platform/registry/registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>

#include "platform/registry/user_folder.h"

namespace vl::registry {
namespace {

// Windows limits a key or value name to 255 characters (16383 for values; we keep one limit).
constexpr int kMaxName = 255;

// Case-folded and percent-encoded, so no name can climb out of its folder or clash with another
// by case; the prefix keeps key folders apart from value files.
QString encodeName(const QString& name) {
  const QByteArray utf8 = name.toLower().toUtf8();
  QString out;
  for (const char ch : utf8) {
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-') {
      out += QLatin1Char(static_cast<char>(c));
    } else {
      out += QStringLiteral("%%1").arg(c, 2, 16, QLatin1Char('0'));
    }
  }
  return out;
}

bool isPlainFolder(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool exists(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

QString valueFile(const QString& folder, const QString& name) {
  return folder + QStringLiteral("/v_") + encodeName(name);
}

}  // namespace

QString storeFolder() { return vl::userConfigFolder() + QStringLiteral("/registry"); }

Status openKey(Hkey root, const QString& path, bool create, Key* out) {
  if (!out) return Status::BadArgument;
  out->close();
  if (root != HKEY_CURRENT_USER) return Status::BadArgument;
  const QStringList parts = path.split(QLatin1Char('\\'));
  for (const QString& p : parts) {
    if (p.isEmpty() || p.size() > kMaxName) return Status::BadArgument;
  }

  QString folder = storeFolder();
  if (create) {
    if (!vl::ensurePrivateFolder(vl::userConfigFolder()) || !vl::ensurePrivateFolder(folder)) {
      return Status::Failed;
    }
  } else if (!isPlainFolder(folder)) {
    return Status::NotFound;
  }
  folder += QStringLiteral("/hkcu");
  for (int i = -1; i < parts.size(); ++i) {
    if (i >= 0) folder += QStringLiteral("/k_") + encodeName(parts[i]);
    if (isPlainFolder(folder)) continue;
    // A symbolic link or a file in the way is never followed or replaced.
    if (!create || exists(folder)) return Status::NotFound;
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0) return Status::Failed;
  }
  out->folder_ = folder;
  return Status::Ok;
}

Status Key::queryValue(const QString& name, qint64 bufferSize, QByteArray* data,
                       qint64* length) const {
  if (!isOpen() || !data || !length || name.size() > kMaxName) return Status::BadArgument;
  data->clear();
  *length = 0;
  const QString file = valueFile(folder_, name);
  struct stat st {};
  if (::lstat(QFile::encodeName(file).constData(), &st) != 0) return Status::NotFound;
  if (!S_ISREG(st.st_mode)) return Status::Failed;
  if (st.st_size > bufferSize) {
    *length = st.st_size;
    return Status::MoreData;
  }
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return Status::Failed;
  const QByteArray bytes = f.read(bufferSize + 1);
  if (bytes.size() > bufferSize) {  // grew since the size check
    *length = bytes.size();
    return Status::MoreData;
  }
  *data = bytes;
  *length = bytes.size();
  return Status::Ok;
}

Status Key::setValue(const QString& name, const QByteArray& data) {
  if (!isOpen() || name.size() > kMaxName) return Status::BadArgument;
  const QString file = valueFile(folder_, name);
  // QSaveFile would write through a link to wherever it points.
  if (exists(file) && !QFileInfo(file).isFile()) return Status::Failed;
  if (QFileInfo(file).isSymLink()) return Status::Failed;
  QSaveFile f(file);
  if (!f.open(QIODevice::WriteOnly)) return Status::Failed;
  f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  if (f.write(data) != data.size()) {
    f.cancelWriting();
    return Status::Failed;
  }
  return f.commit() ? Status::Ok : Status::Failed;
}

}  // namespace vl::registry
