/*
 * Keeps the updater's shared state in one object and fetches files under rules that guard the
 * program folder. Download_File refuses a bad target before any request, then gives the general
 * downloader acceptDownload as the judge of the temporary file. That judge reads G_RegVersion from
 * the shared state, so the version must be set before a signed file is fetched. Its finding
 * travels through a local flag to newFileMode, which picks the permissions.
 */
#include "updater/updater_state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

#include "platform/net/download.h"
#include "platform/net/signature.h"
#include "platform/settings/settings.h"

namespace vl::updater {
namespace {

constexpr qint64 kMaxSignatureBytes = 16 * 1024;

// Built on first use, so no caller can meet it before its construction.
Module1State& state() {
  static Module1State s;
  return s;
}

// The window reports nothing; a refused program file leaves one line for whoever reads stderr.
void note(const QString& target, const char* why) {
  std::fprintf(stderr, "VersaluneUpdater: %s not replaced: %s\n", QFile::encodeName(target).constData(), why);
}

// The temporary folder goes when dir leaves scope, so only the bytes survive. Each failure gives
// an empty array, which acceptDownload treats as a missing signature.
QByteArray fetchSignature(const QString& url) {
  QTemporaryDir dir;
  if (!dir.isValid()) return {};
  const QString path = dir.filePath(QStringLiteral("signature"));
  vl::net::DownloadOptions options;
  options.maxBytes = kMaxSignatureBytes;
  if (!vl::net::Download_File(url, path, options)) return {};
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxSignatureBytes) return {};
  return f.readAll();
}

}  // namespace

bool isSettingsFile(const QString& path) {
  if (QFileInfo(path).fileName().compare(QLatin1String("versalune.ini"), Qt::CaseInsensitive) == 0) return true;
  const QString settings = QFileInfo(vl::settings::settingsPath()).absoluteFilePath();
  const QString canonical = QFileInfo(settings).canonicalFilePath();
  const QString target = QFileInfo(path).absoluteFilePath();
  // canonicalFilePath is empty for a file that does not exist. Without the guard, two missing
  // files would compare equal and an ordinary new target would be taken for the settings file.
  return target == settings || (!canonical.isEmpty() && QFileInfo(target).canonicalFilePath() == canonical);
}

namespace {

// *runnable: signed, and a program or script by its content.
bool acceptDownload(const QString& url, const QString& tempPath, const QString& targetPath, bool* runnable) {
  *runnable = false;
  // Plain data passes here with *runnable still false, so newFileMode answers -1 for it.
  if (!vl::net::needsSignature(tempPath, targetPath)) return true;
  const QString place = pathInProgramFolder(targetPath);
  if (place.isEmpty()) {
    note(targetPath, "outside the program folder");
    return false;
  }
  const QString key = vl::settings::current().updateKey;
  if (key.isEmpty()) {
    note(targetPath, vl::net::describe(vl::net::SignatureCheck::NoKey));
    return false;
  }
  const QByteArray signature = fetchSignature(url + QStringLiteral(".minisig"));
  if (signature.isEmpty()) {
    note(targetPath, "no signature file");
    return false;
  }
  const auto result = vl::net::verifySignature(tempPath, signature, key, place, M().G_RegVersion);
  if (result != vl::net::SignatureCheck::Valid) {
    note(targetPath, vl::net::describe(result));
    return false;
  }
  *runnable = vl::net::looksLikeProgram(tempPath);
  return true;
}

}  // namespace

Module1State& M() { return state(); }

// Assigns into the same object, so references already taken from M() stay valid and see the
// cleared values.
void resetModule1() { state() = Module1State(); }

void Open_MainDB() {
  M().G_MainConn = std::make_shared<vl::data::Connection>();
  M().G_MainConn->open(vl::settings::mainConnectionText(vl::settings::current().server));
}

void Close_MainDB() {
  if (M().G_MainConn) M().G_MainConn->close();
}

QString pathInProgramFolder(const QString& path) {
  const QString base = QFileInfo(vl::settings::programFolder()).canonicalFilePath();
  const QFileInfo target(path);
  // The folder is resolved, not the file, because a new file does not exist yet and would resolve
  // to an empty path.
  const QString folder = QFileInfo(target.absolutePath()).canonicalFilePath();
  if (base.isEmpty() || folder.isEmpty() || target.fileName().isEmpty()) return {};
  // The closing slash keeps "/opt/app2" from passing as a folder inside "/opt/app"; a base of "/"
  // already ends in one.
  const QString prefix = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
  if (folder != base && !folder.startsWith(prefix)) return {};
  return QDir(base).relativeFilePath(folder + QLatin1Char('/') + target.fileName());
}

bool Download_File(const QString& url, const QString& path) {
  if (pathInProgramFolder(path).isEmpty()) return false;
  if (isSettingsFile(path)) {
    note(path, "the settings file is never updated");
    return false;
  }
  bool runnable = false;
  vl::net::DownloadOptions options;
  options.accept = [&runnable](const QString& url, const QString& temp, const QString& target) {
    return acceptDownload(url, temp, target, &runnable);
  };
  // A new signed program gets 0755, a library 0644 and anything else the usual mode; a file that
  // replaces another keeps that one's mode.
  options.newFileMode = [&runnable, &path] {
    if (!runnable) return -1;
    return vl::net::isLibraryName(QFileInfo(path).fileName()) ? 0644 : 0755;
  };
  return vl::net::Download_File(url, path, options);
}

}  // namespace vl::updater
