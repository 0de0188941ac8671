// The browser control against a real HTTP server on 127.0.0.1, in a real window.
#include <httplib.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlatformSurfaceEvent>
#include <QTest>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWindow>
#include <QWebEngineView>
#include <mutex>
#include <thread>

#include "platform/browser/browser.h"
#include "platform/forms/forms.h"
#include "tests/forms/qt_app.h"

using namespace vl::forms;
using vl::browser::WebBrowser;

namespace {

// Before the test program's QApplication (made when the tests start).
const bool kPrepared = (vl::browser::prepareProcess(), vl::browser::setModuleFolder(QStringLiteral(VL_PROGRAM_DIR)), true);

struct Seen {
  std::string method, path, body, cacheControl;
};

class RecordingServer {
 public:
  RecordingServer() {
    auto record = [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(m_);
      seen_.push_back({req.method, req.path, req.body, req.get_header_value("Cache-Control")});
      res.set_content("<html><body>" + req.path + "</body></html>", "text/html");
    };
    server_.Get(".*", record);
    server_.Post(".*", record);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~RecordingServer() {
    server_.stop();
    thread_.join();
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  // Every request but the browser's own favicon look-ups.
  std::vector<Seen> seen() {
    std::lock_guard<std::mutex> lock(m_);
    std::vector<Seen> out;
    for (const Seen& s : seen_)
      if (s.path != "/favicon.ico") out.push_back(s);
    return out;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex m_;
  std::vector<Seen> seen_;
};

// The view of a control (it lives in a window of its own, not under the control's widget).
QWebEngineView* viewOf(const WebBrowser& b) {
  QWidget* container = b.widget()->findChild<QWidget*>();
  for (QWidget* w : QApplication::allWidgets())
    if (auto* v = qobject_cast<QWebEngineView*>(w); v && v->window()->windowHandle() &&
                                                    v->window()->windowHandle()->parent() == container->windowHandle())
      return v;
  for (QWidget* w : QApplication::allWidgets())
    if (auto* v = qobject_cast<QWebEngineView*>(w)) return v;
  return nullptr;
}

// Counts the native windows made for one widget's window.
struct SurfaceCount : QObject {
  explicit SurfaceCount(QWidget* w) : widget(w) { qApp->installEventFilter(this); }
  ~SurfaceCount() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::PlatformSurface && o == widget->windowHandle() &&
        static_cast<QPlatformSurfaceEvent*>(e)->surfaceEventType() == QPlatformSurfaceEvent::SurfaceCreated)
      ++made;
    return false;
  }
  QWidget* widget;
  int made = 0;
};

class Host : public Form {
 public:
  Host() : Form("C_FrmMain") {
    setDeleteOnUnload(false);
    Move(0, 0, 800 * twipsPerPixelX(), 600 * twipsPerPixelY());
    WB1.Move(0, 0, 780 * twipsPerPixelX(), 560 * twipsPerPixelY());
  }
  WebBrowser WB1{this, "WB1"};

 protected:
  // The window's Load already navigates: the control queues it until its view exists.
  void Form_Load() override {
    if (!startUrl.empty()) WB1.Navigate(QString::fromStdString(startUrl));
  }

 public:
  std::string startUrl;
};

TEST(Browser, QueuesUntilTheFirstPaintThenPostsWithoutCacheOrHistory) {
  RecordingServer server;
  Host f;
  f.startUrl = server.url("/default_vln.asp?C_V=1");
  SurfaceCount surfaces(f.widget());
  f.Load();
  EXPECT_FALSE(f.WB1.hasView()) << "no view before the window is painted";
  EXPECT_EQ(f.WB1.navigations().size(), 1u);
  f.Show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.WB1.hasView(); }, 10000)) << "view module missing or not made";
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.seen().size() >= 1; }, 20000));
  EXPECT_EQ(server.seen()[0].method, "GET");
  EXPECT_EQ(server.seen()[0].path, "/default_vln.asp");

  QWebEngineView* view = viewOf(f.WB1);
  ASSERT_TRUE(view);
  // The window was made once and keeps its plain surface: the view draws in a window of its own.
  EXPECT_EQ(surfaces.made, 1);
  EXPECT_EQ(f.widget()->windowHandle()->surfaceType(), QSurface::RasterSurface);
  EXPECT_NE(view->window(), f.widget());
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->url().path() == "/default_vln.asp"; }, 10000));
  const int historyBefore = view->history()->count();

  const QByteArray body = "id=demo&pwd=demo1234";
  f.WB1.Navigate(QString::fromStdString(server.url("/mem/login_check.asp")), 14, QString(), body,
                 "Content-Type: application/x-www-form-urlencoded\r\n");
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.seen().size() >= 2; }, 20000));
  const Seen post = server.seen()[1];
  EXPECT_EQ(post.method, "POST");
  EXPECT_EQ(post.path, "/mem/login_check.asp");
  EXPECT_EQ(post.body, body.toStdString());
  EXPECT_NE(post.cacheControl.find("no-cache"), std::string::npos);
  QTest::qWait(300);
  EXPECT_EQ(view->history()->count(), historyBefore) << "the post leaves no history entry";
  EXPECT_EQ(view->url().path(), "/default_vln.asp");

  ASSERT_EQ(f.WB1.navigations().size(), 2u);
  EXPECT_EQ(f.WB1.navigations()[1].flags, 14);
  EXPECT_EQ(f.WB1.navigations()[1].postData, body);

  f.WB1.Navigate(QString::fromStdString(server.url("/main.asp")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->url().path() == "/main.asp"; }, 20000));
  f.WB1.setVisible(false);
  EXPECT_FALSE(view->isVisible());
  EXPECT_EQ(surfaces.made, 1);
  f.Unload();
}

// Keys the control gets once the page was clicked reach the page (the view's window never has
// the X input focus of its own).
TEST(Browser, KeysGivenToTheControlReachThePage) {
  RecordingServer server;
  Host f;
  f.startUrl = server.url("/start.asp");
  f.Show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.WB1.hasView(); }, 10000));
  QWebEngineView* view = viewOf(f.WB1);
  ASSERT_TRUE(view);
  bool loaded = false;
  QObject::connect(view, &QWebEngineView::loadFinished, [&](bool) { loaded = true; });
  view->setHtml(QStringLiteral("<input id=t autofocus>"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return loaded; }, 20000));
  QWidget* container = f.WB1.widget()->findChild<QWidget*>();
  ASSERT_TRUE(container);
  container->setFocus();
  QTest::qWait(200);
  QTest::keyClicks(container, QStringLiteral("abc"));
  QString value;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    view->page()->runJavaScript(QStringLiteral("document.getElementById('t').value"),
                                [&](const QVariant& v) { value = v.toString(); });
    QTest::qWait(50);
    return value == QLatin1String("abc");
  }, 10000)) << value.toStdString();
  f.Unload();
}

// A navigation goes out when it is asked for, the control shown or hidden: before the window's
// first paint it waits for that paint, after it the view is made at once.
TEST(Browser, ANavigationOfAHiddenControlGoesOut) {
  for (const bool beforePaint : {true, false}) {
    SCOPED_TRACE(beforePaint ? "asked before the first paint" : "asked after it");
    RecordingServer server;
    Host f;
    f.WB1.setVisible(false);
    f.Load();
    const QByteArray body = "id=demo&pwd=demo1234";
    const QString url = QString::fromStdString(server.url("/mem/login_check.asp"));
    if (beforePaint) f.WB1.Navigate(url, 14, QString(), body, QString());
    bool painted = false;
    QObject::connect(&f, &Form::firstPainted, [&] { painted = true; });
    f.Show();
    if (!beforePaint) {
      ASSERT_TRUE(QTest::qWaitFor([&] { return painted; }, 10000));
      QTest::qWait(100);
      EXPECT_FALSE(f.WB1.hasView()) << "nothing asked for the view yet";
      f.WB1.Navigate(url, 14, QString(), body, QString());
    }
    ASSERT_TRUE(QTest::qWaitFor([&] {
      for (const Seen& s : server.seen())
        if (s.method == "POST") return true;
      return false;
    }, 20000)) << "no post while the control is hidden";
    for (const Seen& s : server.seen())
      if (s.method == "POST") EXPECT_EQ(s.body, body.toStdString());
    EXPECT_FALSE(f.WB1.Visible());
    f.Unload();
  }
}

}  // namespace
