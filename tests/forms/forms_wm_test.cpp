// The forms layer against a real window manager (Xvfb with openbox): the hints a window's border
// and buttons give it, Activate only for focus from another window of ours, Resize on minimise
// and restore.
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <string>
#include <vector>

#include "platform/forms/forms.h"
#include "tests/forms/qt_app.h"

using namespace vl::forms;

namespace {

// _MOTIF_WM_HINTS bits.
constexpr unsigned kFuncMinimize = 0x08, kFuncMaximize = 0x10;
// The same button has a different bit in each word of the hint: minimise is 0x08 among the
// functions and 0x20 among the decorations, so each word needs its own mask.
constexpr unsigned kDecorMinimize = 0x20, kDecorMaximize = 0x40;

// Blocks for up to five seconds. If the tool cannot be started the result is empty text, which the
// caller notices because its pattern then finds no match.
QString xprop(QWidget* w, const QStringList& props) {
  QProcess p;
  p.start("xprop", QStringList{"-id", QString::number(w->winId())} + props);
  p.waitForFinished(5000);
  return QString::fromLatin1(p.readAllStandardOutput());
}

// waitForFinished does not run the GUI event loop, so a focus change made here reaches the forms
// only in the wait that the caller does next.
QString xdotool(const QStringList& args) {
  QProcess p;
  p.start("xdotool", args);
  p.waitForFinished(5000);
  return QString::fromLatin1(p.readAllStandardOutput()).trimmed();
}

// A snapshot taken inside the handler, so a test can check what the form reported at that moment
// even if it has changed since.
struct Recorded {
  std::string event;
  int state;
  double scaleWidth, scaleHeight;
};

class Probe : public Form {
 public:
  // The probes are local variables of the tests, so Unload must not delete them.
  Probe() : Form("Probe") { setDeleteOnUnload(false); }
  std::vector<Recorded> events;
  int count(const std::string& e) const {
    int n = 0;
    for (const Recorded& r : events) n += r.event == e;
    return n;
  }

 protected:
  void record(const char* e) { events.push_back({e, WindowState(), ScaleWidth(), ScaleHeight()}); }
  void Form_Load() override { record("Load"); }
  void Form_Activate() override { record("Activate"); }
  void Form_Resize() override { record("Resize"); }
};

class FormsWm : public ::testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp at once and the test body does not run, but TearDown still
    // does.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      GTEST_SKIP() << "needs an X display with a window manager (runs under with-xvfb.sh)";
    // Fixes the scale so that sizes can be written as pixels times 15: 645 * 15 = 9675 units are
    // 645 pixels on any display.
    setTwipsPerPixel(15);
  }
  void TearDown() override { setTwipsPerPixel(0); }
};

TEST_F(FormsWm, BorderAndButtonsReachTheWindowManager) {
  // The first three fields are what the form is given, the last three what the window manager
  // should be told. They differ in the third row, where maxButton is true but canMaximise is
  // false.
  struct Case { BorderStyle border; bool minButton, maxButton; bool canMinimise, canMaximise, fixedSize; };
  const Case cases[] = {
      {BorderStyle::FixedSingle, false, false, false, false, true},  // the start-up window
      {BorderStyle::FixedDialog, false, false, false, false, true},  // dictionary, viewer, updater
      {BorderStyle::FixedSingle, true, true, true, false, true},     // a fixed window never maximises
      {BorderStyle::Sizable, true, true, true, true, false},         // the main window
      {BorderStyle::Sizable, false, true, false, true, false},
  };
  for (const Case& c : cases) {
    const std::string what = "border " + std::to_string(int(c.border)) + " min " + std::to_string(c.minButton) +
                             " max " + std::to_string(c.maxButton);
    Probe f;
    f.setBorderStyle(c.border);
    f.setMinButton(c.minButton);
    f.setMaxButton(c.maxButton);
    f.Move(0, 0, 645 * 15, 500 * 15);
    f.Show();
    // The frame is added by another process some time after the window is shown, so the outer size
    // is polled for up to three seconds and not compared once.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.widget())) << what;
    // The outer size is kept once the window manager's frame is known.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.widget()->frameGeometry().size() == QSize(645, 500); }, 3000))
        << what << ": " << f.widget()->frameGeometry().width() << "x" << f.widget()->frameGeometry().height();

    const QString props = xprop(f.widget(), {"_MOTIF_WM_HINTS", "WM_NORMAL_HINTS", "_NET_WM_ALLOWED_ACTIONS"});
    const QRegularExpressionMatch m =
        QRegularExpression("_MOTIF_WM_HINTS\\(_MOTIF_WM_HINTS\\) = (0x[0-9a-f]+), (0x[0-9a-f]+), (0x[0-9a-f]+)")
            .match(props);
    ASSERT_TRUE(m.hasMatch()) << props.toStdString();
    // Group 1 is the flags word and is not checked. Base 16 accepts the 0x prefix. A functions
    // word of 0x2c, for example, contains 0x08 but not 0x10: minimise without maximise.
    const unsigned functions = m.captured(2).toUInt(nullptr, 16), decorations = m.captured(3).toUInt(nullptr, 16);
    EXPECT_EQ((functions & kFuncMinimize) != 0, c.canMinimise) << what;
    EXPECT_EQ((decorations & kDecorMinimize) != 0, c.canMinimise) << what;
    EXPECT_EQ((functions & kFuncMaximize) != 0, c.canMaximise) << what;
    EXPECT_EQ((decorations & kDecorMaximize) != 0, c.canMaximise) << what;

    const QRegularExpression size("program specified (minimum|maximum) size: (\\d+) by (\\d+)");
    QStringList sizes;
    for (auto it = size.globalMatch(props); it.hasNext();) {
      const auto s = it.next();
      // A width of 10000 or more counts as no limit at all and is left out of the list.
      if (s.captured(2).toInt() < 10000) sizes << s.captured(2) + "x" + s.captured(3);
    }
    const QString client = QString("%1x%2").arg(f.widget()->width()).arg(f.widget()->height());
    // A fixed window has its minimum and maximum both equal to the client size, which is the outer
    // 645 by 500 less the frame. A sizable one must list no limit.
    const QStringList expected = c.fixedSize ? QStringList{client, client} : QStringList{};
    EXPECT_EQ(sizes, expected) << what << "\n" << props.toStdString();
    // The window manager offers no maximise for a window that cannot maximise.
    EXPECT_EQ(props.contains("_NET_WM_ACTION_MAXIMIZE_HORZ"), c.canMaximise) << what;
    f.Unload();
  }
}

TEST_F(FormsWm, ActivateOnlyWhenFocusComesFromAnotherWindowOfOurs) {
  Probe a, b;
  a.Move(0, 0, 400 * 15, 300 * 15);
  // Starts at pixel 450, to the right of the 400 pixels that a covers, so neither window hides the
  // other.
  b.Move(450 * 15, 0, 400 * 15, 300 * 15);
  a.Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(a.widget()));
  EXPECT_EQ(a.count("Activate"), 1) << "on its first show";

  // Another program takes the focus and gives it back.
  QProcess other;
  other.start("xmessage", {"-geometry", "+600+500", "another program"});
  ASSERT_TRUE(other.waitForStarted());
  // focusWindow() is null when no window of this process has the focus, which proves that it
  // really left before it is handed back.
  ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == nullptr; }, 5000))
      << "the other program did not take the focus";
  xdotool({"windowactivate", "--sync", QString::number(a.widget()->winId())});
  ASSERT_TRUE(QTest::qWaitForWindowActive(a.widget()));
  // Leaves time for a wrong, late Activate to arrive; without the pause the count could be read
  // too early and pass.
  QTest::qWait(200);
  EXPECT_EQ(a.count("Activate"), 1) << "focus from another program is no Activate";
  other.kill();
  other.waitForFinished(3000);

  // Another window of ours, then back.
  b.Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(b.widget()));
  EXPECT_EQ(b.count("Activate"), 1);
  xdotool({"windowactivate", "--sync", QString::number(a.widget()->winId())});
  ASSERT_TRUE(QTest::qWaitForWindowActive(a.widget()));
  QTest::qWait(200);
  // The count for a goes 1 on first show, still 1 after the other program, and 2 only now.
  EXPECT_EQ(a.count("Activate"), 2) << "focus back from a window of ours";
  EXPECT_EQ(b.count("Activate"), 1);
  b.Unload();
  a.Unload();
}

TEST_F(FormsWm, ResizeOnMinimiseAndRestore) {
  Probe f;
  f.setBorderStyle(BorderStyle::Sizable);
  f.Move(0, 0, 500 * 15, 400 * 15);
  f.Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.widget()));
  QTest::qWait(200);
  const double w = f.ScaleWidth(), h = f.ScaleHeight();
  // With a width of zero the comparisons below would prove nothing.
  ASSERT_GT(w, 0);

  struct Step { int set; };
  // Goes round twice, so that state left over from the first minimise and restore would show up in
  // the second.
  for (const Step s : {Step{vbMinimized}, Step{vbNormal}, Step{vbMinimized}, Step{vbNormal}}) {
    // Cleared before the state is set, because the event may be recorded during that very call.
    f.events.clear();
    f.setWindowState(s.set);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.count("Resize") > 0 && f.WindowState() == s.set; }, 5000))
        << "no Resize for state " << s.set;
    // The first event since the clear is the one checked, so an early one with the old state fails
    // even if a later one is right.
    const Recorded& r = f.events.front();
    EXPECT_EQ(r.state, s.set) << "Resize sees the new state";
    // The scale size must stay that of the normal window even while the form is minimised.
    EXPECT_EQ(r.scaleWidth, w) << s.set;
    EXPECT_EQ(r.scaleHeight, h) << s.set;
  }
  EXPECT_TRUE(QTest::qWaitForWindowExposed(f.widget())) << "restored on the screen";
  f.Unload();
}

}  // namespace
