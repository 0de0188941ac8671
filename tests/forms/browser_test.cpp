// The browser control against a real HTTP server on 127.0.0.1, in a real window.
#include <httplib.h>

#include <QTest>
#include <QWebEngineHistory>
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
  void Form_Load() override { WB1.Navigate(QString::fromStdString(startUrl)); }

 public:
  std::string startUrl;
};

TEST(Browser, QueuesUntilTheFirstPaintThenPostsWithoutCacheOrHistory) {
  RecordingServer server;
  Host f;
  f.startUrl = server.url("/default_vln.asp?C_V=1");
  f.Load();
  EXPECT_FALSE(f.WB1.hasView()) << "no view before the window is painted";
  EXPECT_EQ(f.WB1.navigations().size(), 1u);
  f.Show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.WB1.hasView(); }, 10000)) << "view module missing or not made";
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.seen().size() >= 1; }, 20000));
  EXPECT_EQ(server.seen()[0].method, "GET");
  EXPECT_EQ(server.seen()[0].path, "/default_vln.asp");

  auto* view = f.WB1.widget()->findChild<QWebEngineView*>();
  ASSERT_TRUE(view);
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
  f.Unload();
}

}  // namespace
