// Scribewell: the client program. It starts with the start-up window.
#include <QApplication>
#include <QPointer>

#include "client/shell/desktop_setup.h"
#include "client/shell/startup_window.h"
#include "common/art.h"
#include "platform/browser/browser.h"
#include "platform/fonts/fonts.h"
#include "platform/forms/forms.h"
#include "platform/forms/settings_box.h"
#include "platform/settings/settings.h"
#ifdef VL_HAVE_MAINWIN
#include "client/shell/main_window.h"
#endif
#ifdef VL_HAVE_TYPING
#include "client/typing/typing_window.h"
#endif

namespace {
void showMain() {
#ifdef VL_HAVE_MAINWIN
  (new vl::client::C_FrmMain)->Show();
#endif
}
}  // namespace

int main(int argc, char** argv) {
  vl::browser::prepareProcess();
  QApplication app(argc, argv);
  // Started once Qt is up: beside Qt's own loading it slowed that as much as it saved.
  vl::fonts::ConfigWarmup fontConfig;
  QApplication::setApplicationName(QStringLiteral("Scribewell"));
  vl::client::prepareDesktop();
  // Before the settings: in a folder of root's install they may not even be readable.
  if (!vl::client::programFolderWritableOrReport()) return 1;
  if (!vl::forms::loadSettingsOrShow()) return 1;
  vl::fonts::installSubstitutions();
  vl::forms::setCustomPointer(vl::common::programPointer());
  vl::forms::installCloseSignals();
  vl::client::showMainWindow = showMain;
#ifdef VL_HAVE_TYPING
  vl::typing::connectMainWindow();
#endif

  auto* login = new vl::client::C_FrmLogin;
  // The windows that follow take the program's icon; reading its pictures waits until the
  // start-up window is on the screen.
  QObject::connect(login, &vl::forms::Form::firstPainted, login,
                   [] { QApplication::setWindowIcon(vl::common::programIcon()); }, Qt::QueuedConnection);
  fontConfig.wait();
  login->Show();
  return app.exec();
}
