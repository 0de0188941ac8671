// The QtWebEngine view behind WB1, loaded as a module on first use.
#include <QWebEngineHistory>
#include <QWebEngineHttpRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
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

class WebViewBackend : public ViewBackend {
 public:
  explicit WebViewBackend(QWidget* parent) : view_(new QWebEngineView(parent)) {}
  ~WebViewBackend() override {
    delete quiet_;
    delete view_;
  }
  QWidget* widget() override { return view_; }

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
  QWebEngineView* view_;
  QWebEnginePage* quiet_ = nullptr;
};

}  // namespace
}  // namespace vl::browser

extern "C" Q_DECL_EXPORT vl::browser::ViewBackend* vl_create_web_view(QWidget* parent) {
  return new vl::browser::WebViewBackend(parent);
}
