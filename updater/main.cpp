// VersaluneUpdater: fetches the newest published version into the program folder and starts the
// client again. It reads no command line and shows no message.
#include <QApplication>

#include "platform/fonts/fonts.h"
#include "platform/settings/settings.h"
#include "updater/FrmMain.h"
#include "updater/art.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("VersaluneUpdater"));
  // Without readable settings the database cannot be reached: the work list stays empty and the
  // client is started again, as when the server is down (the reason goes to stderr).
  vl::settings::loadCurrentOrReport();
  vl::fonts::installSubstitutions();
  QApplication::setWindowIcon(vl::updater::programIcon());
  auto* form = new vl::updater::FrmMain;
  form->Show();
  return app.exec();
}
