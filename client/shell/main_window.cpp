// The main window's frame: design state, layout, the message and question panels, closing,
// exit and logout.
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>
#include <QScreen>
#include <cmath>
#include <vector>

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

// The QPointer turns null by itself when the window is destroyed, so a stale address is never
// handed out.
QPointer<C_FrmMain>& mainSlot() {
  static QPointer<C_FrmMain> w;
  return w;
}

// Twips per pixel as a whole number, halves to the even one.
int16_t wholeTwips(double tpp) { return static_cast<int16_t>(std::nearbyint(tpp)); }

// Colours (&HBBGGRR).
constexpr OleColor kWhite = 0xFFFFFF;
// Blue is the high byte and red the low one: 0x004080 is red 0x80, green 0x40, blue 0, and
// 0xFF0000 further down is pure blue, not red.
constexpr OleColor kBrown = 0x004080;
constexpr OleColor kBlue = 0xFF0000;
constexpr OleColor kPurple = 0x800080;
constexpr OleColor kYellow = 0x00FFFF;
constexpr OleColor kList1Back = 0xD2FEFB;
constexpr OleColor kList2Back = 0xD8FBED;
constexpr OleColor kDoneBack = 0xF0F0F0;

// Narrow UTF-8 text, so each use has to go through QString::fromUtf8; fromLatin1 would garble the
// names.
const char* const kGulim = "굴림";
const char* const kGungsuh = "궁서";
const char* const kDotum = "돋움";

}  // namespace

OpenTypingWindow openTypingWindow;

C_FrmMain::C_FrmMain() : Form("C_FrmMain") {
  // The design runs before the events are wired. It sets CCB and Check_End to 1, and with their
  // Click handlers already in place such a change of state could save settings before any member
  // is known.
  designControls();
  wireEvents();
  // The newest main window is the one the rest of the program reaches.
  mainSlot() = this;
  // The slot is cleared only while it still points to this window. If a newer window has
  // registered itself meanwhile, unloading the old one must not remove it.
  connect(this, &Form::unloaded, this, [this] {
    if (mainSlot() == this) mainSlot() = nullptr;
  });
}

C_FrmMain::~C_FrmMain() = default;

// The state every control has when the window is made (its design), area by area.
void C_FrmMain::designControls() {
  designFrame();
  designPictures();
  designLinkBar();
  designLoginPanels();
  designDashboard();
  designPanels();
  designPointers();
}

void C_FrmMain::designFrame() {
  // Form coordinates are in twips. At 15 twips per pixel, 1010 by 710 pixels become 15150 by
  // 10650.
  const double X = wholeTwips(twipsPerPixelX()), Y = wholeTwips(twipsPerPixelY());
  setCaption(QStringLiteral("Versalune 프로그램 - ") + vl::settings::current().domain + QStringLiteral(" -"));
  setBorderStyle(BorderStyle::Sizable);
  setStartUpPosition(StartUpPosition::CenterScreen);
  Move(0, 0, 1010 * X, 710 * Y);
  setWindowState(vbMaximized);
  setBackColor(kWhite);
  for (PictureBox* box : {&Picture3, &Top_Menu, &Left_Menu, &Pic_Home}) box->setBackColor(kWhite);
}

// Every single picture of the design: the control, its art file, the size and text of the plain
// drawing that stands in when the file is missing, and that drawing's style.
void C_FrmMain::designPictures() {
  // Each entry fills either image or box and leaves the other null, as the two control types are
  // set through separate pointers. The loop below tests both.
  struct Picture {
    Image* image;
    PictureBox* box;
    const char* art;
    int width, height;
    const char* fallback;
    ArtStyle style;
  };
  const Picture pictures[] = {
      {&Top_Title, nullptr, "main_title", 230, 100, "Versalune 성경필사", ArtStyle::Title},
      {&Command1, nullptr, "main_bible_hrv", 90, 78, "한글개역", ArtStyle::Button},
      {&Command6, nullptr, "main_bible_hev", 90, 78, "개역개정", ArtStyle::Button},
      {&Command7, nullptr, "main_bible_heb", 90, 78, "쉬운성경", ArtStyle::Button},
      {&Command2, nullptr, "main_bible_niv", 90, 78, "NIV", ArtStyle::Button},
      {&Command3, nullptr, "main_menu_vlnqt", 90, 78, "말씀묵상", ArtStyle::Button},
      {&Command4, nullptr, "main_menu_kidsqt", 90, 78, "어린이QT", ArtStyle::Button},
      {&Command5, nullptr, "main_menu_ovlen", 90, 78, "온라인통독", ArtStyle::Button},
      {&Image11, nullptr, "main_menu_quiz", 90, 78, "성경퀴즈", ArtStyle::Button},
      {&Image12, nullptr, "main_left_certified", 211, 62, "필사 인증서", ArtStyle::Button},
      {&Image1, nullptr, "main_left_errboard", 211, 62, "오류신고 게시판", ArtStyle::Button},
      {&Image7, nullptr, "main_left_nuv", 211, 62, "통독 현황", ArtStyle::Button},
      {&Image8, nullptr, "main_left_honor", 211, 62, "명예의 전당", ArtStyle::Button},
      {&Image6, nullptr, "main_left_remote", 172, 42, "원격지원", ArtStyle::Button},
      {&Image4, nullptr, "main_left_verse", 211, 280, "주의 말씀은 내 발에 등이요\n내 길에 빛이니이다\n\n시편 119:105",
       ArtStyle::Card},
      {nullptr, &Picture1, "main_login_panel", 211, 129, "회원 로그인", ArtStyle::Panel},
      {&Label1, nullptr, "main_login_button", 52, 48, "로그인", ArtStyle::Button},
      {&Label2, nullptr, "main_join", 88, 20, "회원가입", ArtStyle::Small},
      {&Label3, nullptr, "main_findidpw", 104, 20, "아이디/암호 찾기", ArtStyle::Small},
      {nullptr, &Picture2, "main_member_panel", 211, 129, "", ArtStyle::Panel},
      {&Image2, nullptr, "main_member_icon", 26, 26, "", ArtStyle::Small},
      {&Label6, nullptr, "main_member_info", 92, 24, "회원정보", ArtStyle::Small},
      {&Label7, nullptr, "main_logout", 92, 24, "로그아웃", ArtStyle::Small},
      {&Image5, nullptr, "dash_header", 761, 170, "", ArtStyle::Board},
      {&Image13, nullptr, "dash_ribbon", 460, 34, "", ArtStyle::Ribbon},
      {&Image9, nullptr, "dash_support", 100, 30, "후원하기", ArtStyle::Small},
      {&Image10, nullptr, "dash_done_heading", 725, 30, "통독을 마친 성경", ArtStyle::Heading},
      {nullptr, &Pic_MSG, "msg_panel", 309, 151, "", ArtStyle::MessagePanel},
      {nullptr, &Pic_YESNO, "yesno_panel", 309, 151, "", ArtStyle::QuestionPanel},
      {nullptr, &Pic_Support, "support_panel", 531, 416, "후원 안내", ArtStyle::Card},
  };
  for (const Picture& p : pictures) {
    const QPixmap picture = artPixmap(p.art, p.width, p.height, QString::fromUtf8(p.fallback), p.style);
    if (p.image) p.image->setPicture(picture);
    if (p.box) p.box->setPicture(picture);
  }
  // The numbered rows of pictures: art "<prefix><index>", one fallback text each.
  struct Row {
    const char* prefix;
    // Index 3 with width 2 gives "main_link_03"; index 0 with width 1 gives "dash_banner1_0". A
    // wrong width makes the name miss its file, and the plain drawing appears instead.
    int fieldWidth;  // digits of the index in the file name
    int width, height;
    std::vector<const char*> fallbacks;
    ArtStyle style;
    ControlArray<Image>* images;
  };
  // The number of fallback texts sets how many controls of the array get a picture, so a new text
  // needs a matching control. The link bar's widths add up as 5 x 68 + 10 x 67 = 1010 pixels.
  const Row rows[] = {
      {"main_link_", 2, 68, 54,
       {"메인홈", "성경필사", "도서몰", "교회교육", "말씀방송", "성경공부", "절기자료", "설교영상", "찬양나눔", "큐티나눔",
        "가정예배", "세계선교", "강의실", "기독교육", "고객센터"},
       ArtStyle::Link, &LinkSite},
      {"dash_banner1_", 1, 235, 80, {"성경퀴즈", "성경암송", "성경 낱말퍼즐"}, ArtStyle::Banner, &Banner1},
      {"dash_banner2_", 1, 176, 78, {"주일설교", "영어성경 이벤트", "성경강좌", "기독도서"}, ArtStyle::Banner, &Banner2},
      {"support_sup_", 1, 370, 200, {"정기후원 신청", "휴대폰 / 전화 결제", "계좌후원 안내"}, ArtStyle::Card, &Img_Sup},
  };
  for (const Row& r : rows) {
    for (int i = 0; i < static_cast<int>(r.fallbacks.size()); ++i) {
      const QString art =
          QString::fromLatin1(r.prefix) + QStringLiteral("%1").arg(i, r.fieldWidth, 10, QLatin1Char('0'));
      // The link bar's last ten pictures are one pixel narrower (1010 in all).
      const int width = (r.images == &LinkSite && i >= 5) ? r.width - 1 : r.width;
      (*r.images)(i).setPicture(artPixmap(art, width, r.height, QString::fromUtf8(r.fallbacks[i]), r.style));
    }
  }
}

// Link bar: its background picture repeats over the whole width; the exit check stays hidden.
void C_FrmMain::designLinkBar() {
  const QPixmap barTile = artPixmap("main_linkbar_bg", 16, 54, QString(), ArtStyle::Band);
  // The tile is captured by value, because painting happens long after this function's local
  // pixmap is gone.
  Picture3.onPaint = [this, barTile](QPainter& p) { p.drawTiledPixmap(Picture3.widget()->rect(), barTile); };
  Check_End.setValue(1);
  // Hidden but still in use: setSettingsBoxes stores the member's choice in it and
  // Form_QueryUnload reads it to decide whether to ask before closing.
  Check_End.setVisible(false);
  Label18.setCaption(QStringLiteral("종료확인"));
  Label18.setVisible(false);
}

void C_FrmMain::designLoginPanels() {
  Label19.setCaption(QStringLiteral("아이디"));
  Label20.setCaption(QStringLiteral("암  호"));
  for (Label* l : {&Label19, &Label20}) {
    l->setBackStyle(0);
    l->setForeColor(kBrown);
  }
  Txt_PW.setPasswordChar(QStringLiteral("*"));
  ID_Save.setCaption(QStringLiteral("아이디저장"));
  PW_Save.setCaption(QStringLiteral("암호저장"));
  Label8.setForeColor(kBrown);
  Label9.setForeColor(kBlue);
  Label9.setCaption(QStringLiteral("현재까지 회원님의 성적"));
  for (Label* l : {&Label8, &Label9}) {
    l->setFontName(QString::fromUtf8(kGulim));
    l->setAlignment(vbCenter);
    l->setBackStyle(0);
  }
}

void C_FrmMain::designDashboard() {
  Pic_Home.setBorderStyle(0);
  Pic_Home.onPaint = [this](QPainter& p) { paintListCaptions(p); };
  // The result is used without a check, which holds only because "HRV" is one of the codes
  // versionTexts knows. Any other code gives nullopt, and the dereferences below would be
  // undefined.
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
  // The score board: chapters in yellow, centred; verses in white, to the right.
  Label11.setCaption(QStringLiteral("929"));
  // The chapter counts are fixed texts here, whereas the verse counts below come from the
  // version's texts.
  Label12.setCaption(QStringLiteral("260"));
  Label13.setCaption(version->label13);
  Label14.setCaption(version->label14);
  for (Label* l : {&Label11, &Label12, &Label13, &Label14}) {
    l->setFont(QString::fromUtf8(kGungsuh), l->FontSize(), true);
    l->setBackStyle(0);
  }
  for (Label* l : {&Label11, &Label12}) {
    l->setForeColor(kYellow);
    l->setAlignment(vbCenter);
  }
  for (Label* l : {&Label13, &Label14}) {
    l->setForeColor(kWhite);
    l->setAlignment(vbRightJustify);
  }
  CCB.setCaption(QStringLiteral("완료된 성경"));
  CCB.setBackColor(kWhite);
  CCB.setValue(1);
  List1.setFontName(QString::fromUtf8(kGulim));
  List1.setBackColor(kList1Back);
  List1.setForeColor(kBrown);
  List2.setFontName(QString::fromUtf8(kGulim));
  List2.setBackColor(kList2Back);
  List2.setForeColor(kBlue);
  // These two lists carry the book numbers behind the visible lines: List3 those of List2, List4
  // those of List1. Number and name belong together by index, so each pair must be filled in the
  // same order.
  List3.setVisible(false);
  List4.setVisible(false);
  Label17.setFont(QString::fromUtf8(kGulim), 11.25, false);
  Label17.setBackColor(kDoneBack);
  Label17.setBorderStyle(1);
  Label17.setWordWrap(true);
  // Hidden until SEt_Web finds a logged-in member and has filled the dashboard.
  Pic_Home.setVisible(false);
}

// The alert anchor, the message and question panels and the sponsorship panels, all hidden.
void C_FrmMain::designPanels() {
  const double X = wholeTwips(twipsPerPixelX()), Y = wholeTwips(twipsPerPixelY());
  CMD_Alert.setVisible(false);
  for (Label* l : {&LMSG, &LYESNO}) {
    l->setAlignment(vbCenter);
    l->setBackStyle(0);
    l->setForeColor(kBrown);
    l->setFontName(QString::fromUtf8(kGulim));
  }
  for (Label* l : {&CMSG, &CYESNO(0), &CYESNO(1), &Label_Sup(0), &Label_Sup(1), &Label_Sup(2), &Label_Cell,
                   &Label_Phone})
    l->setBackStyle(0);
  Pic_MSG.setVisible(false);
  Pic_YESNO.setVisible(false);
  // The three cards share the same corner, so showing more than one at a time makes them cover
  // each other.
  for (int i = 0; i <= 2; ++i) {
    Img_Sup(i).setVisible(false);
    Img_Sup(i).Move(0, 0);
  }
  // The two areas sit side by side on a card 370 pixels wide: the first spans 4 to 183, the second
  // 187 to 366, which leaves 4 pixels at each edge and between them.
  Label_Cell.Move(4 * X, 45 * Y, 179 * X, 82 * Y);
  Label_Phone.Move(187 * X, 45 * Y, 179 * X, 82 * Y);
  // 0 brings a control to the front and 1 sends it to the back, so the order of the calls counts.
  // After all three, card 2 lies on top, card 0 below it and card 1 at the bottom.
  Img_Sup(0).ZOrder(0);
  Img_Sup(2).ZOrder(0);
  Img_Sup(1).ZOrder(1);
  Pic_Support.setVisible(false);
  Pic_Support2.setVisible(false);
}

// The clickable pictures and areas show the program's pointer.
void C_FrmMain::designPointers() {
  std::vector<Control*> clickable = {&Top_Title, &Command1, &Command6, &Command7, &Command2, &Command3,
                                     &Command4,  &Command5, &Image11,  &Image12,  &Image1,   &Image7,
                                     &Image8,    &Image6,   &Label1,   &Label2,   &Label3,   &Label6,
                                     &Label7,    &Image9,   &CMSG,     &Label_Cell, &Label_Phone};
  // The bounds are inclusive and repeat the sizes of the control arrays: 15 links, 3 and 4
  // banners, 3 sponsorship cards. A row that grows in designPictures has to grow here as well, or
  // its new pictures keep the ordinary pointer.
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
    // 13 is the Enter key, which logs in just like a click on the login button.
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
    // Pointer and text are copied into locals, since the handlers outlive the temporary table that
    // b refers to.
    Image* button = b.button;
    const QString kind = QString::fromLatin1(b.kind);
    // The press comes before the click, so a logged-in member's new Bible version is already
    // stored and saved when Bible_Click runs. While nobody is logged in, BibleButton_Pressed
    // changes nothing.
    button->onMouseDown = [kind](int, int, double, double) { BibleButton_Pressed(kind); };
    button->onClick = [this, button] { Bible_Click(*button); };
  }
  // The flag tells the shared handler which list was clicked: false for List1, true for List2.
  List1.onClick = [this] { List_Click(false); };
  List2.onClick = [this] { List_Click(true); };
  wireLinks();
}

// ---------------------------------------------------------------- window events

void C_FrmMain::Form_Load() {
  PreSet_Session();
  SEt_Web();
  const bool in = M().G_LoggedIn;
  // The member panel and the login panel are exact opposites; CYESNO_Click makes the same swap on
  // logout.
  Picture2.setVisible(in);
  Picture1.setVisible(!in);
  layout();
}

void C_FrmMain::Form_Activate() {
  // Only while logged out, as otherwise the login panel with this box is hidden and cannot take
  // the focus.
  if (!M().G_LoggedIn) Txt_ID.SetFocus();
}

void C_FrmMain::Form_Resize() {
  layout();
  writeTestDump();
}

void C_FrmMain::Form_QueryUnload(int& cancel, UnloadMode mode) {
  // A close started by the program itself passes without a question, and so does one with nobody
  // logged in.
  if (mode == UnloadMode::Code || !M().G_LoggedIn) return;
  if (Check_End.Value() == 1) {
    // The panel is not modal: YESNO_Set returns at once, so this close has to be cancelled. The
    // answer arrives later in CYESNO_Click, where mode 0 with "yes" ends the program.
    cancel = 1;
    m_Msg = QStringLiteral("정말 종료하시겠습니까?");
    YESNO_Set(m_Msg, 0);
  } else {
    // No question follows in this case, so End_Taza runs now and the close goes on.
    End_Taza();
  }
}

void C_FrmMain::SEt_Web() {
  if (M().G_LoggedIn) {
    WB1.setVisible(false);
    // The dashboard is filled before it becomes visible, so it does not appear with old contents.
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
  // The timer would tick again and again, so it is stopped first. Raising the click sends the
  // timeout through the same handler as a click by the member.
  Timer2.setEnabled(false);
  CMSG.raiseClick();
}

// The timer keeps running: its tick hides the panel again (or a newer message).
void C_FrmMain::CMSG_Click() { Pic_MSG.setVisible(false); }

void C_FrmMain::YESNO_Set(const QString& text, int16_t mode) {
  LYESNO.setCaption(text);
  Pic_YESNO.setVisible(true);
  Pic_YESNO.ZOrder(0);
  // The mode remembers what is being asked: 0 for leaving the program, 1 for logging out. There is
  // only one panel, so a second question replaces both the text and the mode of an unanswered one.
  m_YesNoMode = mode;
}

void C_FrmMain::Label7_Click() {
  m_Msg = QStringLiteral("로그아웃 하시겠습니까?");
  YESNO_Set(m_Msg, 1);
}

void C_FrmMain::CYESNO_Click(int index) {
  Pic_YESNO.setVisible(false);
  // Index 1 is "yes". Any other button has done its work once the panel is hidden: the member
  // stays logged in and the program keeps running.
  if (index != 1) return;
  Module1State& m = M();
  if (m_YesNoMode == 0) {
    End_Taza();
    EndProgram(0);
  }
  // Mode 0 must not fall through into the logout steps, even if EndProgram returns.
  if (m_YesNoMode != 1) return;
  // Prepares the login panel for its return. ID and password are decided separately: what the
  // member chose to keep is filled in again, and the rest is emptied so that it does not stay on
  // screen for the next person.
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
  // From here on Form_QueryUnload closes without asking and the Bible buttons no longer save.
  m.G_LoggedIn = false;
  End_Taza();
  Picture2.setVisible(false);
  Picture1.setVisible(true);
  // The same switch as the logged-out branch of SEt_Web, except that the browser goes to
  // kMainPagePath instead of kStartPagePath.
  Pic_Home.setVisible(false);
  WB1.Navigate(typingHostUrl(QString::fromLatin1(kMainPagePath)));
  WB1.setVisible(true);
  Image11.setVisible(true);
  writeTestDump();
}

// ---------------------------------------------------------------- settings boxes

// Set_MDB's last step: a box set to another state runs its Click as the member's would.
void C_FrmMain::setSettingsBoxes(int16_t showDone, int16_t confirmExit) {
  // CCB starts at 1, so a stored 1 changes nothing, while a stored 0 runs CCB_Click, which saves
  // and refills the dashboard. That save takes its values from M(), where both settings are
  // already loaded, so it does not matter that Check_End is still to be set.
  CCB.setValue(showDone);
  Check_End.setValue(confirmExit);
}

void C_FrmMain::CCB_Click() {
  // The new state is stored before the refill, so that the lists are built with it and not with
  // the previous one.
  ShowDone_Changed(static_cast<int16_t>(CCB.Value()));
  Set_Home();
}

// Nothing needs redrawing here, as the box is next looked at when the window closes.
void C_FrmMain::Check_End_Click() { ConfirmExit_Changed(static_cast<int16_t>(Check_End.Value())); }

// ---------------------------------------------------------------- the one main window

C_FrmMain& mainWindow() {
  // The result of new is not kept because the constructor enters the window in mainSlot. Unloading
  // clears that slot, so a call after the window was closed creates a fresh one.
  if (!mainSlot()) new C_FrmMain;
  C_FrmMain* w = mainSlot();
  w->Load();
  return *w;
}

// Unlike mainWindow, this never creates or loads a window. It also returns null for one that is
// constructed but not loaded, so callers have to check the result.
C_FrmMain* loadedMainWindow() {
  QPointer<C_FrmMain>& w = mainSlot();
  return w && w->isLoaded() ? w.data() : nullptr;
}

}  // namespace vl::client
