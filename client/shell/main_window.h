// The client's main window: the link bar, the title row with the Bible buttons, the left column with
// the login and member panels, the dashboard or the browser control, the message and question panels.
// Its procedures are spread over main_window*.cpp by concern (frame, login, dashboard, links).
#pragma once

#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

#include "client/shell/dashboard_model.h"
#include "client/shell/main_window_model.h"
#include "platform/browser/browser.h"
#include "platform/forms/forms.h"

namespace vl::client {

class C_FrmMain : public vl::forms::Form {
  Q_OBJECT
 public:
  C_FrmMain();
  ~C_FrmMain() override;

  // ---- Procedures
  void PreSet_Session();
  void Login_DB();
  void Display_LoginMode();
  void Set_Session();
  void Save_Cookie_Txt();
  void SEt_Web();
  void Set_Home();
  void MSG_Set(const QString& text);
  void YESNO_Set(const QString& text, int16_t mode);

  // ---- Window state
  QString m_Msg;
  int16_t m_YesNoMode = 0;  // what "yes" does: 0 exit, 1 log out
  BookMaxArray m_BookMax{};
  int16_t m_TppX = 15, m_TppY = 15;

  // ---- Controls (created in this order: containers before their contents; later ones lie on top)
  // Link bar
  vl::forms::PictureBox Picture3{this, "Picture3"};  // link bar
  vl::forms::ControlArray<vl::forms::Image> LinkSite{&Picture3, "LinkSite", 0, 14};
  vl::forms::CheckBox Check_End{&Picture3, "Check_End"};
  vl::forms::Label Label18{&Picture3, "Label18"};  // "종료확인" caption of Check_End
  // Title row
  vl::forms::PictureBox Top_Menu{this, "Top_Menu"};
  vl::forms::Image Top_Title{&Top_Menu, "Top_Title"};
  vl::forms::Image Command1{&Top_Menu, "Command1"};  // HRV picture (한글개역)
  vl::forms::Image Command6{&Top_Menu, "Command6"};  // HEV picture (개역개정)
  vl::forms::Image Command7{&Top_Menu, "Command7"};  // HEB picture (쉬운성경)
  vl::forms::Image Command2{&Top_Menu, "Command2"};  // NIV picture
  vl::forms::Image Command3{&Top_Menu, "Command3"};  // 말씀묵상 picture
  vl::forms::Image Command4{&Top_Menu, "Command4"};  // 어린이QT picture
  vl::forms::Image Command5{&Top_Menu, "Command5"};  // 온라인통독 picture
  vl::forms::Image Image11{&Top_Menu, "Image11"};  // 성경퀴즈 picture
  // Left column
  vl::forms::PictureBox Left_Menu{this, "Left_Menu"};
  vl::forms::Image Image12{&Left_Menu, "Image12"};  // 필사 인증서 picture
  vl::forms::Image Image1{&Left_Menu, "Image1"};  // 오류신고 게시판 picture
  vl::forms::Image Image7{&Left_Menu, "Image7"};  // 통독 현황 picture
  vl::forms::Image Image8{&Left_Menu, "Image8"};  // 명예의 전당 picture
  vl::forms::Image Image6{&Left_Menu, "Image6"};  // 원격지원 picture
  vl::forms::Image Image4{&Left_Menu, "Image4"};  // verse card
  // Login panel
  vl::forms::PictureBox Picture1{&Left_Menu, "Picture1"};  // login panel
  vl::forms::Label Label19{&Picture1, "Label19"};  // "아이디" caption
  vl::forms::Label Label20{&Picture1, "Label20"};  // "암호" caption
  vl::forms::TextBox Txt_ID{&Picture1, "Txt_ID"};
  vl::forms::TextBox Txt_PW{&Picture1, "Txt_PW"};
  vl::forms::CheckBox ID_Save{&Picture1, "ID_Save"};
  vl::forms::CheckBox PW_Save{&Picture1, "PW_Save"};
  vl::forms::Image Label1{&Picture1, "Label1"};  // login picture
  vl::forms::Image Label2{&Picture1, "Label2"};  // 회원가입 picture
  vl::forms::Image Label3{&Picture1, "Label3"};  // 아이디/암호 찾기 picture
  // Member panel
  vl::forms::PictureBox Picture2{&Left_Menu, "Picture2"};  // member panel, after login
  vl::forms::Image Image2{&Picture2, "Image2"};  // member seal
  vl::forms::Label Label8{&Picture2, "Label8"};  // greeting
  vl::forms::Label Label9{&Picture2, "Label9"};  // totals: all, this week, today
  vl::forms::Image Label6{&Picture2, "Label6"};  // 회원정보 picture
  vl::forms::Image Label7{&Picture2, "Label7"};  // logout picture
  // Dashboard
  vl::forms::PictureBox Pic_Home{this, "Pic_Home"};
  vl::forms::Image Image5{&Pic_Home, "Image5"};  // score board header
  vl::forms::Image Image13{&Pic_Home, "Image13"};  // ribbon behind Label4
  vl::forms::Image Image9{&Pic_Home, "Image9"};  // 후원하기 picture
  vl::forms::Label Label4{&Pic_Home, "Label4"};  // the version's title line
  vl::forms::Label Label16{&Pic_Home, "Label16"};  // the version's name
  vl::forms::Label Label11{&Pic_Home, "Label11"};  // Old Testament chapters
  vl::forms::Label Label13{&Pic_Home, "Label13"};  // Old Testament verses
  vl::forms::Label Label12{&Pic_Home, "Label12"};  // New Testament chapters
  vl::forms::Label Label14{&Pic_Home, "Label14"};  // New Testament verses
  vl::forms::CheckBox CCB{&Pic_Home, "CCB"};
  vl::forms::ListBox List1{&Pic_Home, "List1"};  // books to type
  vl::forms::ListBox List2{&Pic_Home, "List2"};  // books in progress
  vl::forms::ListBox List3{&Pic_Home, "List3"};  // hidden: the book number of each List2 line
  vl::forms::ListBox List4{&Pic_Home, "List4"};  // hidden: the book number of each List1 line
  vl::forms::ControlArray<vl::forms::Image> Banner1{&Pic_Home, "Banner1", 0, 2};
  vl::forms::Image Image10{&Pic_Home, "Image10"};  // "통독을 마친 성경" heading
  vl::forms::Label Label17{&Pic_Home, "Label17"};  // the finished books' names
  vl::forms::ControlArray<vl::forms::Image> Banner2{&Pic_Home, "Banner2", 0, 3};
  // Browser control in the dashboard's place
  vl::browser::WebBrowser WB1{this, "WB1"};
  // Alert anchor, message and question panels
  vl::forms::CommandButton CMD_Alert{this, "CMD_Alert"};
  vl::forms::PictureBox Pic_MSG{this, "Pic_MSG"};
  vl::forms::Label LMSG{&Pic_MSG, "LMSG"};
  vl::forms::Label CMSG{&Pic_MSG, "CMSG"};
  vl::forms::PictureBox Pic_YESNO{this, "Pic_YESNO"};
  vl::forms::Label LYESNO{&Pic_YESNO, "LYESNO"};
  vl::forms::ControlArray<vl::forms::Label> CYESNO{&Pic_YESNO, "CYESNO", 0, 1};
  // Sponsorship panels
  vl::forms::PictureBox Pic_Support{this, "Pic_Support"};
  vl::forms::ControlArray<vl::forms::Label> Label_Sup{&Pic_Support, "Label_Sup", 0, 2};
  vl::forms::PictureBox Pic_Support2{this, "Pic_Support2"};
  vl::forms::Label Label_Cell{&Pic_Support2, "Label_Cell"};
  vl::forms::Label Label_Phone{&Pic_Support2, "Label_Phone"};
  vl::forms::ControlArray<vl::forms::Image> Img_Sup{&Pic_Support2, "Img_Sup", 0, 2};
  // Closes the message panel
  vl::forms::Timer Timer2{this, "Timer2", 3000, false};  // hides the message panel after three seconds

  // ---- Event handlers (also raised by tests through the controls)
  void Bible_Click(vl::forms::Image& button);
  void List_Click(bool inProgressList);

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_QueryUnload(int& cancel, vl::forms::UnloadMode mode) override;

 private:
  void designControls();  // the design-time state of every control (main_window.cpp), by area:
  void designFrame();
  void designPictures();
  void designLinkBar();
  void designLoginPanels();
  void designDashboard();
  void designPanels();
  void designPointers();
  void wireEvents();
  void layout();
  void placeInner();      // step 5 of the layout: inner controls and their font sizes
  void paintListCaptions(QPainter& p);
  void CYESNO_Click(int index);
  void CMSG_Click();
  void Timer2_Timer();
  void Label7_Click();
  void CCB_Click();
  void Check_End_Click();
  void setSettingsBoxes(int16_t showDone, int16_t confirmExit);
  void playSound(const char* fileName);
  // Web pages and links (main_window_links.cpp)
  void wireLinks();
  bool loggedInOrAsk();  // false, with the login message, while nobody is logged in
  void openInBrowserControl(const QString& url);
  void openInSystemBrowser(Site site, const QString& pathAndQuery);
  void Top_Title_Click();
  void LinkSite_Click(int index);
  void Label_Sup_Click(int index);
  void writeTestDump();   // VERSALUNE_TEST_DUMP: the window's state for end-to-end tests
};

// ---- The one main window of the process.
// The main window, made and loaded when there is none (the typing window calls Set_Home,
// Show and Display_LoginMode on it when it hands back; the start-up window shows it).
C_FrmMain& mainWindow();
// The main window when one is loaded, else null.
C_FrmMain* loadedMainWindow();

// Opening a book: shows the typing window on G_BookNum; true when it stands, false when it could
// not open the book and has already handed back to this window. Set by the program (or the typing
// library); unset, a book click stops after its sound.
using OpenTypingWindow = std::function<bool()>;
extern OpenTypingWindow openTypingWindow;

}  // namespace vl::client
