/*
 * Prepares the process for the Linux desktop and checks that the program folder takes new files.
 * Both translation loading and preparation need the application object to exist. The folder check
 * finds the first failing path, and its caller only turns that path into a message and a false
 * result.
 */
#include "client/shell/desktop_setup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTemporaryFile>
#include <QTranslator>

#include "platform/forms/msgbox.h"
#include "platform/settings/settings.h"

namespace vl::client {

namespace {

// Opening the probe creates a real file under a unique name, so no existing file is overwritten.
bool canCreateFileIn(const QString& folder) {
  QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".write-test-XXXXXX")));
  return probe.open();  // removed again when probe goes
}

}  // namespace

void prepareDesktop() {
  QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopFileName));
  installQtTranslations();
  installAccessibleNames();
}

bool installQtTranslations() {
  const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  auto* t = new QTranslator(QCoreApplication::instance());
  // The second load runs only when the first finds nothing. The translator must outlive this
  // function to keep working, hence the application as its parent; only a failed one is deleted
  // here.
  if (t->load(QLocale::system(), QStringLiteral("qt"), QStringLiteral("_"), dir) ||
      t->load(QLocale(QLocale::Korean, QLocale::SouthKorea), QStringLiteral("qt"), QStringLiteral("_"), dir)) {
    QCoreApplication::installTranslator(t);
    return true;
  }
  delete t;
  return false;
}

QString unwritableProgramPlace(const QString& programFolder) {
  const QDir dir(programFolder);
  if (!QFileInfo(programFolder).isDir() || !canCreateFileIn(programFolder)) return QDir::cleanPath(programFolder);
  const QString txt = dir.filePath(QStringLiteral("Txt"));
  // A missing Txt folder is no failure, as the probe above has just shown that the program folder
  // accepts new entries.
  if (QFileInfo(txt).isDir() && !canCreateFileIn(txt)) return txt;
  const QString member = dir.filePath(QStringLiteral("usr.vln"));
  const QFileInfo memberInfo(member);
  if (memberInfo.exists() && !memberInfo.isWritable()) return member;
  return QString();
}

bool programFolderWritableOrReport() {
  const QString place = unwritableProgramPlace(vl::settings::programFolder());
  if (place.isEmpty()) return true;
  vl::forms::MsgBox(QString::fromUtf8("프로그램 폴더에 쓸 수 없어 프로그램을 시작할 수 없습니다.\r\n"
                                      "쓸 수 있어야 하는 곳: %1\r\n"
                                      "회원 파일(usr.vln), 입력한 글 파일(Txt 폴더)과 업데이트가 "
                                      "프로그램 폴더에 저장됩니다.\r\n"
                                      "사용자 폴더에 설치하거나(예: cmake --install build --prefix ~/.local) "
                                      "이 폴더에 쓰기 권한을 주십시오.")
                        .arg(QDir::toNativeSeparators(place)));
  return false;
}

}  // namespace vl::client
