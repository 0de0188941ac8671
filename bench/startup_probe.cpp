// One start of the client's first window, or of a bare Qt Widgets window, measured from inside:
// prints "painted <peak RSS KiB>" once the window has been painted
// (the start-up window: with its first server contact done), then ends.
//   startup_probe bare | login | main
// With VL_STARTUP_MARKS set it also writes to stderr the milliseconds since main() at each step.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "bench/bare_window.h"
#include "client/shell/C_FrmLogin.h"
#include "client/shell/art.h"
#include "platform/browser/browser.h"
#include "platform/fonts/fonts.h"
#include "platform/settings/settings.h"
#ifdef VL_HAVE_MAINWIN
#include "client/shell/C_FrmMain.h"
#endif

namespace {

QElapsedTimer g_clock;

void mark(const char* what) {
  static const bool on = qEnvironmentVariableIsSet("VL_STARTUP_MARKS");
  if (on) std::fprintf(stderr, "%7.2f ms  %s\n", g_clock.nsecsElapsed() / 1e6, what);
}

void report() {
  mark("painted");
  vl::bench::reportPainted();
}

}  // namespace

int main(int argc, char** argv) {
  g_clock.start();
  const QByteArray mode = argc > 1 ? argv[1] : "login";
  if (mode == "bare") {
    QApplication app(argc, argv);
    vl::bench::BareWindow w(report);
    w.show();
    return app.exec();
  }
  vl::browser::prepareProcess();
  QApplication app(argc, argv);
  vl::fonts::ConfigWarmup fontConfig;  // as the client's main() does
  mark("application");
  vl::settings::setProgramFolder(QStringLiteral(VL_PROGRAM_DIR));
  vl::browser::setModuleFolder(QStringLiteral(VL_PROGRAM_DIR));
  if (!vl::settings::loadCurrentOrReport()) return 1;
  vl::forms::setCustomPointer(vl::client::programPointer());
  mark("settings");
  auto* login = new vl::client::C_FrmLogin;
  mark("window built");
  if (mode == "login") {
    QObject::connect(login, &vl::forms::Form::firstPainted, [login] {
      // A start without its server contact is no start: the bench must not time that.
      if (!login->m_DBReady) {
        std::fprintf(stderr, "no server contact: set up the program folder's servers first\n");
        std::_Exit(3);
      }
      report();
    });
  } else {
#ifdef VL_HAVE_MAINWIN
    vl::client::showMainWindow = [] {
      auto* main = new vl::client::C_FrmMain;
      QObject::connect(main, &vl::forms::Form::firstPainted, [] { report(); });
      main->Show();
    };
    QObject::connect(login, &vl::forms::Form::firstPainted, login, [login] { login->Command2_Click(); });
#else
    std::fprintf(stderr, "no main window in this build\n");
    return 2;
#endif
  }
  fontConfig.wait();
  mark("font configuration ready");
  login->Show();
  mark("shown, first contact done");
  return app.exec();
}
