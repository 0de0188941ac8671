// The main window's links: every page in the browser control (its recorded navigations) or in the
// system browser (a recording script as the browser command), the values in their queries, the
// links that need a login, the join notice, the remote-support download and the sponsorship panels.
#include <QFile>
#include <QTest>
#include <QWindow>
#include <functional>

#include "mainwin_fixture.h"
#include "platform/net/download.h"
#include "webhost/webhost.h"

using namespace vl::client;
using namespace vl::forms;
using mwtest::u;

namespace {

enum class Opens { Control, System };

struct LinkCase {
  const char* name;
  std::function<void(C_FrmMain&)> click;
  Opens where;
  const char* url;  // as it must arrive (browser control: the navigation; system browser: its one argument)
};

// A member whose ID, name and code hold blanks, "&", "#" and quotes: each value stays one value.
const char* const kOddId = "kim lee&#'\"1";
const char* const kOddName = "김 철수 \"K&J\"";
const char* const kOddMcode = "VLN 10#01";

const LinkCase kLinks[] = {
    {"Top_Title", [](C_FrmMain& f) { f.Top_Title.raiseClick(); }, Opens::Control, "http://typing.test/main.asp"},
    {"LinkSite1", [](C_FrmMain& f) { f.LinkSite(1).raiseClick(); }, Opens::Control, "http://typing.test/main.asp"},
    {"Image11", [](C_FrmMain& f) { f.Image11.raiseClick(); }, Opens::Control, "http://typing.test/quiz/index.asp"},
    {"Image1", [](C_FrmMain& f) { f.Image1.raiseClick(); }, Opens::Control,
     "http://typing.test/board/board_list.asp?b=err&l=VLN%2010%2301&k=hrv&i=kim%20lee%26%23%27%221"},
    {"Image12", [](C_FrmMain& f) { f.Image12.raiseClick(); }, Opens::Control, "http://typing.test/certified/?p=hrv&n=1001"},
    {"Image7", [](C_FrmMain& f) { f.Image7.raiseClick(); }, Opens::Control, "http://typing.test/nuv/nuv.asp?k=hrv"},
    {"Image8", [](C_FrmMain& f) { f.Image8.raiseClick(); }, Opens::Control,
     "http://typing.test/nuv/honor_list.asp?rcnt=0&g=hrv"},
    {"Command3", [](C_FrmMain& f) { f.Command3.raiseClick(); }, Opens::System, "http://typing.test/vlnqt/vlnqt_main.asp"},
    {"Command4", [](C_FrmMain& f) { f.Command4.raiseClick(); }, Opens::System,
     "http://typing.test/kidsqt/default_kids.asp"},
    {"Command5", [](C_FrmMain& f) { f.Command5.raiseClick(); }, Opens::System, "http://typing.test/ovlen/read.asp"},
    {"Banner1_0", [](C_FrmMain& f) { f.Banner1(0).raiseClick(); }, Opens::System, "http://typing.test/quiz/index.asp"},
    {"Banner1_1", [](C_FrmMain& f) { f.Banner1(1).raiseClick(); }, Opens::System, "http://typing.test/memory/"},
    {"Banner1_2", [](C_FrmMain& f) { f.Banner1(2).raiseClick(); }, Opens::System, "http://typing.test/crossword/"},
    {"Banner2_0", [](C_FrmMain& f) { f.Banner2(0).raiseClick(); }, Opens::System,
     "http://sister1.test/sermon_201352.asp"},
    {"Banner2_1", [](C_FrmMain& f) { f.Banner2(1).raiseClick(); }, Opens::System, "http://sister1.test/event_eng.asp"},
    {"Banner2_2", [](C_FrmMain& f) { f.Banner2(2).raiseClick(); }, Opens::System, "http://pub4.test/edu_lec.php"},
    {"Banner2_3", [](C_FrmMain& f) { f.Banner2(3).raiseClick(); }, Opens::System, "http://pub5.test/"},
    {"LinkSite0", [](C_FrmMain& f) { f.LinkSite(0).raiseClick(); }, Opens::System, "http://main.test"},
    {"LinkSite2", [](C_FrmMain& f) { f.LinkSite(2).raiseClick(); }, Opens::System, "http://pub1.test"},
    {"LinkSite3", [](C_FrmMain& f) { f.LinkSite(3).raiseClick(); }, Opens::System, "http://main.test/educh"},
    {"LinkSite4", [](C_FrmMain& f) { f.LinkSite(4).raiseClick(); }, Opens::System, "http://sister1.test"},
    {"LinkSite5", [](C_FrmMain& f) { f.LinkSite(5).raiseClick(); }, Opens::System, "http://pub2.test"},
    {"LinkSite6", [](C_FrmMain& f) { f.LinkSite(6).raiseClick(); }, Opens::System, "http://main.test/season"},
    {"LinkSite7", [](C_FrmMain& f) { f.LinkSite(7).raiseClick(); }, Opens::System, "http://sister1.test/vod"},
    {"LinkSite8", [](C_FrmMain& f) { f.LinkSite(8).raiseClick(); }, Opens::System, "http://sister2.test"},
    {"LinkSite9", [](C_FrmMain& f) { f.LinkSite(9).raiseClick(); }, Opens::System, "http://sister3.test"},
    {"LinkSite10", [](C_FrmMain& f) { f.LinkSite(10).raiseClick(); }, Opens::System, "http://main.test/home"},
    {"LinkSite11", [](C_FrmMain& f) { f.LinkSite(11).raiseClick(); }, Opens::System, "http://main.test/mission"},
    {"LinkSite12", [](C_FrmMain& f) { f.LinkSite(12).raiseClick(); }, Opens::System, "http://pub4.test"},
    {"LinkSite13", [](C_FrmMain& f) { f.LinkSite(13).raiseClick(); }, Opens::System, "http://pub5.test"},
    {"LinkSite14", [](C_FrmMain& f) { f.LinkSite(14).raiseClick(); }, Opens::System, "http://pub3.test"},
    {"Label3", [](C_FrmMain& f) { f.Label3.raiseClick(); }, Opens::System, "http://main.test/login.asp?loc=idpw&i=1"},
    {"Img_Sup0", [](C_FrmMain& f) { f.Img_Sup(0).raiseClick(); }, Opens::System, "http://org.test/QAR/love_04-.asp"},
    {"Label_Cell", [](C_FrmMain& f) { f.Label_Cell.raiseClick(); }, Opens::System,
     "http://typing.test/danal/taza_ready.asp?church=kim%20lee%26%23%27%221&name=%B1%E8%20%C3%B6%BC%F6%20%22K%26J%22"},
    {"Label_Phone", [](C_FrmMain& f) { f.Label_Phone.raiseClick(); }, Opens::System,
     "http://typing.test/danal/phon/ready.asp?church=kim%20lee%26%23%27%221&name=%B1%E8%20%C3%B6%BC%F6%20%22K%26J%22"},
};

class LinksTest : public mwtest::MainWinTest {
 protected:
  void webSettings(vl::settings::Settings& s) override {
    s.web.typing = u("typing.test");
    s.web.main = u("main.test");
    s.web.org = u("org.test");
    s.web.pub = {u("pub1.test"), u("pub2.test"), u("pub3.test"), u("pub4.test"), u("pub5.test")};
    s.web.sister = {u("sister1.test"), u("sister2.test"), u("sister3.test")};
    adjustHosts(s);
    // Records each start: its number of arguments, then each argument on a line.
    browserLog_ = tmp_.filePath(u("browser.log"));
    const QString script = tmp_.filePath(u("browser.sh"));
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >> '" + QFile::encodeName(browserLog_) + "'\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    s.browserCommand = script;
  }
  virtual void adjustHosts(vl::settings::Settings&) {}

  // Every start of the browser so far, as its argument lists.
  std::vector<QStringList> browserCalls() {
    std::vector<QStringList> calls;
    QFile f(browserLog_);
    if (!f.open(QIODevice::ReadOnly)) return calls;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size() && !lines[i].isEmpty();) {
      const int n = lines[i].toInt();
      calls.push_back(lines.mid(i + 1, n));
      i += n + 1;
    }
    return calls;
  }
  // Waits for the browser's start number n (from 0) and returns its arguments.
  QStringList browserCall(std::size_t n) {
    static_cast<void>(QTest::qWaitFor([&] { return browserCalls().size() > n; }, 5000));
    const auto calls = browserCalls();
    return calls.size() > n ? calls[n] : QStringList{u("<no start>")};
  }

  // The member with the odd values, logged in with the Korean Revised text chosen.
  void loginOddMember() {
    onMain(u("UPDATE NUV.UserVLN.dbo.Member SET id = ?, name = ? WHERE id = 'demo'"), {u(kOddId), u(kOddName)});
    onMain(u("UPDATE NUV.nuv2013.dbo.Login_Log SET Mcode = ? WHERE num = 1001"), {u(kOddMcode)});
    settingsRow("hrv");
    open();
    typeLogin(u(kOddId), u(mwtest::kDemoPassword));
    ASSERT_TRUE(M().G_LoggedIn);
  }

  QString lastNavigation() { return navigatedUrls().value(navigatedUrls().size() - 1); }

  QString browserLog_;
};

TEST_F(LinksTest, EveryLinkOpensItsPageWithTheMembersValuesEachKeptInItsOwnQueryValue) {
  loginOddMember();
  std::size_t starts = 0;
  for (const LinkCase& c : kLinks) {
    SCOPED_TRACE(c.name);
    // The dashboard showing, as after a Bible choice.
    w().WB1.setVisible(false);
    w().Pic_Home.setVisible(true);
    const std::size_t navs = w().WB1.navigations().size();
    c.click(w());
    if (c.where == Opens::Control) {
      ASSERT_EQ(w().WB1.navigations().size(), navs + 1);
      const auto& nav = w().WB1.navigations().back();
      EXPECT_EQ(nav.url, u(c.url));
      EXPECT_TRUE(nav.postData.isEmpty());
      EXPECT_EQ(nav.flags, 0);
      EXPECT_TRUE(w().WB1.Visible());
      EXPECT_FALSE(w().Pic_Home.Visible());
    } else {
      EXPECT_EQ(browserCall(starts++), QStringList{u(c.url)});
      EXPECT_EQ(w().WB1.navigations().size(), navs);
      EXPECT_FALSE(w().WB1.Visible());
      EXPECT_TRUE(w().Pic_Home.Visible());
    }
  }
  EXPECT_FALSE(w().Pic_MSG.Visible());
  EXPECT_TRUE(boxes_.isEmpty());
  EXPECT_EQ(browserCalls().size(), starts);
}

TEST_F(LinksTest, LoggedOutTheThreeMemberPagesAskForALoginAndTheOthersOpenWithEmptyValues) {
  C_FrmMain& f = open();
  const QStringList before = navigatedUrls();
  for (Image* image : {&f.Image12, &f.Image7, &f.Image8}) {
    SCOPED_TRACE(image->Name().toStdString());
    f.Pic_MSG.setVisible(false);
    image->raiseClick();
    EXPECT_TRUE(f.Pic_MSG.Visible());
    EXPECT_EQ(f.LMSG.Caption(), u("로그인을 해 주세요"));
    EXPECT_EQ(f.m_Msg, u("로그인을 해 주세요"));
    EXPECT_TRUE(f.Timer2.Enabled());
    EXPECT_EQ(navigatedUrls(), before);
  }
  f.Image1.raiseClick();
  EXPECT_EQ(lastNavigation(), u("http://typing.test/board/board_list.asp?b=err&l=&k=&i="));
  EXPECT_TRUE(f.WB1.Visible());
  f.Label_Cell.raiseClick();
  EXPECT_EQ(browserCall(0), QStringList{u("http://typing.test/danal/taza_ready.asp?church=&name=")});
}

TEST_F(LinksTest, AfterALogoutTheLinksStillCarryTheLastMembersValues) {
  loginOddMember();
  logout();
  ASSERT_FALSE(M().G_LoggedIn);
  w().Image1.raiseClick();
  EXPECT_EQ(lastNavigation(),
            u("http://typing.test/board/board_list.asp?b=err&l=VLN%2010%2301&k=hrv&i=kim%20lee%26%23%27%221"));
  w().Label_Phone.raiseClick();
  EXPECT_EQ(browserCall(0), QStringList{u("http://typing.test/danal/phon/ready.asp?church=kim%20lee%26%23%27%221"
                                          "&name=%B1%E8%20%C3%B6%BC%F6%20%22K%26J%22")});
  const std::size_t navs = w().WB1.navigations().size();
  w().Image7.raiseClick();
  EXPECT_EQ(w().LMSG.Caption(), u("로그인을 해 주세요"));
  EXPECT_EQ(w().WB1.navigations().size(), navs);
}

TEST_F(LinksTest, PagesKeyedByTheKindGetTheProgressKindOfTheChosenBibleAndItsReadThrough) {
  settingsRow("hrv");
  open();
  loginDemo();
  struct Kind {
    Image* button;
    const char* kind;
  };
  for (const Kind& k : {Kind{&w().Command6, "hrv"}, Kind{&w().Command7, "heb"}, Kind{&w().Command2, "niv"},
                        Kind{&w().Command1, "hrv"}}) {
    SCOPED_TRACE(k.kind);
    k.button->raiseClick();
    ASSERT_EQ(M().G_Kind, u(k.kind));
    w().Image7.raiseClick();
    EXPECT_EQ(lastNavigation(), u("http://typing.test/nuv/nuv.asp?k=") + u(k.kind));
    w().Image12.raiseClick();
    EXPECT_EQ(lastNavigation(), u("http://typing.test/certified/?p=") + u(k.kind) + u("&n=1001"));
    w().Image1.raiseClick();
    EXPECT_EQ(lastNavigation(), u("http://typing.test/board/board_list.asp?b=err&l=VLN1001&k=") + u(k.kind) +
                                    u("&i=demo"));
  }
  // A member in the third read-through.
  onMember(u("UPDATE hrv_taza SET b_read = 3 WHERE idx = 1001"));
  w().Command1.raiseClick();
  w().Image8.raiseClick();
  EXPECT_EQ(lastNavigation(), u("http://typing.test/nuv/honor_list.asp?rcnt=3&g=hrv"));
}

TEST_F(LinksTest, RemoteSupportAndMemberInfoEmptyTheDashboardAreaWithoutShowingTheBrowserControl) {
  // Logged out the browser control stays in view with the download asked for.
  C_FrmMain& f = open();
  f.Image6.raiseClick();
  EXPECT_EQ(lastNavigation(), u("http://typing.test/pub/Supremo.exe"));
  EXPECT_TRUE(f.WB1.Visible());
  EXPECT_FALSE(f.Pic_Home.Visible());

  loginDemo();
  ASSERT_TRUE(f.Pic_Home.Visible());
  ASSERT_FALSE(f.WB1.Visible());
  f.Image6.raiseClick();
  EXPECT_EQ(lastNavigation(), u("http://typing.test/pub/Supremo.exe"));
  EXPECT_FALSE(f.WB1.Visible());
  EXPECT_FALSE(f.Pic_Home.Visible());

  f.Pic_Home.setVisible(true);
  const std::size_t navs = f.WB1.navigations().size();
  f.Label6.raiseClick();
  EXPECT_EQ(browserCall(0), QStringList{u("http://member.test:8080/mem/edit.asp")});
  EXPECT_EQ(f.WB1.navigations().size(), navs);
  EXPECT_FALSE(f.WB1.Visible());
  EXPECT_FALSE(f.Pic_Home.Visible());
}

TEST_F(LinksTest, JoinNoticeNamesTheTypingHostInThreeLinesWithTheProgramsCaption) {
  QStringList captions;
  vl::forms::setMsgBoxHook([&](const QString& t, const QString& c) {
    boxes_ << t;
    captions << c;
  });
  open().Label2.raiseClick();
  ASSERT_EQ(boxes_.size(), 1);
  EXPECT_EQ(boxes_[0], u("클라이언트 프로그램에서는 회원가입을 하지 않습니다\n\r"
                         "typing.test에서 회원가입을 해 주시기 바랍니다.\n\r감사합니다."));
  EXPECT_TRUE(captions[0].isEmpty() || captions[0] == u(vl::forms::kClientCaption)) << captions[0].toStdString();
  EXPECT_TRUE(browserCalls().empty());
}

// A site whose host is not set opens nothing.
class UnsetHostTest : public LinksTest {
 protected:
  void adjustHosts(vl::settings::Settings& s) override { s.web.sister = {u(""), u("sister2.test"), u("")}; }
};

TEST_F(UnsetHostTest, OpensNothingForASiteWithoutAHost) {
  C_FrmMain& f = open();
  f.LinkSite(4).raiseClick();   // sister site 1
  f.Banner2(0).raiseClick();    // sister site 1
  f.LinkSite(9).raiseClick();   // sister site 3
  f.LinkSite(8).raiseClick();   // sister site 2: set
  EXPECT_EQ(browserCall(0), QStringList{u("http://sister2.test")});
  QTest::qWait(200);
  EXPECT_EQ(browserCalls().size(), 1u);
}

TEST_F(LinksTest, ABrowserThatCannotStartLeavesTheWindowAsItWas) {
  auto s = vl::settings::current();
  s.browserCommand = tmp_.filePath(u("no-such-browser"));
  vl::settings::setCurrent(s);
  C_FrmMain& f = open();
  const QStringList navs = navigatedUrls();
  f.Command3.raiseClick();
  f.LinkSite(0).raiseClick();
  EXPECT_EQ(navigatedUrls(), navs);
  EXPECT_TRUE(f.WB1.Visible());
  EXPECT_FALSE(f.Pic_MSG.Visible());
  EXPECT_TRUE(boxes_.isEmpty());
}

// ---------------------------------------------------------------- sponsorship panels

class SupportTest : public LinksTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override { prepare(GetParam()); }

  // A real left click at a point of a control, through the window (the control on top there gets it).
  void clickAt(Control& c, QPoint at = QPoint(-1, -1)) {
    QWidget* cw = c.widget();
    if (at.x() < 0) at = cw->rect().center();
    QWidget* top = w().widget()->window();
    const QPoint p = cw->mapTo(top, at);
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, p);
    QApplication::processEvents();
  }
};

TEST_P(SupportTest, ClickAreasPlaceTheSecondPanelAndOnlyPictureOneLetsItsTwoAreasAct) {
  const double T = GetParam();
  C_FrmMain& f = open();
  loginDemo();
  f.Image9.raiseClick();
  ASSERT_TRUE(f.Pic_Support.Visible());
  EXPECT_FALSE(f.Pic_Support2.Visible());

  const int offset[3] = {-93, 83, 261};
  for (int i = 0; i <= 2; ++i) {
    SCOPED_TRACE(i);
    clickAt(f.Label_Sup(i));
    EXPECT_TRUE(f.Pic_Support.Visible()) << "a click area is no click elsewhere on the panel";
    ASSERT_TRUE(f.Pic_Support2.Visible());
    EXPECT_DOUBLE_EQ(f.Pic_Support2.Left(), f.Pic_Support.Left() + offset[i] * T);
    EXPECT_DOUBLE_EQ(f.Pic_Support2.Top(), f.Pic_Support.Top() + 226 * T);
    for (int j = 0; j <= 2; ++j) EXPECT_EQ(f.Img_Sup(j).Visible(), i == j) << j;
  }
  // The third picture reaches 100 px beyond the panel's right edge.
  EXPECT_EQ(f.Pic_Support2.widget()->geometry().right() - f.Pic_Support.widget()->geometry().right(), 100);

  // Picture 0 lies over the two areas: a click there is the picture's (the support page).
  clickAt(f.Label_Sup(0));
  clickAt(f.Label_Cell);
  EXPECT_EQ(browserCall(0), QStringList{u("http://org.test/QAR/love_04-.asp")});
  // Picture 1 lies beneath them: the areas open their pages; the picture itself does nothing.
  clickAt(f.Label_Sup(1));
  clickAt(f.Label_Cell);
  EXPECT_EQ(browserCall(1), QStringList{u("http://typing.test/danal/taza_ready.asp?church=demo&name=%B5%A5%B8%F0%C8%B8%BF%F8")});
  clickAt(f.Label_Phone);
  EXPECT_EQ(browserCall(2),
            QStringList{u("http://typing.test/danal/phon/ready.asp?church=demo&name=%B5%A5%B8%F0%C8%B8%BF%F8")});
  clickAt(f.Img_Sup(1), QPoint(185, 180));
  EXPECT_TRUE(f.Pic_Support2.Visible());
  // Picture 2 closes itself on a click.
  clickAt(f.Label_Sup(2));
  clickAt(f.Img_Sup(2));
  EXPECT_FALSE(f.Pic_Support2.Visible());
  EXPECT_TRUE(f.Pic_Support.Visible());
  QTest::qWait(200);
  EXPECT_EQ(browserCalls().size(), 3u);

  // A click anywhere else on the panel closes both.
  clickAt(f.Label_Sup(1));
  ASSERT_TRUE(f.Pic_Support2.Visible());
  clickAt(f.Pic_Support, QPoint(20, 20));
  EXPECT_FALSE(f.Pic_Support.Visible());
  EXPECT_FALSE(f.Pic_Support2.Visible());
}

INSTANTIATE_TEST_SUITE_P(BothScales, SupportTest, ::testing::Values(12, 15));

// ---------------------------------------------------------------- against the stand-in web host

// The hosts point at a real web host on 127.0.0.1: the encoded values reach its pages as the
// member's text, and the remote-support download is there.
class WebHostLinksTest : public LinksTest {
 protected:
  void SetUp() override {
    vl::webhost::Options o;
    QString err;
    ASSERT_TRUE(web_.start(o, &err)) << err.toStdString();
    LinksTest::SetUp();
  }
  void adjustHosts(vl::settings::Settings& s) override {
    const QString host = u("127.0.0.1:%1").arg(web_.port());
    s.web.typing = s.web.main = s.web.member = s.web.org = host;
  }
  QString fetch(const QString& url) {
    const QString file = tmp_.filePath(u("page.html"));
    QFile::remove(file);
    if (!vl::net::Download_File(url, file)) return {};
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  vl::webhost::WebHost web_;
};

TEST_F(WebHostLinksTest, TheMembersTextArrivesAtThePageAsItWasAndTheDownloadIsServed) {
  loginOddMember();
  w().Label_Cell.raiseClick();
  const QStringList call = browserCall(0);
  ASSERT_EQ(call.size(), 1);
  web_.clearRequests();
  const QString page = fetch(call[0]);
  ASSERT_EQ(web_.requests().size(), 1u);
  EXPECT_EQ(web_.requests()[0].path, u("/danal/taza_ready.asp"));
  EXPECT_EQ(web_.requests()[0].query, u("church=kim%20lee%26%23%27%221&name=%B1%E8%20%C3%B6%BC%F6%20%22K%26J%22"));
  // The page lists the two values it was given, each whole.
  EXPECT_TRUE(page.contains(u("<th>church</th><td>kim lee&amp;#'&quot;1</td>"))) << page.toStdString();
  EXPECT_TRUE(page.contains(u("<th>name</th><td>김 철수 &quot;K&amp;J&quot;</td>"))) << page.toStdString();

  w().Image6.raiseClick();
  const QString download = fetch(lastNavigation());
  EXPECT_FALSE(download.isEmpty()) << "the remote-support download is missing at the web host";
}

}  // namespace
