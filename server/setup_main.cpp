// versalune-setup: creates the stand-in servers of the embedded default.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <cstdio>
#include <sys/stat.h>

#include "server/setup.h"

namespace {

// The servers' root named by the settings file (SqliteRoot, relative to the file's folder), else
// "servers" beside it.
QString defaultRoot() {
  // A set but empty variable counts as unset, so the versalune.ini beside the executable is used.
  // keepPasswordPrivate picks its file by the same two steps; change both together, or the root
  // and the permissions come from different files.
  QString ini = qEnvironmentVariable("VERSALUNE_SETTINGS");
  if (ini.isEmpty()) ini = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("versalune.ini"));
  const QDir base = QFileInfo(ini).absoluteDir();
  QString root = QStringLiteral("servers");
  if (QFileInfo::exists(ini)) {
    QSettings s(ini, QSettings::IniFormat);
    root = s.value(QStringLiteral("Database/SqliteRoot"), root).toString();
  }
  // A relative root is taken from the settings file's folder, not from the working directory:
  // /opt/v/versalune.ini with SqliteRoot=../data gives /opt/data. An absolute root passes through
  // unchanged.
  return QDir::cleanPath(base.absoluteFilePath(root));
}

// A settings file that holds DB_Password is kept readable by its owner only.
void keepPasswordPrivate() {
  QString ini = qEnvironmentVariable("VERSALUNE_SETTINGS");
  if (ini.isEmpty()) ini = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("versalune.ini"));
  if (!QFileInfo(ini).isFile()) return;
  QSettings s(ini, QSettings::IniFormat);
  if (s.value(QStringLiteral("Database/DB_Password")).toString().isEmpty()) return;
  const QByteArray path = QFile::encodeName(ini);
  struct stat st {};
  // 077 masks the group and other bits. Mode 0644 leaves 044 and goes on; mode 0600 leaves 0 and
  // nothing is changed.
  if (::stat(path.constData(), &st) != 0 || (st.st_mode & 077) == 0) return;
  // Only the owner's bits are kept, so 0644 becomes 0600 and 0755 becomes 0700. A refused chmod
  // only prints a warning, and the set-up goes on.
  if (::chmod(path.constData(), st.st_mode & 0700) == 0)
    std::printf("%s holds DB_Password: made readable by its owner only\n", path.constData());
  else
    std::fprintf(stderr, "versalune-setup: %s holds DB_Password and others can read it\n", path.constData());
}

}  // namespace

// Exit codes are 0 when the servers are ready, 1 when createServers fails and 2 for a stray
// positional argument. process() ends the program itself for --help and for unknown options.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("versalune-setup"));
  QCommandLineParser p;
  p.setApplicationDescription(QStringLiteral("Creates the SQLite stand-in servers of Versalune's embedded default."));
  p.addHelpOption();
  // Declared before the options because their help texts quote its default ID and password.
  vl::server::SetupOptions o;
  QCommandLineOption root(QStringLiteral("root"), QStringLiteral("Folder of the servers (default: the settings' SqliteRoot)."),
                          QStringLiteral("DIR"));
  QCommandLineOption id(QStringLiteral("demo-id"), QStringLiteral("ID of the demo member (default %1).").arg(o.demoId),
                        QStringLiteral("ID"));
  QCommandLineOption pw(QStringLiteral("demo-password"),
                        QStringLiteral("Password of the demo member (default %1).").arg(o.demoPassword),
                        QStringLiteral("PASSWORD"));
  QCommandLineOption korean(QStringLiteral("korean-json"),
                            QStringLiteral("Folder of JSON books for the Korean texts (default: the English text)."),
                            QStringLiteral("DIR"));
  QCommandLineOption minimal(QStringLiteral("minimal"),
                             QStringLiteral("Only Genesis 1-3, Ruth 1-4 and Psalm 72 (a quick demo)."));
  QCommandLineOption force(QStringLiteral("force"), QStringLiteral("Make every table anew (progress is lost)."));
  p.addOptions({root, id, pw, korean, minimal, force});
  p.process(app);
  if (!p.positionalArguments().isEmpty()) {
    std::fprintf(stderr, "versalune-setup: unexpected argument %s\n", qPrintable(p.positionalArguments().first()));
    return 2;
  }

  // Only options that were given overwrite the defaults of SetupOptions, so those defaults live in
  // one place.
  if (p.isSet(id)) o.demoId = p.value(id);
  if (p.isSet(pw)) o.demoPassword = p.value(pw);
  if (p.isSet(korean)) o.koreanJsonDir = p.value(korean);
  if (p.isSet(minimal)) o.textSource = vl::server::TextSource::Minimal;
  o.force = p.isSet(force);
  // Runs before any table is made, so the settings file is tightened even when the creation fails,
  // and also when --root makes the file's own root irrelevant.
  keepPasswordPrivate();
  // A --root value is passed on as typed, so a relative one counts from the working directory,
  // unlike SqliteRoot.
  const QString dir = p.isSet(root) ? p.value(root) : defaultRoot();

  QString log, error;
  if (!vl::server::createServers(dir, o, &log, &error)) {
    std::fprintf(stderr, "versalune-setup: %s\n", qPrintable(error));
    return 1;
  }
  std::fputs(log.toUtf8().constData(), stdout);
  std::printf("servers ready in %s\n", qPrintable(QDir(dir).absolutePath()));
  return 0;
}
