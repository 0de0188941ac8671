// The main window's frame: layout at both screen scales, panel modes, the message panel's timer,
// the ways of closing, exit and logout, minimise and restore.
#include <QTest>
#include <cstdlib>

#include "mainwin_fixture.h"

using namespace vl::client;
using namespace vl::forms;
using mwtest::MainWinTest;
using mwtest::u;

namespace {

// The parameter is the number of twips per pixel. An inch has 1440 twips, so 15 stands for 96 dots
// per inch and 12 for 120.
class LayoutTest : public MainWinTest, public ::testing::WithParamInterface<int> {
 protected:
  // This replaces the base SetUp, so that the scale is fixed before a test opens its window.
  void SetUp() override { prepare(GetParam()); }
};

struct Place {
  const char* name;
  // The control is picked from the window at run time, so the table can be written without a
  // window and serve both scales.
  Control* (*pick)(C_FrmMain&);
  int left, top;  // pixels in the container; -1: not checked
};

// Expected values are pixel constants times T, in twips. The menu is 239 + 765 = 1004 pixels wide,
// which makes 15060 twips at 15 and 12048 at 12. Centred places start from the window's own inner
// size, so they hold for any screen.
TEST_P(LayoutTest, EveryPlaceIsItsPixelConstantTimesTheWholeTwipsPerPixel) {
  const double T = GetParam();
  C_FrmMain& f = open();
  EXPECT_EQ(f.m_TppX, T);
  EXPECT_EQ(f.m_TppY, T);
  const double iw = f.ScaleWidth(), ih = f.ScaleHeight();
  ASSERT_GT(iw, 0);

  EXPECT_DOUBLE_EQ(f.Picture3.Left(), 0);
  EXPECT_DOUBLE_EQ(f.Picture3.Width(), iw);
  EXPECT_DOUBLE_EQ(f.Picture3.Height(), 54 * T);
  EXPECT_DOUBLE_EQ(f.Top_Menu.Width(), (239 + 765) * T);
  EXPECT_DOUBLE_EQ(f.Top_Menu.Left(), (iw - 1004 * T) / 2);
  EXPECT_DOUBLE_EQ(f.Top_Menu.Top(), 54 * T);
  EXPECT_DOUBLE_EQ(f.Top_Menu.Height(), 100 * T);
  // The row of links is 1010 pixels wide against the menu's 1004 and is centred by itself, so it
  // starts 3 pixels further left than the menu.
  EXPECT_DOUBLE_EQ(f.LinkSite(0).Left(), (iw - 1010 * T) / 2);
  // Each link begins where the one before it ends, with no gap. Changing one width therefore moves
  // every link after it, and the total of the 15 must still come to 1010 pixels.
  for (int i = 1; i <= 14; ++i) {
    EXPECT_DOUBLE_EQ(f.LinkSite(i).Left(), f.LinkSite(i - 1).Left() + f.LinkSite(i - 1).Width()) << i;
    EXPECT_DOUBLE_EQ(f.LinkSite(i).Top(), 0);
  }
  EXPECT_DOUBLE_EQ(f.LinkSite(14).Left() + f.LinkSite(14).Width() - f.LinkSite(0).Left(), 1010 * T);
  EXPECT_DOUBLE_EQ(f.Left_Menu.Left(), f.Top_Menu.Left());
  // The menu column starts below both bars: 54 pixels for Picture3 and 100 for Top_Menu make 154.
  EXPECT_DOUBLE_EQ(f.Left_Menu.Top(), 154 * T);
  EXPECT_DOUBLE_EQ(f.Left_Menu.Width(), 239 * T);
  EXPECT_DOUBLE_EQ(f.Left_Menu.Height(), 750 * T);
  EXPECT_DOUBLE_EQ(f.Pic_Home.Left(), f.Top_Menu.Left() + 239 * T);
  EXPECT_DOUBLE_EQ(f.Pic_Home.Top(), 154 * T);
  EXPECT_DOUBLE_EQ(f.Pic_Home.Width(), 765 * T);
  EXPECT_DOUBLE_EQ(f.Pic_Home.Height(), 877 * T);
  // The web view lies 2 pixels up and left of Pic_Home but has the same width, so its right edge
  // ends 2 pixels short of Pic_Home's.
  EXPECT_DOUBLE_EQ(f.WB1.Left(), f.Pic_Home.Left() - 2 * T);
  EXPECT_DOUBLE_EQ(f.WB1.Top(), f.Pic_Home.Top() - 2 * T);
  EXPECT_DOUBLE_EQ(f.WB1.Width(), 765 * T);
  // The height is taken from the outer frame, title bar included, and not from the inner height
  // used for the centred panels.
  EXPECT_DOUBLE_EQ(f.WB1.Height(), toTwipsY(f.widget()->frameGeometry().height()) - 100 * T);
  EXPECT_DOUBLE_EQ(f.CMD_Alert.Left(), (iw - 319 * T) / 2);
  EXPECT_DOUBLE_EQ(f.CMD_Alert.Top(), (ih - 169 * T) / 2);
  // Both panels take the corner of CMD_Alert, which is centred as 319 by 169. Being 309 by 151
  // themselves, they sit 5 pixels left of and 9 above their own exact centre.
  for (PictureBox* p : {&f.Pic_MSG, &f.Pic_YESNO}) {
    EXPECT_DOUBLE_EQ(p->Left(), f.CMD_Alert.Left());
    EXPECT_DOUBLE_EQ(p->Top(), f.CMD_Alert.Top());
    EXPECT_DOUBLE_EQ(p->Width(), 309 * T);
    EXPECT_DOUBLE_EQ(p->Height(), 151 * T);
  }
  EXPECT_DOUBLE_EQ(f.Pic_Support.Left(), (iw - 531 * T) / 2);
  EXPECT_DOUBLE_EQ(f.Pic_Support.Top(), (ih - 416 * T) / 2);
  EXPECT_DOUBLE_EQ(f.Pic_Support2.Top(), f.Pic_Support.Top() + 226 * T);

  // Places count from the control's container, not from the window, which is why Picture1 and
  // Picture2 can share 0, 6. The top buttons stand 95 pixels apart, from 235 to 900.
  const Place places[] = {
      {"Command1", [](C_FrmMain& w) -> Control* { return &w.Command1; }, 235, 11},
      {"Command6", [](C_FrmMain& w) -> Control* { return &w.Command6; }, 330, 11},
      {"Command7", [](C_FrmMain& w) -> Control* { return &w.Command7; }, 425, 11},
      {"Command2", [](C_FrmMain& w) -> Control* { return &w.Command2; }, 520, 11},
      {"Command3", [](C_FrmMain& w) -> Control* { return &w.Command3; }, 615, 11},
      {"Command4", [](C_FrmMain& w) -> Control* { return &w.Command4; }, 710, 11},
      {"Command5", [](C_FrmMain& w) -> Control* { return &w.Command5; }, 805, 11},
      {"Image11", [](C_FrmMain& w) -> Control* { return &w.Image11; }, 900, 11},
      {"Picture1", [](C_FrmMain& w) -> Control* { return &w.Picture1; }, 0, 6},
      {"Picture2", [](C_FrmMain& w) -> Control* { return &w.Picture2; }, 0, 6},
      {"Image12", [](C_FrmMain& w) -> Control* { return &w.Image12; }, 1, 138},
      {"Image1", [](C_FrmMain& w) -> Control* { return &w.Image1; }, 1, 206},
      {"Image7", [](C_FrmMain& w) -> Control* { return &w.Image7; }, 1, 274},
      {"Image8", [](C_FrmMain& w) -> Control* { return &w.Image8; }, 1, 340},
      {"Image6", [](C_FrmMain& w) -> Control* { return &w.Image6; }, 20, 410},
      {"Image4", [](C_FrmMain& w) -> Control* { return &w.Image4; }, 1, 458},
      {"Image2", [](C_FrmMain& w) -> Control* { return &w.Image2; }, 11, 10},
      {"Image5", [](C_FrmMain& w) -> Control* { return &w.Image5; }, 2, 2},
      {"CCB", [](C_FrmMain& w) -> Control* { return &w.CCB; }, -1, 180},
      {"List1", [](C_FrmMain& w) -> Control* { return &w.List1; }, -1, 236},
      {"List2", [](C_FrmMain& w) -> Control* { return &w.List2; }, -1, 236},
      {"Banner1(1)", [](C_FrmMain& w) -> Control* { return &w.Banner1(1); }, -1, 476},
      {"Image10", [](C_FrmMain& w) -> Control* { return &w.Image10; }, -1, 564},
      {"Label17", [](C_FrmMain& w) -> Control* { return &w.Label17; }, -1, 598},
      {"Banner2(3)", [](C_FrmMain& w) -> Control* { return &w.Banner2(3); }, -1, 792},
      {"Label_Sup(2)", [](C_FrmMain& w) -> Control* { return &w.Label_Sup(2); }, 362, 151},
      {"LMSG", [](C_FrmMain& w) -> Control* { return &w.LMSG; }, 22, 26},
      {"CMSG", [](C_FrmMain& w) -> Control* { return &w.CMSG; }, 88, 82},
      {"LYESNO", [](C_FrmMain& w) -> Control* { return &w.LYESNO; }, 3, 23},
      {"CYESNO(1)", [](C_FrmMain& w) -> Control* { return &w.CYESNO(1); }, 54, 82},
      {"CYESNO(0)", [](C_FrmMain& w) -> Control* { return &w.CYESNO(0); }, 198, 82},
  };
  // Each place is checked twice, in twips and in the widget's real pixels. Command6 at 330 is 3960
  // twips at scale 12 and 4950 at scale 15, and both must land on pixel 330. A rounding slip in
  // the conversion would show only in the second check.
  for (const Place& p : places) {
    Control* c = p.pick(f);
    if (p.left >= 0) EXPECT_DOUBLE_EQ(c->Left(), p.left * T) << p.name;
    EXPECT_DOUBLE_EQ(c->Top(), p.top * T) << p.name;
    // The same pixels at every scale.
    if (p.left >= 0) EXPECT_EQ(c->widget()->x(), p.left) << p.name;
    EXPECT_EQ(c->widget()->y(), p.top) << p.name;
  }
  EXPECT_EQ(f.List1.widget()->height(), 233);
  EXPECT_EQ(f.List1.widget()->y(), f.List2.widget()->y());
  // QRect::right is the last column inside the box, so this lets the two lists share one pixel
  // column at most.
  EXPECT_LE(f.List1.widget()->geometry().right(), f.List2.widget()->x());
  EXPECT_EQ(f.Left_Menu.widget()->width(), 239);
  EXPECT_EQ(f.Pic_Home.widget()->size(), QSize(765, 877));

  // Base font sizes / 15 x the twips per pixel (the two panels' texts by the vertical factor).
  struct Font {
    const char* name;
    const Control* c;
    double base;
  };
  // Font sizes shrink with the scale so that text keeps its size in pixels: List1 has 16 at 15
  // twips per pixel and 16 / 15 * 12 = 12.8 at 12.
  for (const Font& fs : {Font{"Label19", &f.Label19, 10}, Font{"Label20", &f.Label20, 10},
                         Font{"Txt_ID", &f.Txt_ID, 10}, Font{"Txt_PW", &f.Txt_PW, 10},
                         Font{"ID_Save", &f.ID_Save, 8}, Font{"PW_Save", &f.PW_Save, 8},
                         Font{"Label8", &f.Label8, 11}, Font{"Label9", &f.Label9, 10},
                         Font{"Label4", &f.Label4, 14}, Font{"Label16", &f.Label16, 18},
                         Font{"Label11", &f.Label11, 13}, Font{"Label14", &f.Label14, 13},
                         Font{"CCB", &f.CCB, 9}, Font{"List1", &f.List1, 16}, Font{"List2", &f.List2, 16},
                         Font{"LMSG", &f.LMSG, 11}, Font{"LYESNO", &f.LYESNO, 11}}) {
    EXPECT_DOUBLE_EQ(fs.c->FontSize(), fs.base / 15 * T) << fs.name;
  }
  // Label17 stays out of the scaling and has the same size at both scales, so it can't join the
  // table above.
  EXPECT_DOUBLE_EQ(f.Label17.FontSize(), 11.25);
}

INSTANTIATE_TEST_SUITE_P(BothScales, LayoutTest, ::testing::Values(12, 15));

TEST_F(MainWinTest, LoggedOutLoadShowsLoginPanelAndStartPage) {
  C_FrmMain& f = open();
  EXPECT_EQ(f.Caption(), u("Versalune 프로그램 - versalune.local -"));
  EXPECT_EQ(f.WindowState(), vbMaximized);
  EXPECT_TRUE(f.Picture1.Visible());
  EXPECT_FALSE(f.Picture2.Visible());
  EXPECT_TRUE(f.WB1.Visible());
  EXPECT_FALSE(f.Pic_Home.Visible());
  EXPECT_TRUE(f.Image11.Visible());
  EXPECT_FALSE(f.Pic_MSG.Visible());
  EXPECT_FALSE(f.Pic_YESNO.Visible());
  EXPECT_FALSE(f.CMD_Alert.Visible());
  EXPECT_EQ(f.CCB.Value(), 1);
  EXPECT_EQ(f.Check_End.Value(), 1);
  // The box is hidden but ticked, and its value still counts: a member's close asks first unless
  // it is cleared.
  EXPECT_FALSE(f.Check_End.Visible());
  EXPECT_FALSE(f.Label18.Visible());
  EXPECT_EQ(f.Txt_PW.PasswordChar(), u("*"));
  // The whole list is compared, so a second page opened during the load would fail here as well.
  EXPECT_EQ(navigatedUrls(), QStringList{u("http://127.0.0.1:8737/default_vln.asp?C_V=1")});
  EXPECT_EQ(f.Label9.Caption(), u("현재까지 회원님의 성적"));
  EXPECT_EQ(f.Label4.Caption(), u("한글개역 성경통독 총 절수"));

  // Activation while logged out puts the focus into the ID box.
  f.Txt_PW.SetFocus();
  // The focus was put into the password box just before, so finding it in the ID box can only be
  // the work of the activation.
  f.raiseActivate();
  EXPECT_EQ(QApplication::focusWidget(), f.Txt_ID.widget());
}

TEST_F(MainWinTest, MessagePanelClosesOnItsTimerAndAClickLeavesTheTimerRunning) {
  C_FrmMain& f = open();
  EXPECT_EQ(f.Timer2.Interval(), 3000);
  EXPECT_FALSE(f.Timer2.isRunning());
  f.MSG_Set(u("첫째"));
  EXPECT_TRUE(f.Pic_MSG.Visible());
  EXPECT_EQ(f.LMSG.Caption(), u("첫째"));
  EXPECT_TRUE(f.Timer2.isRunning());

  // The click hides the panel but leaves the timer going, so the time left of the old message is
  // what the next one gets.
  f.CMSG.raiseClick();
  EXPECT_FALSE(f.Pic_MSG.Visible());
  EXPECT_TRUE(f.Timer2.isRunning());

  // A newer message before the tick: the running timer's tick hides it too.
  f.MSG_Set(u("둘째"));
  // The tick is raised by hand, which checks the handler without waiting. It must also switch the
  // timer off, or it would go on hiding later messages.
  f.Timer2.raiseTimer();
  EXPECT_FALSE(f.Pic_MSG.Visible());
  EXPECT_FALSE(f.Timer2.isRunning());
  EXPECT_FALSE(f.Timer2.Enabled());

  // The real interval, on the event loop.
  f.MSG_Set(u("셋째"));
  // The interval is 3000 ms. The panel must still be there after 2500, and it then has 2000 more
  // to go, which leaves room for a slow event loop.
  QTest::qWait(2500);
  EXPECT_TRUE(f.Pic_MSG.Visible());
  QTRY_VERIFY_WITH_TIMEOUT(!f.Pic_MSG.Visible(), 2000);
}

// Rows of the panel (from its top) where the message's text is drawn and where the picture's
// ornament rule lies, between the text's top and the confirm button.
struct PanelRows {
  // Rows count from the top of the panel, and -1 means that none was found. textLines counts runs
  // of rows with text in them, not characters or line breaks.
  int textTop = -1, textBottom = -1, textLines = 0, ruleTop = -1;
};
// The text is found by comparing the bare picture with the panel as drawn, pixel by pixel. Both
// must have the same scale and reach at least 290 by 87 pixels, as the loops read them without a
// bounds check.
PanelRows panelRows(C_FrmMain& f) {
  const QImage art = f.Pic_MSG.Picture().toImage().convertToFormat(QImage::Format_RGB32);
  // Grabbing the widget draws its child controls too, so the message label is in this image and
  // not in the picture.
  const QImage shown = f.Pic_MSG.widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  PanelRows r;
  bool inLine = false;
  for (int y = 24; y < 87; ++y) {
    int text = 0, gold = 0;
    for (int x = 20; x < 290; ++x) {
      const QRgb a = art.pixel(x, y), b = shown.pixel(x, y);
      // The three channel differences are added up and must pass 60, so slight shade changes don't
      // count as text: 20 in each channel is not enough, 21 in each is.
      if (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 60) ++text;
      if (qRed(a) - qBlue(a) > 50) ++gold;  // gold on parchment; the parchment itself is near grey
    }
    if (text > 0) {
      if (r.textTop < 0) r.textTop = y;
      r.textBottom = y;
      // A line begins at a row with text that follows a row without. Text in rows 30 to 41 and 48
      // to 59 gives two lines, with textTop 30 and textBottom 59.
      if (!inLine) ++r.textLines;
    }
    inLine = text > 0;
    // Three gold pixels in a row of the picture make it the rule. Rows above the first text are
    // passed over, so an ornament higher up isn't taken for it. Gold is read from the bare
    // picture, so text lying over the rule can't hide it.
    if (gold >= 3 && r.ruleTop < 0 && r.textTop >= 0) r.ruleTop = y;
  }
  return r;
}

TEST_F(MainWinTest, ThreeLineMessagesStandAboveTheMessagePanelsRule) {
  const QString messages[] = {
      u("Versalune을 하시기 위하여\r\n정보를 추가하셔야 합니다\r\n추가하신 후 다시 로그인하여 주십시요"),
      u("아이디가 존재하지 않습니다.\r\n다시한번 확인하여 로그인하시기 바랍니다."),  // its second line wraps
  };
  // The picture drawn in code, and the one the build lays into the program folder.
  const QString builtArt = QStringLiteral(VL_BUILT_ART_DIR "/msg_panel.png");
  // The drawn picture has to come first: once the built file is copied into the program folder, it
  // stays there for the rest of the test.
  for (const bool built : {false, true}) {
    if (built) {
      if (!QFile::exists(builtArt)) {
        // An absent file counts as a failure and not as a skip, yet the results for the drawn
        // picture still stand.
        ADD_FAILURE() << "no " << builtArt.toStdString() << " (build vl_resources)";
        continue;
      }
      QDir().mkpath(QDir(program_).filePath(u("art")));
      ASSERT_TRUE(QFile::copy(builtArt, QDir(program_).filePath(u("art/msg_panel.png"))));
    }
    for (const QString& m : messages) {
      // Every message gets a newly opened window, so the second round loads its picture after the
      // file has been copied.
      C_FrmMain& f = open();
      f.MSG_Set(m);
      // Pending layout and paint events are worked off first, so that the panel is measured in its
      // final state.
      QApplication::processEvents();
      const PanelRows r = panelRows(f);
      EXPECT_EQ(r.textLines, 3) << built << " " << m.toStdString();
      // Without a rule ruleTop would be -1 and the comparison below would say nothing, so the test
      // stops here.
      ASSERT_GE(r.ruleTop, 0) << built;
      EXPECT_LT(r.textBottom, r.ruleTop) << built << " " << m.toStdString();
    }
  }
}

TEST_F(MainWinTest, BibleButtonWhileLoggedOutOnlyAsksForALogin) {
  C_FrmMain& f = open();
  for (Image* b : {&f.Command1, &f.Command6, &f.Command7, &f.Command2}) {
    // The panel is hidden before each button, so every button has to bring it up by itself.
    f.Pic_MSG.setVisible(false);
    b->raiseMouseDown(vbLeftButton);
    b->raiseClick();
    EXPECT_TRUE(f.Pic_MSG.Visible());
    EXPECT_EQ(f.LMSG.Caption(), u("로그인을 해 주세요"));
  }
  // The click must be turned away before it stores anything; a version set here would be there
  // without any member.
  EXPECT_TRUE(M().G_BibleVersion.isEmpty());
  EXPECT_TRUE(M().G_BibleKind.isEmpty());
  EXPECT_FALSE(f.Pic_Home.Visible());
}

// The ways a close takes: the program's own unload and a logged-out window pass; a member's
// close asks with confirm-exit on and otherwise clears the mark.
struct CloseCase {
  const char* name;
  bool loggedIn;
  int confirmExit;
  // The mode says who wants the close: Code is the program itself and passes unasked, the others
  // come from outside.
  UnloadMode mode;
  bool closes;
  bool asks;
  int okAfter;  // Ing_Member.OK
};

class CloseWays : public MainWinTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseWays, TakesItsWay) {
  const CloseCase& c = GetParam();
  C_FrmMain& f = open();
  loginDemo();
  ASSERT_EQ(onMain(u("SELECT OK FROM Ing_Member WHERE Uidx = 1001"))[0][0].toInt(), 1);
  // Only the flag is dropped, because it alone decides whether a close counts as a member's; the
  // mark in the database stays 1.
  if (!c.loggedIn) M().G_LoggedIn = false;  // as after a logout: the member's values stay
  f.Check_End.setValue(c.confirmExit);

  const bool closed = f.requestClose(c.mode);
  EXPECT_EQ(closed, c.closes);
  EXPECT_EQ(f.isLoaded(), !c.closes);
  EXPECT_EQ(f.Pic_YESNO.Visible(), c.asks);
  if (c.asks) {
    EXPECT_EQ(f.LYESNO.Caption(), u("정말 종료하시겠습니까?"));
    // The panel serves two questions, and m_YesNoMode tells the yes button which one is meant: 0
    // to exit, 1 to log out.
    EXPECT_EQ(f.m_YesNoMode, 0);
  }
  // Closing alone doesn't clear the mark. It stays 1 after the program's own unload, a logged-out
  // close or a pending question, and becomes 0 only when a member's close goes through.
  EXPECT_EQ(onMain(u("SELECT OK FROM Ing_Member WHERE Uidx = 1001"))[0][0].toInt(), c.okAfter);
}

// The last argument names each test after its case, so the names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    All, CloseWays,
    ::testing::Values(CloseCase{"OwnUnload", true, 1, UnloadMode::Code, true, false, 1},
                      CloseCase{"LoggedOut", false, 1, UnloadMode::ControlMenu, true, false, 1},
                      CloseCase{"AskCloseBox", true, 1, UnloadMode::ControlMenu, false, true, 1},
                      CloseCase{"AskSessionEnd", true, 1, UnloadMode::AppWindows, false, true, 1},
                      CloseCase{"AskSignal", true, 1, UnloadMode::TaskManager, false, true, 1},
                      CloseCase{"NoAskCloseBox", true, 0, UnloadMode::ControlMenu, true, false, 0},
                      CloseCase{"NoAskSignal", true, 0, UnloadMode::TaskManager, true, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWinTest, ExitQuestionNoKeepsTheMemberYesClearsTheMarkAndEnds) {
  C_FrmMain& f = open();
  loginDemo();
  ASSERT_FALSE(f.requestClose(UnloadMode::ControlMenu));
  // Button 0 is "no": it takes the panel away and leaves the login alone, so the next close has to
  // ask again.
  f.CYESNO(0).raiseClick();
  EXPECT_FALSE(f.Pic_YESNO.Visible());
  EXPECT_TRUE(M().G_LoggedIn);
  EXPECT_TRUE(f.isLoaded());
  EXPECT_TRUE(f.Picture2.Visible());

  ASSERT_FALSE(f.requestClose(UnloadMode::ControlMenu));
  // EXPECT_EXIT runs the click in a child process, since a real exit would end the test program.
  // Memory changed there is lost to this process, so the cleared mark is read back from the
  // database.
  EXPECT_EXIT(f.CYESNO(1).raiseClick(), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(onMain(u("SELECT OK FROM Ing_Member WHERE Uidx = 1001"))[0][0].toInt(), 0);
}

TEST_F(MainWinTest, CloseBoxDuringTheLogoutQuestionTurnsItIntoTheExitQuestion) {
  C_FrmMain& f = open();
  loginDemo();
  f.Label7.raiseClick();
  EXPECT_EQ(f.LYESNO.Caption(), u("로그아웃 하시겠습니까?"));
  EXPECT_EQ(f.m_YesNoMode, 1);
  // The close takes over the open panel, changing the text and the mode together. Were the mode
  // left at 1, a yes to the exit question would only log the member out.
  EXPECT_FALSE(f.requestClose(UnloadMode::ControlMenu));
  EXPECT_EQ(f.LYESNO.Caption(), u("정말 종료하시겠습니까?"));
  EXPECT_EQ(f.m_YesNoMode, 0);
  EXPECT_TRUE(f.Pic_YESNO.Visible());
}

TEST_F(MainWinTest, LogoutRefillsTheFieldsByTheSavedChoiceAndReturnsToTheLoggedOutMode) {
  struct Case {
    bool saveId, savePw;
  };
  settingsRow();
  // The two boxes are tried in all four combinations, because ID and password are saved and
  // refilled independently; a password may come back without its ID.
  for (const Case c : {Case{true, false}, Case{false, true}, Case{false, false}, Case{true, true}}) {
    C_FrmMain& f = open();
    loginDemo(c.saveId, c.savePw);
    f.Label7.raiseClick();
    f.CYESNO(0).raiseClick();  // "no": only the panel goes
    EXPECT_TRUE(M().G_LoggedIn);
    EXPECT_TRUE(f.Picture2.Visible());

    f.Label7.raiseClick();
    f.CYESNO(1).raiseClick();
    EXPECT_FALSE(M().G_LoggedIn);
    EXPECT_EQ(f.Txt_ID.Text(), c.saveId ? u("demo") : QString());
    EXPECT_EQ(f.ID_Save.Value(), c.saveId ? 1 : 0);
    EXPECT_EQ(f.Txt_PW.Text(), c.savePw ? u("demo1234") : QString());
    EXPECT_EQ(f.PW_Save.Value(), c.savePw ? 1 : 0);
    EXPECT_FALSE(f.Picture2.Visible());
    EXPECT_TRUE(f.Picture1.Visible());
    EXPECT_FALSE(f.Pic_Home.Visible());
    EXPECT_TRUE(f.WB1.Visible());
    // After a logout the web view goes to main.asp, not to the page it opened with; the last
    // navigation is the one that counts.
    EXPECT_EQ(f.WB1.navigations().back().url, u("http://127.0.0.1:8737/main.asp"));
    EXPECT_TRUE(f.Image11.Visible());
    EXPECT_EQ(onMain(u("SELECT OK FROM Ing_Member WHERE Uidx = 1001"))[0][0].toInt(), 0);
    // Everything else of the member stays until the next login.
    EXPECT_EQ(M().G_MemberNum, 1001);
    EXPECT_EQ(M().G_MemberId, u("demo"));
  }
}

TEST_F(MainWinTest, MinimisingChangesNoControlAndRestoringLaysOutAgain) {
  C_FrmMain& f = open();
  // The lambda holds the window by reference and reads the places anew at each call. Twips are cut
  // to whole numbers, which is exact enough to compare two snapshots.
  auto snapshot = [&f] {
    std::vector<QRect> g;
    for (Control* c : std::initializer_list<Control*>{&f.Picture3, &f.Top_Menu, &f.Left_Menu, &f.Pic_Home, &f.WB1,
                                                      &f.Pic_MSG, &f.LinkSite(0)}) {
      g.push_back(QRect(int(c->Left()), int(c->Top()), int(c->Width()), int(c->Height())));
    }
    return g;
  };
  const auto before = snapshot();
  f.setWindowState(vbMinimized);
  QApplication::processEvents();
  // The resize is raised by hand so that the handler surely runs while minimised, whatever the
  // window system sends. It must leave the layout alone, as a minimised window has no useful size.
  f.raiseResize();
  EXPECT_EQ(snapshot(), before);

  f.setWindowState(vbNormal);
  QApplication::processEvents();
  f.raiseResize();
  // The width is read again because the window comes back in its normal state, not maximised, and
  // may be narrower than before.
  const double iw = f.ScaleWidth();
  EXPECT_DOUBLE_EQ(f.Picture3.Width(), iw);
  EXPECT_DOUBLE_EQ(f.Top_Menu.Left(), (iw - 1004 * 15.0) / 2);
  EXPECT_DOUBLE_EQ(f.CMD_Alert.Left(), (iw - 319 * 15.0) / 2);
}

}  // namespace
