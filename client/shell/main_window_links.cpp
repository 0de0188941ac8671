// The web pages and links of the main window: pages in the browser control over the dashboard or
// in the system browser, the join notice, the remote-support download and the sponsorship panels.
#include "client/shell/client_state.h"
#include "client/shell/main_window.h"
#include "client/shell/main_window_model.h"
#include "platform/forms/msgbox.h"
#include "platform/settings/settings.h"
#include "platform/shell/shell.h"

namespace vl::client {

using namespace vl::forms;

namespace {

const QString kMsgLoginFirst = QStringLiteral("로그인을 해 주세요");

// Where Pic_Support2 sits beside Pic_Support for each click area (pixels from its left edge).
constexpr int kSupport2Left[3] = {-93, 83, 261};
constexpr int kSupport2Top = 226;

QString kindValue() { return queryValue(M().G_Kind); }

}  // namespace

void C_FrmMain::wireLinks() {
  Top_Title.onClick = [this] { Top_Title_Click(); };
  LinkSite.onClick = [this](int index) { LinkSite_Click(index); };
  Image11.onClick = [this] { openInBrowserControl(typingHostUrl(QStringLiteral("/quiz/index.asp"))); };
  Image1.onClick = [this] {
    const Module1State& m = M();
    openInBrowserControl(typingHostUrl(QStringLiteral("/board/board_list.asp?b=err&l=") + queryValue(m.G_MCode) +
                                       QStringLiteral("&k=") + kindValue() + QStringLiteral("&i=") +
                                       queryValue(m.G_MemberId)));
  };
  Image12.onClick = [this] {
    if (!loggedInOrAsk()) return;
    openInBrowserControl(typingHostUrl(QStringLiteral("/certified/?p=") + kindValue() + QStringLiteral("&n=") +
                                       numberText(M().G_MemberNum)));
  };
  Image7.onClick = [this] {
    if (!loggedInOrAsk()) return;
    openInBrowserControl(typingHostUrl(QStringLiteral("/nuv/nuv.asp?k=") + kindValue()));
  };
  Image8.onClick = [this] {
    if (!loggedInOrAsk()) return;
    openInBrowserControl(typingHostUrl(QStringLiteral("/nuv/honor_list.asp?rcnt=") + QString::number(M().G_ReadRound) +
                                       QStringLiteral("&g=") + kindValue()));
  };
  // The remote-support program: the browser control offers the download itself; the dashboard
  // area stays empty until a Bible button or a page fills it.
  Image6.onClick = [this] {
    Pic_Home.setVisible(false);
    WB1.Navigate(typingHostUrl(QStringLiteral("/pub/Supremo.exe")));
  };

  Command3.onClick = [this] { openInSystemBrowser(Site::Typing, QStringLiteral("/vlnqt/vlnqt_main.asp")); };
  Command4.onClick = [this] { openInSystemBrowser(Site::Typing, QStringLiteral("/kidsqt/default_kids.asp")); };
  Command5.onClick = [this] { openInSystemBrowser(Site::Typing, QStringLiteral("/ovlen/read.asp")); };
  Banner1.onClick = [this](int index) {
    static const char* const kPaths[3] = {"/quiz/index.asp", "/memory/", "/crossword/"};
    if (index >= 0 && index <= 2) openInSystemBrowser(Site::Typing, QString::fromLatin1(kPaths[index]));
  };
  Banner2.onClick = [this](int index) {
    static const SiteLink kLinks[4] = {{Site::Sister1, "/sermon_201352.asp"}, {Site::Sister1, "/event_eng.asp"},
                                       {Site::Pub4, "/edu_lec.php"}, {Site::Pub5, "/"}};
    if (index >= 0 && index <= 3) openInSystemBrowser(kLinks[index].site, QString::fromLatin1(kLinks[index].path));
  };
  Label3.onClick = [this] { openInSystemBrowser(Site::Main, QStringLiteral("/login.asp?loc=idpw&i=1")); };
  Label6.onClick = [this] {
    Pic_Home.setVisible(false);
    LinkSite_Click(15);
  };
  Label2.onClick = [] {
    // Line feed, then carriage return between the lines, as the notice always had.
    MsgBox(QStringLiteral("클라이언트 프로그램에서는 회원가입을 하지 않습니다\n\r") + siteHost(Site::Typing) +
           QStringLiteral("에서 회원가입을 해 주시기 바랍니다.\n\r감사합니다."));
  };

  // Sponsorship panels
  Image9.onClick = [this] {
    Pic_Support.setVisible(true);
    Pic_Support.ZOrder(0);
  };
  Pic_Support.onClick = [this] {
    Pic_Support.setVisible(false);
    Pic_Support2.setVisible(false);
  };
  Label_Sup.onClick = [this](int index) { Label_Sup_Click(index); };
  Img_Sup.onClick = [this](int index) {
    if (index == 0) openInSystemBrowser(Site::Org, QStringLiteral("/QAR/love_04-.asp"));
    else if (index == 2) Pic_Support2.setVisible(false);
  };
  Label_Cell.onClick = [this] {
    const Module1State& m = M();
    openInSystemBrowser(Site::Typing, QStringLiteral("/danal/taza_ready.asp?church=") + queryValue(m.G_MemberId) +
                                          QStringLiteral("&name=") + queryValue(m.G_MemberName));
  };
  Label_Phone.onClick = [this] {
    const Module1State& m = M();
    openInSystemBrowser(Site::Typing, QStringLiteral("/danal/phon/ready.asp?church=") + queryValue(m.G_MemberId) +
                                          QStringLiteral("&name=") + queryValue(m.G_MemberName));
  };
}

bool C_FrmMain::loggedInOrAsk() {
  if (M().G_LoggedIn) return true;
  m_Msg = kMsgLoginFirst;
  MSG_Set(m_Msg);
  return false;
}

// A plain navigation; the page takes the dashboard's place. A failed load shows the control's
// own error page.
void C_FrmMain::openInBrowserControl(const QString& url) {
  WB1.Navigate(url);
  WB1.setVisible(true);
  Pic_Home.setVisible(false);
}

// The URL goes to the browser command as one argument, never through a shell. How the browser
// window shows (maximised, focused) is the browser's and the desktop's choice. A start that
// fails, or a site whose host is not set, opens nothing and shows nothing.
void C_FrmMain::openInSystemBrowser(Site site, const QString& pathAndQuery) {
  const QString url = siteUrl(site, pathAndQuery);
  if (url.isEmpty()) return;
  vl::shell::openUrlInBrowser(url, vl::settings::current().browserCommand);
}

void C_FrmMain::Top_Title_Click() { openInBrowserControl(typingHostUrl(QString::fromLatin1(kMainPagePath))); }

void C_FrmMain::LinkSite_Click(int index) {
  if (index == 1) {
    Top_Title.raiseClick();
    return;
  }
  if (const auto link = linkBarTarget(index)) openInSystemBrowser(link->site, QString::fromLatin1(link->path));
}

void C_FrmMain::Label_Sup_Click(int index) {
  if (index < 0 || index > 2) return;
  for (int i = 0; i <= 2; ++i) Img_Sup(i).setVisible(false);
  Img_Sup(index).setVisible(true);
  Pic_Support2.Move(Pic_Support.Left() + kSupport2Left[index] * m_TppX, Pic_Support.Top() + kSupport2Top * m_TppY);
  Pic_Support2.setVisible(true);
  Pic_Support2.ZOrder(0);
}

}  // namespace vl::client
