#include <QApplication>
#include <QCloseEvent>
#include <QWidget>

#include <cstdlib>

#include "client/shell/client_state.h"
#include "platform/forms/msgbox.h"
#include "platform/settings/settings.h"
#include "tests/data/fixture.h"

using namespace vl::client;

namespace {
// The stand-in servers of the fixture as the current settings.
struct Env {
  fixture::Servers servers;
  explicit Env(const QString& mainHost = "127.0.0.1", const QString& catalog = "client") {
    vl::settings::Settings s;
    s.server.DB_Server = mainHost;
    s.server.DB_MemberNet = "127.0.0.";
    s.server.DB_Catalog = catalog;
    s.server.DB_Password = "secret";
    s.provider.sqliteRoot = servers.root;
    s.provider.clockFixed = "2024-05-01 00:30:05";
    vl::settings::setCurrent(s);
    resetModule1();
  }
  ~Env() {
    vl::settings::setCurrent({});
    vl::forms::setMsgBoxHook(nullptr);
    resetModule1();
  }
};

int ingMemberOk(const QString& root) {
  vl::data::ProviderConfig cfg;
  cfg.sqliteRoot = root;
  vl::data::setProviderConfig(cfg);
  vl::data::Connection c;
  vl::data::RecordsetPtr rs;
  if (!c.open(fixture::Servers::mainText()) || !c.execute("SELECT OK FROM Ing_Member WHERE Uidx = 12345", {}, &rs) ||
      rs->eof())
    return -1;
  return rs->field(0).toInt();
}

// A window whose closing handling would clear the member's mark, as the main window's does.
class MarkingWindow : public QWidget {
 protected:
  void closeEvent(QCloseEvent* e) override {
    clearMark();
    e->accept();
  }

 public:
  static void clearMark() {
    vl::data::Connection c;
    if (c.open(fixture::Servers::mainText())) c.execute("UPDATE Ing_Member SET OK = 0");
  }
};

// The child of the death test: a window that would clear the mark on closing, then the lost server time.
[[noreturn]] void lostServerTimeChild() {
  int argc = 1;
  char name[] = "state_test";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  MarkingWindow w;
  w.show();
  QObject::connect(&app, &QCoreApplication::aboutToQuit, &MarkingWindow::clearMark);
  std::atexit(&MarkingWindow::clearMark);
  vl::forms::setMsgBoxHook([](const QString& text, const QString& caption) {
    std::fprintf(stderr, "BOX[%s|%s]\n", qPrintable(text), qPrintable(caption));
  });
  M().G_ServerTime = "before";
  Get_NowTime();
  std::fprintf(stderr, "the caller went on\n");
  std::_Exit(7);
}
}  // namespace

TEST(Module1, StartsEmptyAndMemberNumberIsPlainDigits) {
  resetModule1();
  EXPECT_FALSE(M().G_MainConn);
  EXPECT_TRUE(M().G_ServerTime.isEmpty());
  EXPECT_EQ(M().G_TodayCnt, 0);
  EXPECT_EQ(memberNumText(), "0");
  M().G_MemberNum = 12345678;
  EXPECT_EQ(memberNumText(), "12345678");
  M().G_MemberNum = 4294967296.0;
  EXPECT_EQ(memberNumText(), "4294967296");
  // Integer is 16 bits, as the counters rely on.
  M().G_TodayCnt = 32767;
  ++M().G_TodayCnt;
  EXPECT_EQ(M().G_TodayCnt, -32768);
  resetModule1();
  EXPECT_EQ(M().G_MemberNum, 0);
}

TEST(Module1, ConnectionProceduresOpenNewObjectsAndReportNothing) {
  Env env;
  int boxes = 0;
  vl::forms::setMsgBoxHook([&](const QString&, const QString&) { ++boxes; });

  Open_MainDB();
  ASSERT_TRUE(M().G_MainConn && M().G_MainConn->isOpen());
  const auto first = M().G_MainConn;
  EXPECT_TRUE(M().G_MainConn->execute("SELECT * FROM NUV.UserVLN.dbo.Member").ok);
  Close_MainDB();
  EXPECT_FALSE(first->isOpen());
  Close_MainDB();
  Open_MainDB();
  EXPECT_NE(M().G_MainConn, first);
  Close_MainDB();

  // Before any login the member text is empty: closed, no message.
  Open_MemberDB();
  ASSERT_TRUE(M().G_MemberConn);
  EXPECT_FALSE(M().G_MemberConn->isOpen());
  Close_MemberDB();
  M().G_MemberConnStr = fixture::Servers::memberText();
  Open_MemberDB();
  EXPECT_TRUE(M().G_MemberConn->isOpen());
  Close_MemberDB();
  EXPECT_FALSE(M().G_MemberConn->isOpen());
  // A member server that does not exist: closed, no message.
  M().G_MemberConnStr = fixture::Servers::text("127.0.0.77", "vlnmember");
  Open_MemberDB();
  EXPECT_FALSE(M().G_MemberConn->isOpen());
  Close_MemberDB();
  EXPECT_EQ(boxes, 0);
}

TEST(Module1, UnreachableMainServerMakesTheNextStatementFail) {
  Env env("127.0.0.50");
  Open_MainDB();
  ASSERT_TRUE(M().G_MainConn);
  EXPECT_FALSE(M().G_MainConn->isOpen());
  EXPECT_FALSE(M().G_MainConn->execute("SELECT 1").ok);
  Close_MainDB();
}

TEST(Module1, GetNowTimeSetsTheGeneralTextAndEmptiesTheSharedSlots) {
  Env env;
  M().G_Rs = std::make_shared<vl::data::Recordset>(QStringList{"x"}, std::vector<QVariantList>{{1}});
  Get_NowTime();
  EXPECT_EQ(M().G_ServerTime, "2024-05-01 오전 12:30:05");
  EXPECT_EQ(M().G_ServerTime.left(10), "2024-05-01");
  EXPECT_FALSE(M().G_Rs);
  EXPECT_FALSE(M().G_Cmd);
  ASSERT_TRUE(M().G_MainConn);
  EXPECT_FALSE(M().G_MainConn->isOpen());
}

TEST(Module1DeathTest, LostServerTimeShowsTheBoxAndEndsAtOnce) {
  // Forked, so that the child works on this test's servers (no thread runs yet in this process).
  GTEST_FLAG_SET(death_test_style, "fast");
  for (const auto& [host, catalog] : {std::pair<QString, QString>{"127.0.0.50", "client"}, {"127.0.0.1", "nocatalog"}}) {
    Env env(host, catalog);
    const QString root = env.servers.root;
    {
      vl::data::Connection c;
      ASSERT_TRUE(c.open(fixture::Servers::mainText()));
      ASSERT_TRUE(c.execute("INSERT INTO Ing_Member VALUES (12345, 1, 'code')").ok);
    }
    EXPECT_EXIT(lostServerTimeChild(),
        testing::ExitedWithCode(1), "BOX\\[서버 시간을 불러오지 못하였습니다\\|Versalune프로그램\\]");
    // No closing handling ran: the member's mark is still set.
    EXPECT_EQ(ingMemberOk(root), 1) << host.toStdString();
  }
}
