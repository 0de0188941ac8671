// The forms layer's rules that the windows lean on.
#include <QAbstractButton>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <vector>

#include "platform/forms/file_list.h"
#include "platform/forms/forms.h"
#include "tests/forms/qt_app.h"

using namespace vl::forms;

namespace {

// A window that records its events.
class Probe : public Form {
 public:
  // Most probes here live on the stack, so a form that deleted itself on unload would free memory
  // it does not own. Tests that need the deletion switch it on for a heap probe.
  Probe() : Form("Probe") { setDeleteOnUnload(false); }
  std::vector<std::string> events;
  // One entry for each QueryUnload, added before the answer is given, so a refused close leaves
  // its reason here too.
  std::vector<UnloadMode> reasons;
  // Any value but 0 refuses the close, at QueryUnload or at Unload. A test that refuses must set
  // it back to 0 before the form can be unloaded.
  int cancelQuery = 0, cancelUnload = 0;
  // Runs inside Form_Load after "Load" is recorded, so a test can act on the form while it is
  // still loading.
  std::function<void()> onLoad;

 protected:
  void Form_Load() override {
    events.push_back("Load");
    if (onLoad) onLoad();
  }
  void Form_Activate() override { events.push_back("Activate"); }
  void Form_QueryUnload(int& cancel, UnloadMode mode) override {
    events.push_back("QueryUnload");
    reasons.push_back(mode);
    cancel = cancelQuery;
  }
  void Form_Unload(int& cancel) override {
    events.push_back("Unload");
    cancel = cancelUnload;
  }
};

class FormsTest : public ::testing::Test {
 protected:
  // At a fixed 15 twips to the pixel, sizes do not depend on the machine's screen: 600 twips are
  // 40 pixels in each test that keeps this scale.
  void SetUp() override { setTwipsPerPixel(15); }
  void TearDown() override { setTwipsPerPixel(0); }
};

TEST_F(FormsTest, CheckBoxRunsClickOnlyWhenCodeChangesTheValue) {
  Probe f;
  CheckBox box(&f, "CCB");
  int clicks = 0;
  box.onClick = [&] { ++clicks; };
  struct Step { int set; int clicksAfter; };
  // Setting the value already held runs nothing: the first 0 leaves the count at 0, the first 1
  // makes it 1 and the second 1 leaves it there. The third state, 2, counts as a change like the
  // others.
  const Step steps[] = {{0, 0}, {1, 1}, {1, 1}, {2, 2}, {2, 2}, {0, 3}, {0, 3}};
  for (const Step& s : steps) {
    box.setValue(s.set);
    EXPECT_EQ(box.Value(), s.set);
    EXPECT_EQ(clicks, s.clicksAfter) << "after setting " << s.set;
  }
  // The member's click toggles and runs Click once.
  static_cast<QAbstractButton*>(box.widget())->click();
  EXPECT_EQ(box.Value(), 1);
  EXPECT_EQ(clicks, 4);
  static_cast<QAbstractButton*>(box.widget())->click();
  EXPECT_EQ(box.Value(), 0);
  EXPECT_EQ(clicks, 5);
}

TEST_F(FormsTest, ListIndexFromCodeRunsClickIncludingZero) {
  Probe f;
  ComboBox combo(&f, "Combo1");
  ListBox list(&f, "List1");
  for (ListControl* c : std::vector<ListControl*>{&combo, &list}) {
    std::vector<int> seen;
    // The index is read inside the handler, so the control must already hold the new one when
    // Click runs.
    c->onClick = [&] { seen.push_back(c->ListIndex()); };
    c->AddItem("b");
    c->AddItem("a");
    EXPECT_EQ(c->ListIndex(), -1) << "adding items selects nothing";
    c->setListIndex(0);
    c->setListIndex(1);
    // Taking the selection away runs no Click, which is why only 0 and 1 are recorded.
    c->setListIndex(-1);
    EXPECT_EQ(seen, (std::vector<int>{0, 1})) << c->Name().toStdString();
    // An item is selected again so that Clear has a selection to drop.
    c->setListIndex(1);
    c->Clear();
    EXPECT_EQ(c->ListIndex(), -1);
    EXPECT_EQ(c->ListCount(), 0);
    c->AddItem("x");
    EXPECT_EQ(c->ListIndex(), -1) << "after a refill nothing is selected";
  }
  // The member's choice in the drop-down runs Click with its index.
  std::vector<int> seen;
  // The handler set in the loop refers to a vector that ended with its pass, so it must be
  // replaced before Click can run again on this combo.
  combo.onClick = [&] { seen.push_back(combo.ListIndex()); };
  combo.AddItem("y");
  // The list holds "x" and "y" here, so 1 is "y". Emitting the signal by hand does not move the Qt
  // widget's own current index, so the control has to take the index from the signal.
  Q_EMIT combo.view()->activated(1);
  EXPECT_EQ(seen, std::vector<int>{1});
  EXPECT_EQ(combo.Text(), "y");
}

TEST_F(FormsTest, SortedComboKeepsItemsInOrder) {
  Probe f;
  ComboBox combo(&f, "Combo1");
  combo.setSorted(true);
  for (const char* s : {"NanumMyeongjo", "DejaVu Sans", "굴림", "Arial", "nanumgothic"}) combo.AddItem(QString::fromUtf8(s));
  QStringList items;
  for (int i = 0; i < combo.ListCount(); ++i) items << combo.List(i);
  // Case is ignored: "nanumgothic" stands before "NanumMyeongjo" because g comes before m, though
  // it was added last. The Hangul name follows the Latin ones.
  EXPECT_EQ(items, (QStringList{"Arial", "DejaVu Sans", "nanumgothic", "NanumMyeongjo", QString::fromUtf8("굴림")}));
  // The Qt widget must hold the same order as List(), or a chosen row would mean another item.
  EXPECT_EQ(combo.view()->itemText(4), QString::fromUtf8("굴림"));
}

TEST_F(FormsTest, GeometryIsTwipsAtEveryScale) {
  // The same pixel layout is written in twips at both scales: 645 pixels are 7740 twips at 12 and
  // 9675 at 15. The widgets must come out at the same pixel size each time.
  for (int tpp : {12, 15}) {
    // Set before the form is built, so the form and its controls are made and placed at this
    // scale.
    setTwipsPerPixel(tpp);
    Probe f;
    f.setBorderStyle(BorderStyle::FixedSingle);
    f.Move(0, 0, 645 * tpp, 500 * tpp);
    PictureBox panel(&f, "Pic_MSG");
    panel.Move(100 * tpp, 50 * tpp, 309 * tpp, 151 * tpp);
    Label inner(&panel, "LMSG");
    inner.Move(22 * tpp, 26 * tpp, 269 * tpp, 53 * tpp);
    f.Show();
    EXPECT_EQ(f.Width(), 645 * tpp);
    EXPECT_EQ(f.widget()->size(), QSize(645, 500)) << "no window manager frame offscreen";
    EXPECT_EQ(f.ScaleWidth(), 645 * tpp);
    EXPECT_EQ(panel.widget()->geometry(), QRect(100, 50, 309, 151)) << tpp;
    EXPECT_EQ(inner.widget()->geometry(), QRect(22, 26, 269, 53)) << "relative to its container";
    EXPECT_EQ(inner.Top(), 26 * tpp);
    EXPECT_EQ(panel.ScaleWidth(), 309 * tpp);
    // A font in points keeps its pixel height: 0.6 x tpp points is a 12-pixel font.
    inner.setFontSize(0.6 * tpp);
    // A point is 20 twips, so at 15 twips to the pixel the size is 9 points, 180 twips, 12 pixels;
    // at 12 it is 7.2 points, 144 twips, again 12.
    EXPECT_NEAR(QFontInfo(inner.widget()->font()).pixelSize(), 12, 0.5) << tpp;
    f.Unload();
  }
}

TEST_F(FormsTest, ColoursAreBlueGreenRed) {
  // The lowest byte is red: 0x004080 holds red 0x80, green 0x40 and blue 0x00, the reverse of the
  // usual RRGGBB reading.
  EXPECT_EQ(toQColor(0x004080), QColor(0x80, 0x40, 0x00));
  EXPECT_EQ(toQColor(0xFFC0C0), QColor(0xC0, 0xC0, 0xFF));
  // A system colour constant is not split into bytes but looked up in the application's palette.
  EXPECT_EQ(toQColor(kSysButtonFace), QApplication::palette().color(QPalette::Button));
}

TEST_F(FormsTest, QueryUnloadGetsEachReasonAndMayCancel) {
  struct Case { UnloadMode mode; int cancelQuery; int cancelUnload; bool closes; };
  // Each reason is tried once accepted and once refused. The AppWindows refusal comes from
  // Form_Unload, after QueryUnload has agreed, and must keep the form open just the same.
  const Case cases[] = {
      {UnloadMode::ControlMenu, 0, 0, true}, {UnloadMode::ControlMenu, 1, 0, false},
      {UnloadMode::Code, 0, 0, true},        {UnloadMode::Code, 1, 0, false},
      {UnloadMode::AppWindows, 0, 0, true},  {UnloadMode::AppWindows, 0, 1, false},
      {UnloadMode::TaskManager, 0, 0, true}, {UnloadMode::TaskManager, 1, 0, false},
  };
  for (const Case& c : cases) {
    Probe f;
    f.cancelQuery = c.cancelQuery;
    f.cancelUnload = c.cancelUnload;
    f.Show();
    EXPECT_EQ(f.requestClose(c.mode), c.closes);
    // One request asks exactly once, whether or not it is refused.
    ASSERT_EQ(f.reasons.size(), 1u);
    EXPECT_EQ(f.reasons[0], c.mode);
    EXPECT_EQ(f.isLoaded(), !c.closes);
    EXPECT_EQ(f.widget()->isVisible(), !c.closes);
    if (!c.closes) {
      // Both refusals are lifted so that the form can be unloaded before it goes out of scope and
      // does not stay among the loaded forms for the next case.
      f.cancelQuery = f.cancelUnload = 0;
      EXPECT_TRUE(f.Unload());
    }
  }
  // The window manager's close is the member's close.
  Probe f;
  f.cancelQuery = 1;
  f.Show();
  // A refusal must reach Qt as a rejected close event, so close() returns false and the window
  // stays on screen.
  EXPECT_FALSE(f.widget()->close());
  EXPECT_TRUE(f.widget()->isVisible());
  f.cancelQuery = 0;
  EXPECT_TRUE(f.widget()->close());
  EXPECT_EQ(f.reasons, (std::vector<UnloadMode>{UnloadMode::ControlMenu, UnloadMode::ControlMenu}));
  EXPECT_FALSE(f.isLoaded());
}

TEST_F(FormsTest, CloseAllFormsStopsAtNoneAndReportsACancel) {
  // On the heap, but with deletion on unload off as Probe sets it, so both can still be asked for
  // their state after closing and are deleted by hand at the end.
  auto* a = new Probe;
  auto* b = new Probe;
  a->Show();
  b->Show();
  b->cancelQuery = 1;
  // One refusal makes the result false, yet the other form is closed all the same; nothing is
  // reopened.
  EXPECT_FALSE(closeAllForms(UnloadMode::TaskManager));
  EXPECT_FALSE(a->isLoaded());
  EXPECT_TRUE(b->isLoaded());
  b->cancelQuery = 0;
  EXPECT_TRUE(closeAllForms(UnloadMode::AppWindows));
  EXPECT_TRUE(loadedForms().isEmpty());
  EXPECT_EQ(b->reasons.back(), UnloadMode::AppWindows);
  delete a;
  delete b;
}

TEST_F(FormsTest, SignalsBecomeAUsersCloseOnTheEventLoop) {
  // Must come before the first raise: the default action of SIGTERM and SIGHUP would end the test
  // program itself.
  installCloseSignals();
  struct Case { int sig; UnloadMode mode; int cancelQuery; bool closes; };
  // SIGTERM arrives as TaskManager and SIGHUP as AppWindows. Each is refused once and accepted
  // once.
  const Case cases[] = {
      {SIGTERM, UnloadMode::TaskManager, 1, false}, {SIGTERM, UnloadMode::TaskManager, 0, true},
      {SIGHUP, UnloadMode::AppWindows, 1, false},   {SIGHUP, UnloadMode::AppWindows, 0, true},
  };
  for (const Case& c : cases) {
    Probe f;
    f.cancelQuery = c.cancelQuery;
    f.Show();
    // Show has already recorded Load and Activate. With those cleared, an empty list right after
    // the raise proves that the handler itself ran no form code.
    f.events.clear();
    ASSERT_EQ(::raise(c.sig), 0);
    EXPECT_TRUE(f.events.empty()) << "nothing runs inside the signal handler";
    // The wait runs the event loop, which is where the close request is carried out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.reasons.empty(); }, 2000)) << "signal " << c.sig;
    EXPECT_EQ(f.reasons, std::vector<UnloadMode>{c.mode}) << "signal " << c.sig;
    EXPECT_EQ(f.isLoaded(), !c.closes) << "signal " << c.sig;
    EXPECT_EQ(f.widget()->isVisible(), !c.closes) << "signal " << c.sig;
    if (!c.closes) {
      // A form left loaded here would also get the next case's signal and would break the check
      // for no loaded forms after the loop.
      f.cancelQuery = 0;
      f.Unload();
    }
  }
  // With no window left the signal ends the event loop.
  ASSERT_TRUE(loadedForms().isEmpty());
  // Posted as a timer so that the signal arrives once exec() is running.
  QTimer::singleShot(0, [] { ::raise(SIGTERM); });
  // A way out if the signal does not end the loop: the test then fails with 7 instead of hanging.
  QTimer::singleShot(5000, [] { QCoreApplication::exit(7); });
  EXPECT_EQ(QCoreApplication::exec(), 0);
}

TEST_F(FormsTest, UnloadInsideItsOwnLoadOrKeyHandlerDoesNotDestroyItUnderTheHandler) {
  // QPointer turns null when its object is destroyed, so it shows whether the form is still alive
  // at each step.
  QPointer<Probe> f = new Probe;
  f->setDeleteOnUnload(true);
  f->onLoad = [&] {
    f->Unload();
    f->events.push_back("after");  // the object is still whole here
  };
  f->Show();
  ASSERT_TRUE(f);
  // "after" comes last: Unload ran to its end inside Load and returned to a handler whose form
  // still existed.
  EXPECT_EQ(f->events, (std::vector<std::string>{"Load", "QueryUnload", "Unload", "after"}));
  EXPECT_FALSE(f->widget()->isVisible()) << "an unloaded form is not shown";
  // Carries out the postponed deletion now, without an event loop. Only after this may the form be
  // gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(f);

  QPointer<Probe> g = new Probe;
  g->setDeleteOnUnload(true);
  TextBox box(g, "Txt_ID");
  // The form is unloaded from within a key event of its own text box. Setting the key to 0 then
  // keeps the letter out, so the box is still empty when it is read below.
  box.onKeyPress = [&](int& key) {
    g->Unload();
    key = 0;
  };
  g->Show();
  QTest::keyClick(box.widget(), Qt::Key_A);
  ASSERT_TRUE(g);
  EXPECT_EQ(box.Text(), "");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(g);
}

TEST_F(FormsTest, ActivateOnFirstShowAndWhenAnotherOfOursWasActive) {
  Probe a, b;
  a.Show();
  EXPECT_EQ(a.events, (std::vector<std::string>{"Load", "Activate"}));
  // Showing the form that is already active adds neither a Load nor an Activate.
  a.Show();
  EXPECT_EQ(a.events.size(), 2u) << "already our active window";
  b.Show();
  a.Show();
  // The second Activate comes from the last Show, because b had become the active window in
  // between.
  EXPECT_EQ(std::count(a.events.begin(), a.events.end(), "Activate"), 2);
  a.Unload();
  b.Unload();
}

TEST_F(FormsTest, KeyHandlersSwallowOrReplaceKeys) {
  Probe f;
  TextBox box(&f, "User_Typ");
  std::vector<int> downs;
  // The handler gets the key code by reference, and setting it to 0 swallows the key. Code 17 is
  // the Ctrl key itself; bit 2 of shift says that Ctrl is held with another key.
  box.onKeyDown = [&](int& code, int shift) {
    downs.push_back(code);
    if (code == 17 || (shift & 2)) code = 0;  // Ctrl refused
  };
  // Runs after KeyDown with the character: x is dropped and a becomes b, so typing "xya" leaves
  // "yb" and runs Change twice.
  box.onKeyPress = [&](int& ascii) {
    if (ascii == 'x') ascii = 0;
    if (ascii == 'a') ascii = 'b';
  };
  int changes = 0;
  box.onChange = [&] { ++changes; };
  f.Show();
  QTest::keyClicks(box.widget(), "xya");
  QTest::keyClick(box.widget(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(box.Text(), "yb");
  EXPECT_EQ(changes, 2);
  // KeyDown sees the keys as pressed, before KeyPress alters them, so a is still 65. The Ctrl+V
  // click sends a press of Ctrl first, hence 17 before 86.
  EXPECT_EQ(downs, (std::vector<int>{88, 89, 65, 17, 86}));
  box.setText("code");
  EXPECT_EQ(changes, 3) << "a change by code runs Change as well";
  f.Unload();
}

// Key codes from real key events are the Windows virtual-key codes: the context-menu key alone
// is 93, and a key Windows has no code for (a Hangul syllable, a Latin-1 letter) gives 0 without
// being swallowed, so its character still reaches the box.
TEST_F(FormsTest, KeyDownGetsTheWindowsVirtualKeyCode) {
  Probe f;
  TextBox box(&f, "User_Typ");
  // -1 means that the handler did not run. It cannot be 0, because 0 is the expected code of
  // several rows.
  int code = -1;
  box.onKeyDown = [&](int& k, int) {
    code = k;
    if (k == 93) k = 0;  // as a handler that refuses the context-menu key
  };
  f.Show();
  struct Case { int key; Qt::KeyboardModifiers mods; const char* text; int code; };
  // A shifted character gives the code of its key, so ] and } are both 0xDD and ! is '1'. The
  // digit 7 and the keypad's 7 share one Qt key and differ only by the modifier: '7' is 0x37, the
  // keypad's is 0x67.
  const Case cases[] = {
      {Qt::Key_BracketRight, Qt::NoModifier, "]", 0xDD},  {Qt::Key_BraceRight, Qt::ShiftModifier, "}", 0xDD},
      {Qt::Key_BracketLeft, Qt::NoModifier, "[", 0xDB},   {Qt::Key_Backslash, Qt::NoModifier, "\\", 0xDC},
      {Qt::Key_Semicolon, Qt::NoModifier, ";", 0xBA},     {Qt::Key_Colon, Qt::ShiftModifier, ":", 0xBA},
      {Qt::Key_Equal, Qt::NoModifier, "=", 0xBB},         {Qt::Key_Comma, Qt::NoModifier, ",", 0xBC},
      {Qt::Key_Minus, Qt::NoModifier, "-", 0xBD},         {Qt::Key_Period, Qt::NoModifier, ".", 0xBE},
      {Qt::Key_Question, Qt::ShiftModifier, "?", 0xBF},   {Qt::Key_QuoteLeft, Qt::NoModifier, "`", 0xC0},
      {Qt::Key_Apostrophe, Qt::NoModifier, "'", 0xDE},    {Qt::Key_QuoteDbl, Qt::ShiftModifier, "\"", 0xDE},
      {Qt::Key_Exclam, Qt::ShiftModifier, "!", '1'},      {Qt::Key_ParenRight, Qt::ShiftModifier, ")", '0'},
      {Qt::Key_A, Qt::NoModifier, "a", 'A'},              {Qt::Key_7, Qt::NoModifier, "7", '7'},
      {Qt::Key_7, Qt::KeypadModifier, "7", 0x67},         {Qt::Key_Asterisk, Qt::KeypadModifier, "*", 0x6A},
      {Qt::Key_Space, Qt::NoModifier, " ", 0x20},         {Qt::Key_F18, Qt::NoModifier, "", 0x81},
      {Qt::Key_Hangul, Qt::NoModifier, "", 0x15},         {Qt::Key_Hangul_Hanja, Qt::NoModifier, "", 0x19},
      {Qt::Key_Menu, Qt::NoModifier, "", 93},
      {0xAC00, Qt::NoModifier, "가", 0},                  {0xB85D, Qt::NoModifier, "록", 0},
      {0xB300, Qt::NoModifier, "대", 0},                  {Qt::Key_Eacute, Qt::NoModifier, "é", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    box.setText(QString());
    code = -1;
    // Built by hand so that key, modifiers and text can be set separately; in the Hangul rows the
    // key is the syllable's own code point, 0xAC00 for 가.
    QKeyEvent press(QEvent::KeyPress, c.key, c.mods, QString::fromUtf8(c.text));
    QCoreApplication::sendEvent(box.widget(), &press);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(box.Text(), c.code == 93 ? QString() : QString::fromUtf8(c.text)) << "swallowed or kept wrongly";
  }
  f.Unload();
}

TEST_F(FormsTest, PasswordCharMasksEachLetter) {
  Probe f;
  TextBox pw(&f, "Txt_PW");
  pw.setPasswordChar("*");
  pw.setText(QString::fromUtf8("비밀1"));
  // One mask sign stands for each character, not each byte: two syllables and a digit give three.
  // Text() still returns what was typed.
  EXPECT_EQ(pw.lineEdit()->displayText(), "***");
  EXPECT_EQ(pw.Text(), QString::fromUtf8("비밀1"));
}

TEST_F(FormsTest, ControlArrayEventsCarryTheIndex) {
  Probe f;
  // Both bounds are included, so 0 to 14 makes fifteen labels.
  ControlArray<Label> links(&f, "LinkSite", 0, 14);
  std::vector<int> clicked;
  links.onClick = [&](int i) { clicked.push_back(i); };
  EXPECT_EQ(links.Count(), 15);
  EXPECT_EQ(links.UBound(), 14);
  EXPECT_EQ(links(3).Index(), 3);
  EXPECT_EQ(links(3).Name(), "LinkSite(3)");
  f.Show();
  links(0).Move(0, 0, 600, 300);
  // At 15 twips to the pixel the first label covers x 0 to 40 and this one starts at 60, so they
  // do not overlap and the mouse click can only meet label 7.
  links(7).Move(900, 0, 600, 300);
  QTest::mouseClick(links(7).widget(), Qt::LeftButton);
  // Raised by code without a mouse event, it reaches the array's handler with its index just as
  // the real click does.
  links(0).raiseClick();
  EXPECT_EQ(clicked, (std::vector<int>{7, 0}));
  f.Unload();
}

TEST_F(FormsTest, LabelClickNeedsPressAndReleaseInsideAndNothingEscapesAHandler) {
  Probe f;
  Label l(&f, "CMSG");
  l.setBackStyle(0);
  l.Move(0, 0, 1500, 1500);
  int clicks = 0;
  l.onClick = [&] {
    ++clicks;
    // Thrown after the count, so the click is still seen. The forms layer has to stop the
    // exception, because Qt does not support exceptions passing through its event handling.
    throw std::runtime_error("handler fault");
  };
  f.Show();
  QTest::mouseClick(l.widget(), Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseClick(l.widget(), Qt::RightButton, {}, QPoint(5, 5));
  QTest::mousePress(l.widget(), Qt::LeftButton, {}, QPoint(5, 5));
  // The label is 100 pixels square, so (500, 500) lies outside and this press does not count.
  // Neither does the right button, which leaves one click.
  QTest::mouseRelease(l.widget(), Qt::LeftButton, {}, QPoint(500, 500));
  EXPECT_EQ(clicks, 1);
  f.Unload();
}

TEST_F(FormsTest, AutoSizedLabelTakesItsTextsSize) {
  Probe f;
  Label l(&f, "lblVersion");
  l.setAutoSize(true);
  l.setCaption("1");
  const double narrow = l.Width();
  l.setCaption(QString::fromUtf8("버전 1.2.0"));
  EXPECT_GT(l.Width(), narrow);
  // Width() is in twips and must convert back to exactly the widget's pixel width after the label
  // has resized itself.
  EXPECT_EQ(l.widget()->width(), toPixelsX(l.Width()));
}

TEST_F(FormsTest, TimerFiresOnTheEventLoopUntilSwitchedOff) {
  Timer t(nullptr, "Timer2", 20, false);
  int ticks = 0;
  // The timer switches itself off inside its own handler, and that must hold: the 60 ms wait below
  // is three intervals long and may bring no second tick.
  t.onTimer = [&] {
    ++ticks;
    t.setEnabled(false);
  };
  EXPECT_FALSE(t.isRunning());
  t.setEnabled(true);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks == 1; }, 2000));
  QTest::qWait(60);
  EXPECT_EQ(ticks, 1);
  t.setInterval(0);
  t.setEnabled(true);
  EXPECT_FALSE(t.isRunning()) << "interval 0 keeps it off";
}

TEST_F(FormsTest, ScreenPointerOverridesAndEnds) {
  setScreenMousePointer(vbHourglass);
  ASSERT_TRUE(QGuiApplication::overrideCursor());
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  // Qt keeps override cursors on a stack. Setting the hourglass twice must not add two, or the
  // single return to the default would leave one behind.
  setScreenMousePointer(vbHourglass);
  setScreenMousePointer(vbDefault);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace

namespace {

// The pixel centre of a list's row, in its viewport.
QPoint rowCentre(ListBox& list, int row) { return list.view()->visualItemRect(list.view()->item(row)).center(); }

TEST_F(FormsTest, AMouseClickOnAListItemRunsClickOnce) {
  using Act = std::function<void(ListBox&)>;
  // Makes an action for the table. The arguments are captured by value because the action runs
  // long after this call has returned.
  const auto click = [](int row, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {}) -> Act {
    return [=](ListBox& l) { QTest::mouseClick(l.view()->viewport(), b, m, rowCentre(l, row)); };
  };
  struct Case {
    const char* what;
    int selectedBefore;  // -1 none
    Act act;
    int clicks, dblClicks, mouseDowns, indexAfter;
  };
  // A list runs Click when an item is chosen, even the same one again. The right button and a
  // click below the items run MouseDown only and keep the selection; the down key runs Click
  // without MouseDown.
  const Case cases[] = {
      {"a new item", -1, click(1), 1, 0, 1, 1},
      {"another item", 0, click(2), 1, 0, 1, 2},
      {"the chosen item again", 1, click(1), 1, 0, 1, 1},
      {"the chosen item with Ctrl", 1, click(1, Qt::LeftButton, Qt::ControlModifier), 1, 0, 1, 1},
      {"two clicks", -1,
       [](ListBox& l) {
         QTest::mouseClick(l.view()->viewport(), Qt::LeftButton, {}, rowCentre(l, 0));
         // The delay of 1000 ms keeps the second click from being taken as part of a double click.
         QTest::mouseClick(l.view()->viewport(), Qt::LeftButton, {}, rowCentre(l, 2), 1000);
       },
       2, 0, 2, 2},
      // The window system turns the second press into the double click.
      {"a double click", -1,
       [](ListBox& l) {
         QTest::mouseClick(l.view()->viewport(), Qt::LeftButton, {}, rowCentre(l, 1));
         QTest::mouseDClick(l.view()->viewport(), Qt::LeftButton, {}, rowCentre(l, 1));
       },
       1, 1, 1, 1},
      {"a press released outside", 0,
       [](ListBox& l) {
         QTest::mousePress(l.view()->viewport(), Qt::LeftButton, {}, rowCentre(l, 2));
         // Unlike a label, a list has already chosen the row by the press, so the release outside
         // takes nothing back: one Click, and index 2 stays.
         QTest::mouseRelease(l.view()->viewport(), Qt::LeftButton, {}, QPoint(-20, -20));
       },
       1, 0, 1, 2},
      {"the right button", 0, click(2, Qt::RightButton), 0, 0, 1, 0},
      {"below the items", 0,
       [](ListBox& l) { QTest::mouseClick(l.view()->viewport(), Qt::LeftButton, {}, QPoint(10, l.view()->viewport()->height() - 3)); },
       0, 0, 1, 0},
      {"the down key", 0, [](ListBox& l) { QTest::keyClick(l.view(), Qt::Key_Down); }, 1, 0, 0, 1},
      {"focus alone", -1, [](ListBox&) {}, 0, 0, 0, -1},
  };
  for (const Case& c : cases) {
    for (bool fileList : {false, true}) {
      const std::string what = std::string(c.what) + (fileList ? " (file list)" : "");
      Probe f;
      f.Move(0, 0, 4000, 4000);
      QTemporaryDir dir;
      // Declared after the form and the folder, so the list is destroyed before both of them.
      std::unique_ptr<ListBox> list;
      if (fileList) {
        // Empty files are enough, since the list only shows their names. Three of them give the
        // file list the same row numbers as the plain list.
        for (const char* n : {"a.txt", "b.txt", "c.txt"}) QFile(dir.filePath(n)).open(QIODevice::WriteOnly);
        auto* files = new FileListBox(&f, "File1");
        files->setPath(dir.path());
        list.reset(files);
      } else {
        list = std::make_unique<ListBox>(&f, "List1");
        for (const char* s : {"a", "b", "c"}) list->AddItem(s);
      }
      list->Move(0, 0, 3000, 3000);
      ASSERT_EQ(list->ListCount(), 3) << what;
      // Done before the handlers are attached, because a selection made by code runs Click and
      // would spoil the count.
      if (c.selectedBefore >= 0) list->setListIndex(c.selectedBefore);
      int clicks = 0, dbl = 0, downs = 0;
      list->onClick = [&] { ++clicks; };
      list->onDblClick = [&] { ++dbl; };
      list->onMouseDown = [&](int, int, double, double) { ++downs; };
      f.Show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(f.widget()));
      // Focus is given before the action in every case. The "focus alone" row checks that this by
      // itself selects nothing and runs no Click.
      list->SetFocus();
      ASSERT_TRUE(QTest::qWaitFor([&] { return list->view()->hasFocus(); }, 2000)) << what;
      c.act(*list);
      EXPECT_EQ(clicks, c.clicks) << what;
      EXPECT_EQ(dbl, c.dblClicks) << what;
      EXPECT_EQ(downs, c.mouseDowns) << what;
      EXPECT_EQ(list->ListIndex(), c.indexAfter) << what;
      const QList<QListWidgetItem*> shown = list->view()->selectedItems();
      // The control's index and the row marked in the Qt view are kept separately, so both are
      // compared; no marked row counts as -1.
      EXPECT_EQ(shown.isEmpty() ? -1 : list->view()->row(shown.first()), c.indexAfter) << what << ": the view shows the choice";
      f.Unload();
    }
  }
}

TEST_F(FormsTest, AChoiceInTheDropDownRunsClickOnce) {
  Probe f;
  ComboBox combo(&f, "Combo1");
  for (const char* s : {"a", "b", "c"}) combo.AddItem(s);
  combo.Move(0, 0, 2000, 300);
  f.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(f.widget()));
  std::vector<int> seen;
  combo.onClick = [&] { seen.push_back(combo.ListIndex()); };
  // Row 2 is chosen twice in a row: choosing the item already selected must run Click again.
  for (int row : {2, 2, 0}) {
    combo.view()->showPopup();
    QAbstractItemView* popup = combo.view()->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->isVisible(); }, 2000));
    const QPoint at = popup->visualRect(popup->model()->index(row, 0)).center();
    QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, at);
    // The popup has to be closed before the next pass opens it again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !popup->isVisible(); }, 2000));
  }
  EXPECT_EQ(seen, (std::vector<int>{2, 2, 0}));
  f.Unload();
}

TEST_F(FormsTest, AClickOnAnEnabledControlInAPictureBoxIsNotAlsoTheBoxs) {
  struct Case {
    const char* kind;
    bool childEnabled, boxEnabled;
    int childEvents, boxEvents;  // MouseDown, MouseUp and Click each
  };
  // An enabled child keeps the click to itself and a disabled one lets it through to the box. In a
  // disabled box nobody gets it, not even a child that is enabled.
  const Case cases[] = {
      {"label", true, true, 1, 0},     {"image", true, true, 1, 0},     {"picture", true, true, 1, 0},
      {"label", false, true, 0, 1},    {"image", false, true, 0, 1},    {"picture", false, true, 0, 1},
      {"label", true, false, 0, 0},    {"picture", true, false, 0, 0},
  };
  for (const Case& c : cases) {
    for (bool toggled : {false, true}) {
      const std::string what = std::string(c.kind) + (c.childEnabled ? " enabled" : " disabled") +
                               (c.boxEnabled ? "" : " in a disabled box") + (toggled ? " after a toggle" : "");
      Probe f;
      f.Move(0, 0, 6000, 6000);
      PictureBox box(&f, "Pic_Support");
      box.Move(300, 300, 4500, 4500);
      std::unique_ptr<Control> child;
      if (c.kind == std::string("label")) {
        auto* l = new Label(&box, "Label_Sup");
        l->setBackStyle(0);
        child.reset(l);
      } else if (c.kind == std::string("image")) {
        auto* i = new Image(&box, "Img_Sup");
        i->setStretch(true);
        child.reset(i);
      } else {
        child.reset(new PictureBox(&box, "Pic_Inner"));
      }
      child->Move(750, 750, 1500, 1500);
      // Switching off and back on leaves the control as it was.
      if (toggled) {
        // Both are first set to the opposite of what the case asks, so the two calls below are
        // real changes and not repeats.
        child->setEnabled(!c.childEnabled);
        box.setEnabled(!c.boxEnabled);
      }
      child->setEnabled(c.childEnabled);
      box.setEnabled(c.boxEnabled);
      int childDown = 0, childUp = 0, childClick = 0, boxDown = 0, boxUp = 0, boxClick = 0;
      child->onMouseDown = [&](int, int, double, double) { ++childDown; };
      child->onMouseUp = [&](int, int, double, double) { ++childUp; };
      child->onClick = [&] { ++childClick; };
      box.onMouseDown = [&](int, int, double, double) { ++boxDown; };
      box.onMouseUp = [&](int, int, double, double) { ++boxUp; };
      box.onClick = [&] { ++boxClick; };
      f.Show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(f.widget()));
      // Through the window, as the pointer would: Qt finds the widget under it.
      const QPoint at = child->widget()->mapTo(f.widget(), QPoint(10, 10));
      // The box starts at 20 pixels and the child 50 further in, so the point is (80, 80) in the
      // window. Qt finds a disabled child there too, so the geometry is the same in every case and
      // only the enabled states decide who gets the click.
      ASSERT_EQ(f.widget()->childAt(at), child->widget()) << what;
      // Sent to the native window and not to the child's widget, so that Qt's own delivery, with
      // its handling of disabled widgets, is part of the test.
      QTest::mouseClick(f.widget()->windowHandle(), Qt::LeftButton, {}, at);
      EXPECT_EQ(childDown, c.childEvents) << what;
      EXPECT_EQ(childUp, c.childEvents) << what;
      EXPECT_EQ(childClick, c.childEvents) << what;
      EXPECT_EQ(boxDown, c.boxEvents) << what;
      EXPECT_EQ(boxUp, c.boxEvents) << what;
      EXPECT_EQ(boxClick, c.boxEvents) << what;
      f.Unload();
    }
  }
}

}  // namespace
