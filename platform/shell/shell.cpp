/*
 * Checks a program name or URL, then hands it to QProcess::startDetached as a program and argument
 * list; a true result tells that the process started, not how it ended.
 */
#include "platform/shell/shell.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <unistd.h>

namespace vl::shell {

bool startProgram(const QString& programFolder, const QString& name) {
  QString file = name;
  // The ending goes before the checks, so "Tool.EXE" becomes "Tool", and a bare ".exe" becomes
  // empty and is refused below.
  if (file.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) file.chop(4);
  if (file.isEmpty() || file.contains(QLatin1Char('/')) || file == QLatin1String(".") ||
      file == QLatin1String("..") || programFolder.isEmpty()) {
    return false;
  }
  const QString path = QDir(programFolder).absoluteFilePath(file);
  const QFileInfo info(path);
  if (!info.isFile() || !info.isExecutable()) return false;
  return QProcess::startDetached(path, {}, QDir(programFolder).absolutePath());
}

bool openUrlInBrowser(const QString& url, const QString& browserCommand) {
  if (url.isEmpty() || url.startsWith(QLatin1Char('-'))) return false;
  // Double quotes keep a program path with spaces in one piece.
  QStringList args = QProcess::splitCommand(browserCommand);
  if (args.isEmpty()) args << QString::fromLatin1(kDefaultBrowserCommand);
  const QString program = args.takeFirst();
  args << url;
  return QProcess::startDetached(program, args);
}

bool isRoot() { return ::geteuid() == 0; }

}  // namespace vl::shell
