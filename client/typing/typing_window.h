// The typing window: the member copies one book of the chosen Bible line by line against the model
// text. Its procedures are spread over files by concern: typing_window.cpp (frame, layout, panels),
// _load (chapter loading), _sheet (line breaking, drawing, scrolling), _check (the typing box),
// _progress (verse, chapter, book and read-through progress), _options (display options and skins),
// _wheel (the mouse wheel). Its state without widgets is TypingState (typing_state.h).
#pragma once

#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "client/typing/typing_state.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/typing_controls.h"

namespace vl::ime {
class HangulInput;
}

namespace vl::typing {

class WheelFilter;
class TypingBoxFilter;
class HeldInput;

// What the typing window needs of the rest of the program. The main window fills these in; tests
// record through them.
struct TypingHooks {
  std::function<void()> showMainWindow;              // C_FrmMain shown (loaded afresh when closed)
  std::function<void()> displayLoginMode;            // its Display_LoginMode
  std::function<void()> setHome;                     // its Set_Home (loading it when not loaded)
  std::function<void(const QString&)> mainMessage;   // its message panel
};
TypingHooks& typingHooks();

class C_MainTaza;
// The main window's procedures behind the hooks, and the dashboard's book click opening this window.
void connectMainWindow();
// Shows a new typing window on G_BookNum (the dashboard's book click).
C_MainTaza* openTypingWindow();
// The typing window now open, if any.
C_MainTaza* typingWindow();

class C_MainTaza : public vl::forms::Form, public TypingState {
  Q_OBJECT
 public:
  C_MainTaza();
  ~C_MainTaza() override;

  // ---- Controls
  vl::forms::DrawingBox Picture1{this, "Picture1"};  // the typing sheet, beneath everything
  vl::forms::ControlArray<vl::forms::TextBox> User_Typ{&Picture1, "User_Typ", 0, 0};  // the typing box, index 0
  vl::forms::MeasureLabel Bible_Script0, Bible_Script1;  // layout label, measuring label
  vl::forms::SheetScrollBar VScroll1{this, "VScroll1"};  // scrolls the sheet
  vl::forms::DrawingBox Top_Pic{this, "Top_Pic"};        // title band, painted from the skin
  vl::forms::Label Label1{&Top_Pic, "Label1"};           // title line: book, chapter, verse
  vl::forms::Label Label3{&Top_Pic, "Label3"};           // verse line
  vl::forms::Label Label2{&Top_Pic, "Label2"};           // chapter line
  vl::forms::PictureBox Top_Menu{this, "Top_Menu"};      // counters bar
  vl::forms::Label Label16{&Top_Menu, "Label16"};        // name of the Bible text being typed
  vl::forms::Label Label18{&Top_Menu, "Label18"};        // counter: verses of this read-through
  vl::forms::Label Label21{&Top_Menu, "Label21"};        // counter: verses this week
  vl::forms::Label Label20{&Top_Menu, "Label20"};        // counter: verses today
  vl::forms::Label Label11{&Top_Menu, "Label11"};        // fixed Old Testament chapter total "929"
  vl::forms::Label Label12{&Top_Menu, "Label12"};        // fixed New Testament chapter total "260"
  vl::forms::Label Label13{&Top_Menu, "Label13"};        // Old Testament verse total of the text
  vl::forms::Label Label4{&Top_Menu, "Label4"};          // New Testament verse total of the text
  vl::forms::Image Command3{&Top_Menu, "Command3"};      // picture button: opens the dictionary window
  vl::forms::Image Command4{&Top_Menu, "Command4"};      // picture button: opens the typed-text viewer
  vl::forms::DrawingBox Down_Pic{this, "Down_Pic"};      // footer, painted from the skin
  vl::forms::Label Label6{&Down_Pic, "Label6"};          // the fixed hint about the Space key
  vl::forms::ComboBox Combo1{&Down_Pic, "Combo1"};       // font
  vl::forms::ComboBox Combo2{&Down_Pic, "Combo2"};       // skin
  vl::forms::Image Label15{&Down_Pic, "Label15"};        // picture toggle: text size
  vl::forms::Image Label22{&Down_Pic, "Label22"};        // picture toggle: bold
  vl::forms::Image Label7{&Down_Pic, "Label7"};          // picture toggle: sound
  vl::forms::Image Label9{&Down_Pic, "Label9"};          // picture toggle: chapter or verse mode
  vl::forms::Image Label_home{&Down_Pic, "Label_home"};  // picture button: closes the window
  vl::forms::PictureBox Pic_MSG{this, "Pic_MSG"};        // message panel, hidden
  vl::forms::Label LMSG{&Pic_MSG, "LMSG"};               // the message
  vl::forms::Label CMSG{&Pic_MSG, "CMSG"};               // close area over the panel's confirm mark
  vl::forms::PictureBox Pic_Complete{this, "Pic_Complete"};  // book-finished panel, hidden
  vl::forms::Label Label14{&Pic_Complete, "Label14"};        // the finished book's name
  vl::forms::Label Command1{&Pic_Complete, "Command1"};      // label used as the panel's confirm button
  vl::forms::PictureBox Picture2{this, "Picture2"};          // whole-Bible-finished panel, hidden
  vl::forms::Label Command2{&Picture2, "Command2"};          // label used as the panel's confirm button
  vl::forms::Timer Timer1{this, "Timer1", 50, false};        // deferred layout and drawing of the sheet
  vl::forms::Timer Timer2{this, "Timer2", 1000, false};      // closes the message panel
  double CMD_AlertLeft = 0, CMD_AlertTop = 0;  // the never-shown alert button's place
  static constexpr double kAlertWidth = 5235, kAlertHeight = 2625;

  // Pictures of the window (a plain drawing stands in for a missing file).
  std::array<QPixmap, 4> Tbg;
  QPixmap Img_SmallFont, Img_BigFont, Img_Boldx, Img_Bold, Img_SoundOff, Img_SoundOn, Img_Jul, Img_Jang;

  // ---- Window state beside TypingState (the sheet's drawing and the screen)
  double Pic_Height = 0;
  double Twips_X = 15, Twips_Y = 15;
  // A failure path closed the window: its message goes to the main window once it is back.
  QString Failure_Msg;

  // ---- Procedures
  void MSG_Set(const QString& text);
  void Set_Bible();
  void Display_Bible();
  void PIC_Resize();
  void Display_Bible2();
  void Move_Scroll();
  void Save_ToJul(bool endsChapter);
  void Save_Txt();
  void Next_Jul(bool endsChapter);
  void Clear_TmpJul();
  void Save_Complete();
  void Finish_Taza();
  void Check_Complete();
  void Update_Complete();
  void Set_Init();
  void Set_Font();
  void Display_Info();
  void Set_Skin();
  void Set_BG();
  void Set_Hook();

  // ---- Events (raised by the controls; tests raise them too)
  void User_Typ_KeyPress(int index, int& keyAscii);
  void User_Typ_KeyDown(int index, int& keyCode, int shift);
  void refusePaste();  // a key the platform binds to paste
  void User_Typ_MouseDown(int index, int button, int shift, double x, double y);
  void User_Typ_GotFocus(int index);
  void User_Typ_LostFocus(int index);
  void Timer1_Timer();
  void Timer2_Timer();
  void VScroll1_Change();
  void Combo1_Click();
  void Combo2_Click();
  void Label15_Click();
  void Label22_Click();
  void Label7_Click();
  void Label9_Click();
  void Label_home_Click();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void CMSG_Click();
  // One wheel message; towardsUser: the wheel turned towards the member (later lines come into view).
  void Wheel_Step(bool towardsUser);

  // The typing box (its index is always 0).
  vl::forms::TextBox& box() { return User_Typ(0); }
  vl::ime::HangulInput* hangul() const;
  // The sheet's display size in points (the font size rule of the display options).
  double displaySize() const;
  // A font size given as a base b, in this window's points (b / 15 x Twips_X, unrounded).
  double basePoints(double b) const { return b / 15.0 * Twips_X; }
  // The typing font's name: G_FontEng for the English text, else G_FontKor.
  QString typingFontName() const;

 protected:
  void Form_Load() override;
  void Form_Resize() override;
  void Form_Unload(int& cancel) override;

 private:
  void buildControls();
  // Set_Bible's steps.
  bool readBookAndPosition();
  void dataErrorToMainWindow();
  void showFinishedBook();
  bool showTitlesAndCount(const QString& key);
  bool loadChapterText(const QString& key);
  void openTimeSpans(const QString& key);
  void loadPictures();
  void applyAcceptance(const QString& typed);
  void refreshTitleAndCounts();
  void drawTranslation(const QString& text, double wrapPx, double finalAdvancePx, double& y);
  void setBoxText(const QString& text);
  void playSound(const char* file);
  void closeSelf();
  void toMainWindowAfterFailure(const QString& text);
  void fatalLayout();
  void unhook();  // the wheel hook comes off when the window unloads
  void writeTestDump();
  void releaseHeldInput();
  friend void holdTypingInput(C_MainTaza* w);
  bool unloading_ = false;
  bool closedInLoad_ = false;
  bool accepting_ = false;  // one acceptance runs to its end before the next Enter or Space
  QPointer<vl::ime::HangulInput> hangul_;
  HeldInput* held_ = nullptr;
  WheelFilter* wheel_ = nullptr;
};

}  // namespace vl::typing
