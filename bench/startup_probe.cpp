// One start of the client's first window, or of a bare Qt Widgets window, measured from inside:
// prints "painted <peak RSS KiB>" once the window has been painted
// (the start-up window: with its first server contact done), then ends.
//   startup_probe bare | login | main
#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "client/shell/C_FrmLogin.h"
#include "client/shell/art.h"
#include "platform/browser/browser.h"
#include "platform/settings/settings.h"
#ifdef VL_HAVE_MAINWIN
#include "client/shell/C_FrmMain.h"
#endif

namespace {

long peakRssKiB() {
  QFile f("/proc/self/status");
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
  return -1;
}

void report() {
  std::printf("painted %ld\n", peakRssKiB());
  std::fflush(stdout);
  std::_Exit(0);
}

class Bare : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), Qt::white);
    if (!done_) {
      done_ = true;
      QTimer::singleShot(0, [] { report(); });
    }
  }
  bool done_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  const QByteArray mode = argc > 1 ? argv[1] : "login";
  if (mode == "bare") {
    QApplication app(argc, argv);
    Bare w;
    w.resize(645, 500);
    w.show();
    return app.exec();
  }
  vl::browser::prepareProcess();
  QApplication app(argc, argv);
  vl::settings::setProgramFolder(QStringLiteral(VL_PROGRAM_DIR));
  if (!vl::settings::loadCurrentOrReport()) return 1;
  vl::forms::setCustomPointer(vl::client::programPointer());
  auto* login = new vl::client::C_FrmLogin;
  if (mode == "login") {
    QObject::connect(login, &vl::forms::Form::firstPainted, [] { report(); });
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
  login->Show();
  return app.exec();
}
