// One start of the client's first window, or of a bare Qt Widgets window, measured from inside:
// prints "painted <peak RSS KiB>" once the window has been painted
// (the start-up window: with its first server contact done), then ends.
//   startup_probe bare | login | main
// With VL_STARTUP_MARKS set it also writes to stderr the milliseconds since main() at each step.
//   startup_probe windows
// clicks the start image and follows the main window until its pixels rest (1.5 s without a
// change inside it, 10 s at most), as the X server saw them (X DAMAGE on the root window), then
// prints one line: "windows main_created=<native windows made for the main window>
// frames_mapped=<top-level windows the window manager mapped, the start-up window's included>
// frames_unmapped=<n> first_paint_ms=<first pixels inside the main window> page_ms=<first pixels
// inside the browser control once its view is in> last_paint_ms=<last pixels inside the main
// window> key_damage_px=<pixels changed on the screen by a key typed in the ID box then>
// key_largest_px=<its largest rectangle>", the times from the click. VL_PROBE_WEB_PORT names the port of a web host on
// 127.0.0.1 for every web address of the settings (the start page then has content to paint).
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <QPlatformSurfaceEvent>
#include <QWindow>
#include <atomic>
#include <cstdio>

#include "bench/bare_window.h"
#include "client/shell/startup_window.h"
#include "common/art.h"
#include "platform/browser/browser.h"
#include "platform/fonts/fonts.h"
#include "platform/settings/settings.h"
#ifdef VL_HAVE_MAINWIN
#include "bench/x_watch.h"
#include "client/shell/main_window.h"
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

#ifdef VL_HAVE_MAINWIN
// Follows the main window from the click on the start image until its pixels rest.
class WindowsProbe : public QObject {
 public:
  bool start() {
    clock_.start();
    if (!x_.start([this] { return ms(); })) return false;
    qApp->installEventFilter(this);
    // A blinking caret would never let the pixels rest; it is no part of making the window.
    QApplication::setCursorFlashTime(0);
    return true;
  }
  void clicked() { clickNs_ = clock_.nsecsElapsed(); }
  void mainMade(vl::client::C_FrmMain* m) {
    main_ = m;
    auto* t = new QTimer(this);
    connect(t, &QTimer::timeout, this, [this] { check(); });
    t->start(50);
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint && main_ && o == main_->widget() && paintAt_ < 0) paintAt_ = ms();
    if (e->type() == QEvent::PlatformSurface && main_ && main_->widget() &&
        static_cast<QPlatformSurfaceEvent*>(e)->surfaceEventType() == QPlatformSurfaceEvent::SurfaceCreated &&
        o == main_->widget()->windowHandle())
      ++mainCreated_;
    return false;
  }

 private:
  // Read on the watching thread too: the click's clock is set once, before the main window exists.
  double ms() const { return clickNs_ > 0 ? (clock_.nsecsElapsed() - clickNs_) / 1e6 : 0; }
  void check() {
    if (!main_ || !main_->widget()) return;
    if (main_->WB1.hasView() && viewAt_ < 0) viewAt_ = ms();
    if (keyAt_ >= 0 && ms() - keyAt_ < 500) return;
    const QRect frame = main_->widget()->frameGeometry();
    QWidget* b = main_->WB1.widget();
    const QRect page = b ? QRect(b->mapToGlobal(QPoint(0, 0)), b->size()) : QRect();
    double first = -1, last = -1, pageAt = -1;
    const auto damages = x_.damages();
    for (const auto& d : damages) {
      if (paintAt_ < 0 || d.ms < paintAt_ || !d.rect.intersects(frame)) continue;
      if (keyAt_ >= 0 && d.ms >= keyAt_) continue;  // the key's pixels are counted apart
      if (first < 0) first = d.ms;
      last = d.ms;
      if (viewAt_ >= 0 && d.ms >= viewAt_ && pageAt < 0 && d.rect.intersects(page)) pageAt = d.ms;
    }
    const bool rested = viewAt_ >= 0 && last >= 0 && ms() - last > 1500;
    if (!rested && ms() < 10000) return;
    // Then a key typed in the ID box: the pixels it changes on the screen.
    if (keyAt_ < 0) {
      keyAt_ = ms();
      if (QWidget* box = main_->Txt_ID.widget()) {
        QWidget* target = box->focusProxy() ? box->focusProxy() : box;
        target->setFocus();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_D, Qt::NoModifier, QStringLiteral("d"));
        QCoreApplication::sendEvent(target, &press);
      }
      return;
    }
    if (ms() - keyAt_ < 500) return;
    long keyPixels = 0, keyLargest = 0;
    for (const auto& d : damages) {
      if (d.ms < keyAt_) continue;
      const long a = static_cast<long>(d.rect.width()) * d.rect.height();
      keyPixels += a;
      keyLargest = std::max(keyLargest, a);
    }
    std::printf("windows main_created=%d frames_mapped=%d frames_unmapped=%d first_paint_ms=%.1f page_ms=%.1f "
                "last_paint_ms=%.1f key_damage_px=%ld key_largest_px=%ld\n",
                mainCreated_, x_.framesMapped(), x_.framesUnmapped(), first, pageAt, last, keyPixels, keyLargest);
    std::fflush(stdout);
    std::_Exit(0);
  }

  vl::bench::XWatch x_;
  QElapsedTimer clock_;
  std::atomic<qint64> clickNs_{0};
  QPointer<vl::client::C_FrmMain> main_;
  int mainCreated_ = 0;
  double viewAt_ = -1, paintAt_ = -1, keyAt_ = -1;
};
#endif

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
  vl::forms::setCustomPointer(vl::common::programPointer());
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
  } else if (mode == "windows") {
#ifdef VL_HAVE_MAINWIN
    const int port = qEnvironmentVariableIntValue("VL_PROBE_WEB_PORT");
    if (port > 0) {
      vl::settings::Settings s = vl::settings::current();
      const QString host = QStringLiteral("127.0.0.1:%1").arg(port);
      s.web.typing = s.web.main = s.web.member = s.web.org = host;
      for (QString& h : s.web.pub) h = host;
      for (QString& h : s.web.sister) h = host;
      vl::settings::setCurrent(s);
    }
    static WindowsProbe probe;
    if (!probe.start()) {
      std::fprintf(stderr, "no X display with DAMAGE\n");
      return 2;
    }
    vl::client::showMainWindow = [] {
      auto* main = new vl::client::C_FrmMain;
      probe.mainMade(main);
      main->Show();
    };
    QObject::connect(login, &vl::forms::Form::firstPainted, login, [login] {
      probe.clicked();
      login->Command2_Click();
    });
#else
    std::fprintf(stderr, "no main window in this build\n");
    return 2;
#endif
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
