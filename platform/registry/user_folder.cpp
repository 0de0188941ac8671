/*
 * Finds the program's folder under the user's configuration directory, and makes sure a given
 * folder is a real directory that the effective user owns, closed to group and others.
 */
#include "platform/registry/user_folder.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vl {

QString userConfigFolder() {
  QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
  // XDG base directories ignore a relative value.
  if (base.isEmpty() || QDir::isRelativePath(base)) base = QDir::homePath() + QStringLiteral("/.config");
  return QDir::cleanPath(base + QStringLiteral("/versalune"));
}

bool ensurePrivateFolder(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  struct stat st {};
  if (::lstat(native.constData(), &st) != 0) {
    const QString parent = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(parent)) return false;
    // EEXIST means another process made the folder first; the lstat below then judges whatever
    // stands there.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) return false;
    if (::lstat(native.constData(), &st) != 0) return false;
  }
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return false;
  if ((st.st_mode & 077) != 0 && ::chmod(native.constData(), 0700) != 0) return false;
  return true;
}

}  // namespace vl
