// The QtWebEngine view behind WB1, loaded as a module on first use.
//
// The view draws through OpenGL. Put straight into the control, it would make Qt give the whole
// top-level window an OpenGL surface: the shown window is then made again (a flash, and its
// maximised state lost) and every later repaint of it presents all of its pixels. So the view
// lives in a window of its own (a native child window embedded in the control), born with its
// OpenGL surface, and the top-level window keeps its plain one.
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickWidget>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineHttpRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QWindow>
#include <functional>

#include "platform/browser/view_backend.h"

namespace vl::browser {
namespace {

QWebEngineHttpRequest requestFor(const Navigation& nav) {
  QWebEngineHttpRequest req(QUrl(nav.url));
  if (!nav.postData.isEmpty()) {
    req.setMethod(QWebEngineHttpRequest::Post);
    req.setPostData(nav.postData);
  }
  const QStringList lines = nav.headers.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  for (const QString& line : lines) {
    const int colon = line.indexOf(QLatin1Char(':'));
    if (colon <= 0) continue;
    req.setHeader(line.left(colon).trimmed().toLatin1(), line.mid(colon + 1).trimmed().toUtf8());
  }
  if (nav.flags & (navNoReadFromCache | navNoWriteToCache)) {
    req.setHeader("Cache-Control", "no-cache, no-store");
    req.setHeader("Pragma", "no-cache");
  }
  return req;
}

// Joins the view's own window to the control's widget tree: the size follows the container, a
// click in the view gives the container the keyboard focus, and the keys the container then gets
// go on to the view (the X input focus stays with the top-level window).
class Bridge : public QObject {
 public:
  Bridge(QWidget* holder, QWidget* view, QWidget* container) : holder_(holder), view_(view), container_(container) {
    container->installEventFilter(this);
    holder->windowHandle()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (!holder_ || !container_) return false;
    if (watched == container_) {
      switch (e->type()) {
        case QEvent::Resize:
          holder_->resize(static_cast<QResizeEvent*>(e)->size());
          return false;
        // The page hears that it is hidden, as a view inside the control would.
        case QEvent::Show:
          holder_->show();
          return false;
        case QEvent::Hide:
          holder_->hide();
          return false;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
        case QEvent::InputMethodQuery: {
          QWidget* target = holder_->focusWidget();
          if (!target && view_) target = view_->focusProxy() ? view_->focusProxy() : view_.data();
          if (!target) return false;
          QCoreApplication::sendEvent(target, e);
          return true;
        }
        default:
          return false;
      }
    }
    if (e->type() == QEvent::MouseButtonPress && !container_->hasFocus()) container_->setFocus(Qt::MouseFocusReason);
    return false;
  }

 private:
  QPointer<QWidget> holder_, view_, container_;
};

class WebViewBackend : public ViewBackend {
 public:
  explicit WebViewBackend(QWidget* parent) : holder_(new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)) {
    holder_->setAttribute(Qt::WA_QuitOnClose, false);
    auto* layout = new QVBoxLayout(holder_);
    layout->setContentsMargins(0, 0, 0, 0);
    view_ = new QWebEngineView(holder_);
    layout->addWidget(view_);
    // A hidden Quick widget marks the window as one that draws through OpenGL before it is made,
    // so it is made once with that surface rather than made again when the view's page comes.
    auto* mark = new QQuickWidget(holder_);
    mark->setGeometry(0, 0, 1, 1);
    mark->hide();
    holder_->resize(parent->size());
    holder_->winId();
    container_ = QWidget::createWindowContainer(holder_->windowHandle(), parent);
    container_->setFocusPolicy(Qt::ClickFocus);
    container_->setAttribute(Qt::WA_InputMethodEnabled);
    bridge_ = new Bridge(holder_, view_, container_);
  }
  ~WebViewBackend() override {
    delete quiet_;
    delete bridge_;
    // The holder's window goes with it; the container is left with nothing to delete.
    delete holder_.data();
    delete container_.data();
  }
  QWidget* widget() override { return container_; }

  void navigate(const Navigation& nav, std::function<void()> done) override {
    // A navigation that must leave no history entry runs on a page of its own that shares the
    // profile (its cookies reach the view), so the view's history and page stay as they are.
    QWebEnginePage* page = view_->page();
    if (nav.flags & navNoHistory) {
      delete quiet_;
      quiet_ = new QWebEnginePage(view_->page()->profile(), view_);
      page = quiet_;
    }
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = QObject::connect(page, &QWebEnginePage::loadFinished, view_, [once, done](bool) {
      QObject::disconnect(*once);
      done();
    });
    page->load(requestFor(nav));
  }

  QString currentUrl() const override { return view_->url().toString(); }

 private:
  QPointer<QWidget> holder_;
  QWebEngineView* view_ = nullptr;
  QPointer<QWidget> container_;
  Bridge* bridge_ = nullptr;
  QWebEnginePage* quiet_ = nullptr;
};

}  // namespace
}  // namespace vl::browser

extern "C" Q_DECL_EXPORT vl::browser::ViewBackend* vl_create_web_view(QWidget* parent) {
  return new vl::browser::WebViewBackend(parent);
}
