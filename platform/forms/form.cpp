#include "platform/forms/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace vl::forms {

namespace {
QList<QPointer<Form>>& registry() {
  static QList<QPointer<Form>> forms;
  return forms;
}
// The window of ours that was active last: Activate runs when another of ours becomes active,
// not when the program as a whole gets the focus back.
QPointer<Form> g_lastActive;
}  // namespace

class FormWindow : public QWidget {
 public:
  explicit FormWindow(Form* f) : form_(f) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAttribute(Qt::WA_OpaquePaintEvent, true);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!form_) return;
    QPainter p(this);
    p.fillRect(rect(), toQColor(form_->backColor_));
    if (!form_->picture_.isNull()) p.drawPixmap(0, 0, form_->picture_);
    p.end();
    if (!form_->painted_) {
      form_->painted_ = true;
      QPointer<Form> f = form_;
      // After this paint is on the screen.
      QTimer::singleShot(0, f, [f] {
        if (f) Q_EMIT f->firstPainted();
      });
    }
  }
  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
    if (form_ && form_->loaded_) form_->raiseResize();
  }
  void moveEvent(QMoveEvent* e) override {
    QWidget::moveEvent(e);
    if (form_) form_->onFramePossiblyChanged();
  }
  void changeEvent(QEvent* e) override {
    QWidget::changeEvent(e);
    if (!form_) return;
    if (e->type() == QEvent::WindowStateChange) {
      const Qt::WindowStates s = windowState();
      const Qt::WindowStates old = static_cast<QWindowStateChangeEvent*>(e)->oldState();
      form_->state_ = (s & Qt::WindowMinimized) ? vbMinimized : (s & Qt::WindowMaximized) ? vbMaximized : vbNormal;
      // Minimising and restoring keep the size, so no resize event comes; the layout must still
      // hear of both.
      if ((s & Qt::WindowMinimized) != (old & Qt::WindowMinimized) && form_->loaded_) form_->raiseResize();
    } else if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
      form_->onWindowActivated();
    }
  }
  void closeEvent(QCloseEvent* e) override {
    if (!form_ || form_->closing_ || !form_->loaded_) {
      e->accept();
      return;
    }
    if (form_->runCloseWays(UnloadMode::ControlMenu)) {
      form_->finishUnload(false);
      e->accept();
    } else if (!form_->loaded_) {
      e->accept();  // its own handlers unloaded it meanwhile
    } else {
      e->ignore();
    }
  }

 private:
  QPointer<Form> form_;
};

Form::Form(const char* name) : window_(new FormWindow(this)) {
  setObjectName(QString::fromUtf8(name));
  window_->setObjectName(QString::fromUtf8(name));
  window_->setFont(makeFont(QString::fromUtf8(kDefaultFontName), kDefaultFontSize, false));
  applyFlags();
}

Form::~Form() {
  registry().removeAll(QPointer<Form>(this));
  registry().removeAll(QPointer<Form>());
  if (window_) delete window_.data();
}

QWidget* Form::widget() const { return window_; }
QWidget* Form::canvas() const { return window_; }

void Form::setCaption(const QString& c) {
  caption_ = c;
  if (window_) window_->setWindowTitle(c);
}

void Form::setBorderStyle(BorderStyle b) {
  border_ = b;
  applyFlags();
  applySize();
}
void Form::setMinButton(bool on) {
  minButton_ = on;
  applyFlags();
}
void Form::setMaxButton(bool on) {
  maxButton_ = on;
  applyFlags();
}

void Form::applyFlags() {
  if (!window_) return;
  // These become the window manager's hints (_MOTIF_WM_HINTS; a fixed border also fixes the size
  // in WM_NORMAL_HINTS). Openbox takes away the maximise of a fixed window but keeps a minimise
  // button whatever the hints say, with the dead maximise button's place beside it.
  Qt::WindowFlags f = Qt::Window;
  if (border_ == BorderStyle::None) {
    f |= Qt::FramelessWindowHint;
  } else {
    f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (minButton_) f |= Qt::WindowMinimizeButtonHint;
    if (maxButton_ && border_ == BorderStyle::Sizable) f |= Qt::WindowMaximizeButtonHint;
  }
  const bool wasVisible = window_->isVisible();
  window_->setWindowFlags(f);
  if (wasVisible) window_->show();
}

int Form::WindowState() const { return state_; }

void Form::setWindowState(int state) {
  state_ = state;
  if (!window_ || !window_->isVisible()) return;
  if (state == vbMinimized) window_->showMinimized();
  else if (state == vbMaximized) window_->showMaximized();
  else window_->showNormal();
}

void Form::setPicture(const QPixmap& p) {
  picture_ = p;
  if (window_) window_->update();
}
void Form::setBackColor(OleColor c) {
  backColor_ = c;
  if (window_) window_->update();
}
void Form::setIcon(const QIcon& icon) {
  if (window_) window_->setWindowIcon(icon);
}
void Form::setMousePointer(int pointer) {
  if (!window_) return;
  if (pointer == vbDefault) window_->unsetCursor();
  else window_->setCursor(cursorFor(pointer));
}

double Form::Left() const { return window_ ? toTwipsX(window_->frameGeometry().x()) : 0; }
double Form::Top() const { return window_ ? toTwipsY(window_->frameGeometry().y()) : 0; }

void Form::Move(double left, double top, double width, double height) {
  width_ = width;
  height_ = height;
  if (window_) window_->move(toPixelsX(left), toPixelsY(top));
  applySize();
}

// The client area is the outer size less the window manager's frame (none until it is known).
void Form::applySize() {
  if (!window_ || width_ <= 0 || height_ <= 0) return;
  if (state_ != vbNormal && window_->isVisible()) return;
  const int w = qMax(1, toPixelsX(width_) - frame_.left() - frame_.right());
  const int h = qMax(1, toPixelsY(height_) - frame_.top() - frame_.bottom());
  if (border_ == BorderStyle::Sizable) {
    window_->setMinimumSize(0, 0);
    window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window_->resize(w, h);
  } else {
    window_->setFixedSize(w, h);
  }
}

void Form::onFramePossiblyChanged() {
  if (!window_ || !window_->isVisible()) return;
  const QRect fg = window_->frameGeometry(), g = window_->geometry();
  const QMargins m(g.left() - fg.left(), g.top() - fg.top(), fg.right() - g.right(), fg.bottom() - g.bottom());
  if (m.left() < 0 || m.top() < 0) return;
  // A window first shown maximised learns its frame there; its restored size and place are fitted
  // to that frame when it first stands restored.
  if (m == frame_ && (framedNormal_ || state_ != vbNormal)) return;
  frame_ = m;
  if (state_ == vbNormal) {
    framedNormal_ = true;
    applySize();
    if (startPos_ == StartUpPosition::CenterScreen) centre();
  }
}

void Form::centre() {
  QScreen* s = window_->screen() ? window_->screen() : QGuiApplication::primaryScreen();
  if (!s) return;
  const QRect avail = s->availableGeometry();
  const int w = toPixelsX(width_ > 0 ? width_ : toTwipsX(window_->width()));
  const int h = toPixelsY(height_ > 0 ? height_ : toTwipsY(window_->height()));
  window_->move(avail.left() + (avail.width() - w) / 2, avail.top() + (avail.height() - h) / 2);
}

void Form::Load() {
  if (loaded_ || loading_) return;
  loading_ = true;
  loaded_ = true;
  registry().append(QPointer<Form>(this));
  guardHandler("Load", [this] { Form_Load(); });
  loading_ = false;
}

void Form::Show() {
  Load();
  if (!loaded_ || closing_ || !window_) return;  // unloaded inside its own Load
  if (!shownOnce_) {
    shownOnce_ = true;
    applySize();
    // Also for a window first shown maximised: where it stands now is where it is restored to.
    if (startPos_ == StartUpPosition::CenterScreen && state_ != vbMinimized) centre();
  }
  if (state_ == vbMaximized) window_->showMaximized();
  else if (state_ == vbMinimized) window_->showMinimized();
  else window_->show();
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
    window_->raise();
    window_->activateWindow();
  }
  // Without a window manager no activation comes: a form shown by the program becomes its
  // active window here, and the window manager's activation that may follow finds it so.
  if (loaded_ && g_lastActive != this) onWindowActivated();
}

void Form::Hide() {
  if (window_) window_->hide();
}

void Form::onWindowActivated() {
  if (!loaded_ || closing_ || g_lastActive == this) return;
  g_lastActive = this;
  raiseActivate();
}

void Form::raiseActivate() {
  guardHandler("Activate", [this] { Form_Activate(); });
}
void Form::raiseResize() {
  guardHandler("Resize", [this] { Form_Resize(); });
}

bool Form::Unload() {
  if (!loaded_ || closing_) return true;
  if (!runCloseWays(UnloadMode::Code)) return !loaded_;
  finishUnload(true);
  return true;
}

bool Form::requestClose(UnloadMode mode) {
  if (!loaded_ || closing_) return true;
  if (mode == UnloadMode::Code) return Unload();
  if (!runCloseWays(mode)) return !loaded_;
  finishUnload(true);
  return true;
}

bool Form::runCloseWays(UnloadMode mode) {
  int cancel = 0;
  guardHandler("QueryUnload", [&] { Form_QueryUnload(cancel, mode); });
  if (cancel || !loaded_) return false;
  guardHandler("Unload", [&] { Form_Unload(cancel); });
  return cancel == 0 && loaded_;
}

void Form::finishUnload(bool closeWindow) {
  closing_ = true;
  loaded_ = false;
  registry().removeAll(QPointer<Form>(this));
  if (g_lastActive == this) g_lastActive = nullptr;
  // close() lets the program end when this was its last window.
  if (closeWindow && window_) window_->close();
  Q_EMIT unloaded();
  if (deleteOnUnload_) deleteLater();
  else {
    closing_ = false;
    shownOnce_ = false;
    framedNormal_ = false;
    painted_ = false;
  }
}

QList<Form*> loadedForms() {
  QList<Form*> out;
  for (const auto& f : registry())
    if (f && f->isLoaded()) out.append(f.data());
  return out;
}

bool closeAllForms(UnloadMode mode) {
  bool all = true;
  const QList<Form*> forms = loadedForms();
  // The newest window first, as the member's desktop would close them.
  for (int i = forms.size() - 1; i >= 0; --i) {
    QPointer<Form> f = forms[i];
    if (f && f->isLoaded() && !f->requestClose(mode)) all = false;
  }
  return all;
}

namespace {
int g_signalFds[2] = {-1, -1};

void onSignal(int sig) {
  const char c = static_cast<char>(sig);
  if (g_signalFds[0] >= 0) {
    ssize_t n = ::write(g_signalFds[0], &c, 1);
    (void)n;
  }
}

void closeFromSignal(int sig) {
  const UnloadMode mode = sig == SIGHUP ? UnloadMode::AppWindows : UnloadMode::TaskManager;
  if (loadedForms().isEmpty()) {
    QCoreApplication::quit();
    return;
  }
  closeAllForms(mode);
}
}  // namespace

void installCloseSignals() {
  static bool done = false;
  if (done || !QCoreApplication::instance()) return;
  done = true;
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalFds) == 0) {
    auto* notifier = new QSocketNotifier(g_signalFds[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
      char c = 0;
      if (::read(g_signalFds[1], &c, 1) == 1) closeFromSignal(static_cast<unsigned char>(c));
    });
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
  }
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    QObject::connect(app, &QGuiApplication::commitDataRequest, [](QSessionManager& manager) {
      if (!closeAllForms(UnloadMode::AppWindows)) manager.cancel();
    });
  }
}

}  // namespace vl::forms
