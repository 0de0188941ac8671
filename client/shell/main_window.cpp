// The main window's frame: design state, layout, the message and question panels, closing,
// exit and logout.
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>
#include <QScreen>
#include <cmath>

#include "client/shell/client_state.h"
#include "client/shell/display_settings.h"
#include "client/shell/main_window.h"
#include "client/shell/main_window_art.h"
#include "client/shell/main_window_model.h"
#include "client/shell/progress_mark.h"
#include "platform/settings/settings.h"

namespace vl::client {

using namespace vl::forms;

namespace {

QPointer<C_FrmMain>& mainSlot() {
  static QPointer<C_FrmMain> w;
  return w;
}

// Twips per pixel as a whole number, halves to the even one.
int16_t wholeTwips(double tpp) { return static_cast<int16_t>(std::nearbyint(tpp)); }

// Colours (&HBBGGRR).
constexpr OleColor kWhite = 0xFFFFFF;
constexpr OleColor kBrown = 0x004080;
constexpr OleColor kBlue = 0xFF0000;
constexpr OleColor kPurple = 0x800080;
constexpr OleColor kYellow = 0x00FFFF;
constexpr OleColor kList1Back = 0xD2FEFB;
constexpr OleColor kList2Back = 0xD8FBED;
constexpr OleColor kDoneBack = 0xF0F0F0;

const char* const kGulim = "굴림";
const char* const kGungsuh = "궁서";
const char* const kDotum = "돋움";

}  // namespace

OpenTypingWindow openTypingWindow;

C_FrmMain::C_FrmMain() : Form("C_FrmMain") {
  designControls();
  wireEvents();
  // The newest main window is the one the rest of the program reaches.
  mainSlot() = this;
  connect(this, &Form::unloaded, this, [this] {
    if (mainSlot() == this) mainSlot() = nullptr;
  });
}

C_FrmMain::~C_FrmMain() = default;

// The state every control has when the window is made (its design).
void C_FrmMain::designControls() {
  const double X = wholeTwips(twipsPerPixelX()), Y = wholeTwips(twipsPerPixelY());
  setCaption(QStringLiteral("Versalune 프로그램 - ") + vl::settings::current().domain + QStringLiteral(" -"));
  setBorderStyle(BorderStyle::Sizable);
  setStartUpPosition(StartUpPosition::CenterScreen);
  Move(0, 0, 1010 * X, 710 * Y);
  setWindowState(vbMaximized);
  setBackColor(kWhite);

  // Link bar: its background picture repeats over the whole width.
  Picture3.setBackColor(kWhite);
  const QPixmap barTile = artPixmap("main_linkbar_bg", 16, 54, QString(), ArtStyle::Band);
  Picture3.onPaint = [this, barTile](QPainter& p) { p.drawTiledPixmap(Picture3.widget()->rect(), barTile); };
  static const char* const kLinks[15] = {"메인홈", "성경필사", "도서몰", "교회교육", "말씀방송",
                                         "성경공부", "절기자료", "설교영상", "찬양나눔", "큐티나눔",
                                         "가정예배", "세계선교", "강의실", "기독교육", "고객센터"};
  for (int i = 0; i <= 14; ++i) {
    LinkSite(i).setPicture(artPixmap(QStringLiteral("main_link_%1").arg(i, 2, 10, QLatin1Char('0')),
                                     i < 5 ? 68 : 67, 54, QString::fromUtf8(kLinks[i]), ArtStyle::Link));
  }
  Check_End.setValue(1);
  Check_End.setVisible(false);
  Label18.setCaption(QStringLiteral("종료확인"));
  Label18.setVisible(false);

  // Title row
  Top_Menu.setBackColor(kWhite);
  Top_Title.setPicture(artPixmap("main_title", 230, 100, QStringLiteral("Versalune 성경필사"), ArtStyle::Title));
  Command1.setPicture(artPixmap("main_bible_hrv", 90, 78, QStringLiteral("한글개역"), ArtStyle::Button));
  Command6.setPicture(artPixmap("main_bible_hev", 90, 78, QStringLiteral("개역개정"), ArtStyle::Button));
  Command7.setPicture(artPixmap("main_bible_heb", 90, 78, QStringLiteral("쉬운성경"), ArtStyle::Button));
  Command2.setPicture(artPixmap("main_bible_niv", 90, 78, QStringLiteral("NIV"), ArtStyle::Button));
  Command3.setPicture(artPixmap("main_menu_vlnqt", 90, 78, QStringLiteral("말씀묵상"), ArtStyle::Button));
  Command4.setPicture(artPixmap("main_menu_kidsqt", 90, 78, QStringLiteral("어린이QT"), ArtStyle::Button));
  Command5.setPicture(artPixmap("main_menu_ovlen", 90, 78, QStringLiteral("온라인통독"), ArtStyle::Button));
  Image11.setPicture(artPixmap("main_menu_quiz", 90, 78, QStringLiteral("성경퀴즈"), ArtStyle::Button));

  // Left column
  Left_Menu.setBackColor(kWhite);
  Image12.setPicture(artPixmap("main_left_certified", 211, 62, QStringLiteral("필사 인증서"), ArtStyle::Button));
  Image1.setPicture(artPixmap("main_left_errboard", 211, 62, QStringLiteral("오류신고 게시판"), ArtStyle::Button));
  Image7.setPicture(artPixmap("main_left_nuv", 211, 62, QStringLiteral("통독 현황"), ArtStyle::Button));
  Image8.setPicture(artPixmap("main_left_honor", 211, 62, QStringLiteral("명예의 전당"), ArtStyle::Button));
  Image6.setPicture(artPixmap("main_left_remote", 172, 42, QStringLiteral("원격지원"), ArtStyle::Button));
  Image4.setPicture(artPixmap("main_left_verse", 211, 280,
                              QStringLiteral("주의 말씀은 내 발에 등이요\n내 길에 빛이니이다\n\n시편 119:105"),
                              ArtStyle::Card));

  // Login panel
  Picture1.setPicture(artPixmap("main_login_panel", 211, 129, QStringLiteral("회원 로그인"), ArtStyle::Panel));
  Label19.setCaption(QStringLiteral("아이디"));
  Label20.setCaption(QStringLiteral("암  호"));
  for (Label* l : {&Label19, &Label20}) {
    l->setBackStyle(0);
    l->setForeColor(kBrown);
  }
  Txt_PW.setPasswordChar(QStringLiteral("*"));
  ID_Save.setCaption(QStringLiteral("아이디저장"));
  PW_Save.setCaption(QStringLiteral("암호저장"));
  Label1.setPicture(artPixmap("main_login_button", 52, 48, QStringLiteral("로그인"), ArtStyle::Button));
  Label2.setPicture(artPixmap("main_join", 88, 20, QStringLiteral("회원가입"), ArtStyle::Small));
  Label3.setPicture(artPixmap("main_findidpw", 104, 20, QStringLiteral("아이디/암호 찾기"), ArtStyle::Small));

  // Member panel
  Picture2.setPicture(artPixmap("main_member_panel", 211, 129, QString(), ArtStyle::Panel));
  Image2.setPicture(artPixmap("main_member_icon", 26, 26, QString(), ArtStyle::Small));
  Label8.setFontName(QString::fromUtf8(kGulim));
  Label8.setForeColor(kBrown);
  Label8.setAlignment(vbCenter);
  Label8.setBackStyle(0);
  Label9.setFontName(QString::fromUtf8(kGulim));
  Label9.setForeColor(kBlue);
  Label9.setAlignment(vbCenter);
  Label9.setBackStyle(0);
  Label9.setCaption(QStringLiteral("현재까지 회원님의 성적"));
  Label6.setPicture(artPixmap("main_member_info", 92, 24, QStringLiteral("회원정보"), ArtStyle::Small));
  Label7.setPicture(artPixmap("main_logout", 92, 24, QStringLiteral("로그아웃"), ArtStyle::Small));

  // Dashboard
  Pic_Home.setBackColor(kWhite);
  Pic_Home.setBorderStyle(0);
  Pic_Home.onPaint = [this](QPainter& p) { paintListCaptions(p); };
  Image5.setPicture(artPixmap("dash_header", 761, 170, QString(), ArtStyle::Board));
  Image13.setPicture(artPixmap("dash_ribbon", 460, 34, QString(), ArtStyle::Ribbon));
  Image9.setPicture(artPixmap("dash_support", 100, 30, QStringLiteral("후원하기"), ArtStyle::Small));
  const auto version = versionTexts(QStringLiteral("HRV"));
  Label4.setCaption(version->label4);
  Label4.setFont(QString::fromUtf8(kGungsuh), Label4.FontSize(), false);
  Label4.setForeColor(kBrown);
  Label16.setCaption(version->label16);
  Label16.setFont(QString::fromUtf8(kDotum), Label16.FontSize(), true);
  Label16.setForeColor(kPurple);
  for (Label* l : {&Label4, &Label16}) {
    l->setAlignment(vbCenter);
    l->setBackStyle(0);
  }
  Label11.setCaption(QStringLiteral("929"));
  Label12.setCaption(QStringLiteral("260"));
  Label13.setCaption(version->label13);
  Label14.setCaption(version->label14);
  for (Label* l : {&Label11, &Label12, &Label13, &Label14}) {
    l->setFont(QString::fromUtf8(kGungsuh), l->FontSize(), true);
    l->setBackStyle(0);
  }
  Label11.setForeColor(kYellow);
  Label12.setForeColor(kYellow);
  Label11.setAlignment(vbCenter);
  Label12.setAlignment(vbCenter);
  Label13.setForeColor(kWhite);
  Label14.setForeColor(kWhite);
  Label13.setAlignment(vbRightJustify);
  Label14.setAlignment(vbRightJustify);
  CCB.setCaption(QStringLiteral("완료된 성경"));
  CCB.setBackColor(kWhite);
  CCB.setValue(1);
  List1.setFontName(QString::fromUtf8(kGulim));
  List1.setBackColor(kList1Back);
  List1.setForeColor(kBrown);
  List2.setFontName(QString::fromUtf8(kGulim));
  List2.setBackColor(kList2Back);
  List2.setForeColor(kBlue);
  List3.setVisible(false);
  List4.setVisible(false);
  static const char* const kBanner1[3] = {"성경퀴즈", "성경암송", "성경 낱말퍼즐"};
  for (int i = 0; i <= 2; ++i) {
    Banner1(i).setPicture(artPixmap(QStringLiteral("dash_banner1_%1").arg(i), 235, 80,
                                    QString::fromUtf8(kBanner1[i]), ArtStyle::Banner));
  }
  Image10.setPicture(artPixmap("dash_done_heading", 725, 30, QStringLiteral("통독을 마친 성경"), ArtStyle::Heading));
  Label17.setFont(QString::fromUtf8(kGulim), 11.25, false);
  Label17.setBackColor(kDoneBack);
  Label17.setBorderStyle(1);
  Label17.setWordWrap(true);
  static const char* const kBanner2[4] = {"주일설교", "영어성경 이벤트", "성경강좌", "기독도서"};
  for (int i = 0; i <= 3; ++i) {
    Banner2(i).setPicture(artPixmap(QStringLiteral("dash_banner2_%1").arg(i), 176, 78,
                                    QString::fromUtf8(kBanner2[i]), ArtStyle::Banner));
  }
  Pic_Home.setVisible(false);

  // Alert anchor and the two small panels
  CMD_Alert.setVisible(false);
  Pic_MSG.setPicture(artPixmap("msg_panel", 309, 151, QString(), ArtStyle::MessagePanel));
  Pic_YESNO.setPicture(artPixmap("yesno_panel", 309, 151, QString(), ArtStyle::QuestionPanel));
  for (Label* l : {&LMSG, &LYESNO}) {
    l->setAlignment(vbCenter);
    l->setBackStyle(0);
    l->setForeColor(kBrown);
    l->setFontName(QString::fromUtf8(kGulim));
  }
  CMSG.setBackStyle(0);
  CYESNO(0).setBackStyle(0);
  CYESNO(1).setBackStyle(0);
  Pic_MSG.setVisible(false);
  Pic_YESNO.setVisible(false);

  // Sponsorship panels
  Pic_Support.setPicture(artPixmap("support_panel", 531, 416, QStringLiteral("후원 안내"), ArtStyle::Card));
  for (int i = 0; i <= 2; ++i) Label_Sup(i).setBackStyle(0);
  static const char* const kSup[3] = {"정기후원 신청", "휴대폰 / 전화 결제", "계좌후원 안내"};
  for (int i = 0; i <= 2; ++i) {
    Img_Sup(i).setPicture(artPixmap(QStringLiteral("support_sup_%1").arg(i), 370, 200,
                                    QString::fromUtf8(kSup[i]), ArtStyle::Card));
    Img_Sup(i).setVisible(false);
  }
  Img_Sup(0).Move(0, 0);
  Img_Sup(1).Move(0, 0);
  Img_Sup(2).Move(0, 0);
  Label_Cell.setBackStyle(0);
  Label_Phone.setBackStyle(0);
  Label_Cell.Move(4 * X, 45 * Y, 179 * X, 82 * Y);
  Label_Phone.Move(187 * X, 45 * Y, 179 * X, 82 * Y);
  Img_Sup(0).ZOrder(0);
  Img_Sup(2).ZOrder(0);
  Img_Sup(1).ZOrder(1);
  Pic_Support.setVisible(false);
  Pic_Support2.setVisible(false);

  // The clickable pictures and areas show the program's pointer.
  std::vector<Control*> clickable = {&Top_Title, &Command1, &Command6, &Command7, &Command2, &Command3,
                                     &Command4,  &Command5, &Image11,  &Image12,  &Image1,   &Image7,
                                     &Image8,    &Image6,   &Label1,   &Label2,   &Label3,   &Label6,
                                     &Label7,    &Image9,   &CMSG,     &Label_Cell, &Label_Phone};
  for (int i = 0; i <= 14; ++i) clickable.push_back(&LinkSite(i));
  for (int i = 0; i <= 2; ++i) clickable.push_back(&Banner1(i));
  for (int i = 0; i <= 3; ++i) clickable.push_back(&Banner2(i));
  for (int i = 0; i <= 1; ++i) clickable.push_back(&CYESNO(i));
  for (int i = 0; i <= 2; ++i) clickable.push_back(&Label_Sup(i));
  for (int i = 0; i <= 2; ++i) clickable.push_back(&Img_Sup(i));
  for (Control* c : clickable) c->setMousePointer(vbCustom);
}

void C_FrmMain::wireEvents() {
  Label1.onClick = [this] { Login_DB(); };
  Txt_PW.onKeyPress = [this](int& keyAscii) {
    if (keyAscii == 13) Login_DB();
  };
  Label7.onClick = [this] { Label7_Click(); };
  CYESNO.onClick = [this](int index) { CYESNO_Click(index); };
  CMSG.onClick = [this] { CMSG_Click(); };
  Timer2.onTimer = [this] { Timer2_Timer(); };
  CCB.onClick = [this] { CCB_Click(); };
  Check_End.onClick = [this] { Check_End_Click(); };
  struct Bible {
    Image* button;
    const char* kind;
  };
  for (const Bible& b : {Bible{&Command1, "hrv"}, Bible{&Command6, "hev"}, Bible{&Command7, "heb"},
                         Bible{&Command2, "niv"}}) {
    Image* button = b.button;
    const QString kind = QString::fromLatin1(b.kind);
    button->onMouseDown = [kind](int, int, double, double) { BibleButton_Pressed(kind); };
    button->onClick = [this, button] { Bible_Click(*button); };
  }
  List1.onClick = [this] { List_Click(false); };
  List2.onClick = [this] { List_Click(true); };
  wireLinks();
}

// ---------------------------------------------------------------- window events

void C_FrmMain::Form_Load() {
  PreSet_Session();
  SEt_Web();
  const bool in = M().G_LoggedIn;
  Picture2.setVisible(in);
  Picture1.setVisible(!in);
  layout();
}

void C_FrmMain::Form_Activate() {
  if (!M().G_LoggedIn) Txt_ID.SetFocus();
}

void C_FrmMain::Form_Resize() {
  layout();
  writeTestDump();
}

void C_FrmMain::Form_QueryUnload(int& cancel, UnloadMode mode) {
  if (mode == UnloadMode::Code || !M().G_LoggedIn) return;
  if (Check_End.Value() == 1) {
    cancel = 1;
    m_Msg = QStringLiteral("정말 종료하시겠습니까?");
    YESNO_Set(m_Msg, 0);
  } else {
    End_Taza();
  }
}

void C_FrmMain::SEt_Web() {
  if (M().G_LoggedIn) {
    WB1.setVisible(false);
    Set_Home();
    Pic_Home.setVisible(true);
  } else {
    WB1.Navigate(typingHostUrl(QString::fromLatin1(kStartPagePath)));
    WB1.setVisible(true);
    Pic_Home.setVisible(false);
  }
}

// ---------------------------------------------------------------- message and question panels

void C_FrmMain::MSG_Set(const QString& text) {
  LMSG.setCaption(text);
  Pic_MSG.setVisible(true);
  Pic_MSG.ZOrder(0);
  // A new message gets its full time.
  Timer2.setEnabled(true);
  writeTestDump();
}

void C_FrmMain::Timer2_Timer() {
  Timer2.setEnabled(false);
  CMSG.raiseClick();
}

// The timer keeps running: its tick hides the panel again (or a newer message).
void C_FrmMain::CMSG_Click() { Pic_MSG.setVisible(false); }

void C_FrmMain::YESNO_Set(const QString& text, int16_t mode) {
  LYESNO.setCaption(text);
  Pic_YESNO.setVisible(true);
  Pic_YESNO.ZOrder(0);
  m_YesNoMode = mode;
}

void C_FrmMain::Label7_Click() {
  m_Msg = QStringLiteral("로그아웃 하시겠습니까?");
  YESNO_Set(m_Msg, 1);
}

void C_FrmMain::CYESNO_Click(int index) {
  Pic_YESNO.setVisible(false);
  if (index != 1) return;
  Module1State& m = M();
  if (m_YesNoMode == 0) {
    End_Taza();
    EndProgram(0);
  }
  if (m_YesNoMode != 1) return;
  if (m.G_SaveID) {
    Txt_ID.setText(m.G_MemberId);
    ID_Save.setValue(1);
  } else {
    Txt_ID.setText(QString());
    ID_Save.setValue(0);
  }
  if (m.G_SavePW) {
    Txt_PW.setText(m.G_MemberPW);
    PW_Save.setValue(1);
  } else {
    Txt_PW.setText(QString());
    PW_Save.setValue(0);
  }
  m.G_LoggedIn = false;
  End_Taza();
  Picture2.setVisible(false);
  Picture1.setVisible(true);
  Pic_Home.setVisible(false);
  WB1.Navigate(typingHostUrl(QString::fromLatin1(kMainPagePath)));
  WB1.setVisible(true);
  Image11.setVisible(true);
  writeTestDump();
}

// ---------------------------------------------------------------- settings boxes

// Set_MDB's last step: a box set to another state runs its Click as the member's would.
void C_FrmMain::setSettingsBoxes(int16_t showDone, int16_t confirmExit) {
  CCB.setValue(showDone);
  Check_End.setValue(confirmExit);
}

void C_FrmMain::CCB_Click() {
  ShowDone_Changed(static_cast<int16_t>(CCB.Value()));
  Set_Home();
}

void C_FrmMain::Check_End_Click() { ConfirmExit_Changed(static_cast<int16_t>(Check_End.Value())); }

// ---------------------------------------------------------------- the one main window

C_FrmMain& mainWindow() {
  if (!mainSlot()) new C_FrmMain;
  C_FrmMain* w = mainSlot();
  w->Load();
  return *w;
}

C_FrmMain* loadedMainWindow() {
  QPointer<C_FrmMain>& w = mainSlot();
  return w && w->isLoaded() ? w.data() : nullptr;
}

}  // namespace vl::client
