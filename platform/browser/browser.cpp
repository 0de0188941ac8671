#include "platform/browser/browser.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QLoggingCategory>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdlib>

#include "platform/shell/shell.h"

namespace vl::browser {

namespace {
bool g_viewsAllowed = true;
QString g_moduleFolder;
QtMessageHandler g_nextHandler = nullptr;

// QtWebEngine asks on every start for shared GL contexts before the application object. Asked for,
// they load the GL driver into every start, long before any web view: 2.5 times the start-up
// window's time and memory here (startup_bench). So they are not, the view draws without them, and
// the notices that say so are not passed on to the member's terminal.
bool declinedGlNotice(const QString& msg) {
  return msg.startsWith(QLatin1String("Qt WebEngine seems to be initialized from a plugin.")) ||
         msg.startsWith(QLatin1String("WebEngineContext used before QtWebEngineCore::initialize()")) ||
         msg.trimmed() == QLatin1String("No suitable graphics backend found");
}

void filterMessages(QtMsgType type, const QMessageLogContext& context, const QString& msg) {
  if (type == QtWarningMsg && declinedGlNotice(msg)) return;
  if (g_nextHandler) {
    g_nextHandler(type, context, msg);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, msg)));
  }
}

using Factory = ViewBackend* (*)(QWidget* parent);

// The view module lives beside the program (the program folder), else in the folder a test names.
Factory loadFactory() {
  static Factory factory = nullptr;
  static bool tried = false;
  if (tried) return factory;
  tried = true;
  QStringList places = {QCoreApplication::applicationDirPath()};
  if (!g_moduleFolder.isEmpty()) places << g_moduleFolder;
  for (const QString& dir : places) {
    QLibrary lib(QDir(dir).filePath(QStringLiteral("libvl_webview.so")));
    if (!QFile::exists(lib.fileName())) continue;
    lib.setLoadHints(QLibrary::ExportExternalSymbolsHint);
    if (!lib.load()) {
      std::fprintf(stderr, "Versalune: the web view could not be loaded: %s\n", qPrintable(lib.errorString()));
      continue;
    }
    factory = reinterpret_cast<Factory>(lib.resolve("vl_create_web_view"));
    if (factory) break;
  }
  return factory;
}
}  // namespace

void prepareProcess() {
  if (vl::shell::isRoot()) {
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--no-sandbox")) {
      if (!flags.isEmpty()) flags += ' ';
      flags += "--no-sandbox";
      qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    }
  }
  // QtWebEngine reports its GL set-up on every start; that is no message for the member.
  static const bool filtered = (g_nextHandler = qInstallMessageHandler(filterMessages), true);
  (void)filtered;
  QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.debug=false\nqt.webenginecontext.info=false"));
}

void WebBrowser::setViewsAllowed(bool on) { g_viewsAllowed = on; }

void setModuleFolder(const QString& folder) { g_moduleFolder = folder; }

// The control's own widget: white until the view is in, and the signal to make the view.
class BrowserHost : public QWidget {
 public:
  WebBrowser* owner = nullptr;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), Qt::white);
    if (owner) owner->scheduleView();
  }
};

WebBrowser::WebBrowser(vl::forms::Container* parent, const char* name)
    : Control(parent, new BrowserHost, name, false) {
  static_cast<BrowserHost*>(widget())->owner = this;
  auto* layout = new QVBoxLayout(widget());
  layout->setContentsMargins(0, 0, 0, 0);
  // The window's first paint: a navigation asked for before it (the control shown or not) makes
  // the view then, and one asked for after it at once.
  if (QWidget* top = widget()->window(); top && top != widget()) top->installEventFilter(this);
}

bool WebBrowser::eventFilter(QObject* watched, QEvent* event) {
  if (widget() && watched == widget()->window() && watched != widget()) {
    if (event->type() == QEvent::Paint && !windowPainted_) {
      windowPainted_ = true;
      if (!pending_.empty()) scheduleView();
    }
    return false;  // the window's own events are not the control's
  }
  return Control::eventFilter(watched, event);
}

// The view is made on the event loop after the paint that asked for it, so the window's first
// pixels never wait for the web engine.
void WebBrowser::scheduleView() {
  if (backend_ || viewScheduled_ || !g_viewsAllowed) return;
  viewScheduled_ = true;
  QPointer<WebBrowser> b = this;
  QTimer::singleShot(0, this, [b] {
    if (b) b->createView();
  });
}

WebBrowser::~WebBrowser() {
  if (widget()) static_cast<BrowserHost*>(widget())->owner = nullptr;
  backend_.reset();
}

void WebBrowser::Navigate(const QString& url) { Navigate(url, 0, QString(), QByteArray(), QString()); }

void WebBrowser::Navigate(const QString& url, int flags, const QString& target, const QByteArray& postData,
                          const QString& headers) {
  Navigation nav{url, flags, target, postData, headers};
  history_.push_back(nav);
  pending_.push_back(nav);
  if (!backend_ && windowPainted_) scheduleView();
  pump();
}

QString WebBrowser::LocationURL() const {
  if (backend_) return backend_->currentUrl();
  return history_.empty() ? QString() : history_.back().url;
}

bool WebBrowser::createView() {
  if (backend_) return true;
  if (!widget()) return false;
  Factory f = loadFactory();
  if (!f) return false;
  backend_.reset(f(widget()));
  if (!backend_) return false;
  widget()->layout()->addWidget(backend_->widget());
  backend_->widget()->show();
  pump();
  return true;
}

// Queued navigations go one after another, so a form post completes before the next page.
void WebBrowser::pump() {
  if (!backend_ || busy_ || pending_.empty()) return;
  const bool queued = pending_.size() > 1;
  Navigation nav = pending_.front();
  pending_.erase(pending_.begin());
  if (!queued) {
    backend_->navigate(nav, [] {});
    pump();
    return;
  }
  busy_ = true;
  QPointer<WebBrowser> self = this;
  backend_->navigate(nav, [self] {
    if (!self) return;
    self->busy_ = false;
    self->pump();
  });
}

}  // namespace vl::browser
