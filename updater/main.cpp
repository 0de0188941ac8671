// VersaluneUpdater: fetches the newest published version into the program folder and starts the
// client again. It reads no command line and shows no message, save that its settings cannot be read.
#include <QApplication>

#include "platform/fonts/fonts.h"
#include "platform/forms/settings_box.h"
#include "platform/settings/settings.h"
#include "updater/art.h"
#include "updater/updater_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("VersaluneUpdater"));
  // Without readable settings nothing can be fetched or trusted: the member is told, as the client
  // tells it.
  if (!vl::forms::loadSettingsOrShow()) return 1;
  vl::fonts::installSubstitutions();
  QApplication::setWindowIcon(vl::common::programIcon());
  auto* form = new vl::updater::FrmMain;
  form->Show();
  return app.exec();
}
