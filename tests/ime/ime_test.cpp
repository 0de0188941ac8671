/*
 * Types key sequences into a Hangul composer and checks the text that is committed and the
 * syllable still being composed. A short key notation is parsed into key records, which go either
 * straight to a bare HangulComposer, with a string standing for the text box, or as Qt key events
 * to line edits in a shown window. The window tests then follow the syllable through focus
 * changes, clicks, text set by code, system input method events and the deletion of a box.
 * Committed text and preedit are checked apart throughout, because a syllable in progress is not
 * yet part of the box's text.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/ime/hangul_input.h"

using vl::ime::HangulComposer;
using vl::ime::HangulInput;
using vl::ime::HangulLineEdit;
using vl::ime::Mode;

// GoogleTest finds PrintTo through the namespace of its argument, so it has to be declared where
// QString lives, also when Qt is built inside a namespace.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// Keys as text: a-z plain, A-Z with Shift, ' ' Space, digits; <BS> <Enter> <Han> <Ctrl-c>
// <AltR> <AltL> <Shift>.
struct Key {
  int code;
  Qt::KeyboardModifiers mods;
  // Tells the right Alt from the left one, which share Qt::Key_Alt and the same modifier. It is 0
  // for the other keys.
  quint32 native;
  QString text;
};

// A '<' must be closed by a '>'. A name that is not listed here fails the test and adds no key.
QList<Key> parseKeys(const QString& s) {
  QList<Key> out;
  for (int i = 0; i < s.size(); ++i) {
    const QChar c = s[i];
    if (c == QLatin1Char('<')) {
      const int end = s.indexOf(QLatin1Char('>'), i);
      const QString name = s.mid(i + 1, end - i - 1);
      i = end;
      if (name == QLatin1String("BS")) out << Key{Qt::Key_Backspace, {}, 0, QStringLiteral("\b")};
      else if (name == QLatin1String("Enter")) out << Key{Qt::Key_Return, {}, 0, QStringLiteral("\r")};
      else if (name == QLatin1String("Han")) out << Key{Qt::Key_Hangul, {}, 0, {}};
      else if (name == QLatin1String("AltR")) out << Key{Qt::Key_Alt, Qt::AltModifier, 0xffea, {}};
      else if (name == QLatin1String("AltL")) out << Key{Qt::Key_Alt, Qt::AltModifier, 0xffe9, {}};
      else if (name == QLatin1String("Shift")) out << Key{Qt::Key_Shift, Qt::ShiftModifier, 0, {}};
      else if (name == QLatin1String("Ctrl-c")) out << Key{Qt::Key_C, Qt::ControlModifier, 0, QStringLiteral("\x03")};
      else ADD_FAILURE() << "unknown key " << name.toStdString();
    } else if (c.isLower()) {
      // Qt numbers its letter keys in alphabetical order, so 's' gives Key_A + 18, which is Key_S.
      // The case of the letter survives only in the modifier and the text.
      out << Key{Qt::Key_A + (c.unicode() - 'a'), {}, 0, QString(c)};
    } else if (c.isUpper()) {
      out << Key{Qt::Key_A + (c.unicode() - 'A'), Qt::ShiftModifier, 0, QString(c)};
    } else if (c == QLatin1Char(' ')) {
      out << Key{Qt::Key_Space, {}, 0, QStringLiteral(" ")};
    } else {
      // For a digit the Qt key code equals the character code: '1' is 0x31, which is Qt::Key_1.
      out << Key{c.unicode(), {}, 0, QString(c)};
    }
  }
  return out;
}

// What a plain text box would hold: committed text, then printable keys the composer left alone.
QString typeInto(HangulComposer& hc, const QString& keys) {
  // Holds only what has left the composer; the caller asks hc for the preedit. The composer is
  // taken by reference, so a syllable left open is still there on the next call.
  QString box;
  for (const Key& k : parseKeys(keys)) {
    const auto r = hc.feed(k.code, k.mods, k.native);
    // The commit goes in before the key itself: in "rk1" the digit ends the syllable, so the box
    // gets 가 and then 1.
    box += r.commit;
    if (r.consumed) continue;
    // A Backspace reaches this point only when the composer had nothing to take back. In
    // "rk<Enter>rk<BS><BS><BS>" the first two undo the second 가, and the third erases the
    // committed one; chopping an empty box changes nothing.
    if (k.code == Qt::Key_Backspace) box.chop(1);
    else if (k.text.size() == 1 && k.text[0].isPrint() && !(k.mods & Qt::ControlModifier)) box += k.text;
  }
  return box;
}

// Each row gives the keys, the starting mode and the two places where text may end up. In
// "rk<Han>rk<Han>rk", started in Alphanumeric, the first rk is plain text, the second composes 가,
// and the second toggle commits it before the last rk goes in as letters.
TEST(HangulComposer, KeySequences) {
  const struct {
    const char* keys;
    Mode start;
    const char* box;      // after the keys
    const char* preedit;  // still composing
  } cases[] = {
      {"rks", Mode::Hangul, "", "간"},
      {"dkssudgktpdy", Mode::Hangul, "안녕하세", "요"},
      {"dkssudgktpdy<Enter>", Mode::Hangul, "안녕하세요", ""},
      {"dlfr", Mode::Hangul, "", "읽"},          // double final ㄺ
      {"dlfrdj", Mode::Hangul, "읽", "어"},       // ㄺ stays, ㅇ starts the next syllable
      {"dlfrj", Mode::Hangul, "일", "거"},        // the second half of ㄺ moves on
      {"rkqt", Mode::Hangul, "", "값"},
      {"ekfrdl", Mode::Hangul, "닭", "이"},
      {"Rk Tkfkd", Mode::Hangul, "까 싸", "랑"},  // Shift gives the doubled consonants
      {"Akfka", Mode::Hangul, "마", "람"},        // Shift on a letter without a doubled form
      {"rks<BS>", Mode::Hangul, "", "가"},
      {"rks<BS>d", Mode::Hangul, "", "강"},
      {"rk<BS><BS>", Mode::Hangul, "", ""},
      {"rk<Enter>rk<BS><BS><BS>", Mode::Hangul, "", ""},  // Backspace past the syllable erases text
      {"rk<Shift>s", Mode::Hangul, "", "간"},      // a modifier alone ends nothing
      {"rk1", Mode::Hangul, "가1", ""},
      {"rk<Ctrl-c>", Mode::Hangul, "가", ""},
      {"abc", Mode::Alphanumeric, "abc", ""},
      {"rk<Han>rk<Han>rk", Mode::Alphanumeric, "rk가rk", ""},
      {"rk<AltR>rk", Mode::Hangul, "가rk", ""},
      {"rk<AltL>s", Mode::Hangul, "", "간"},       // left Alt is no toggle
  };
  for (const auto& c : cases) {
    // A new composer for each row, so no mode or open syllable carries over from the row before.
    HangulComposer hc;
    hc.setMode(c.start);
    const QString keys = QString::fromUtf8(c.keys);
    // This line has to run before the preedit check, since typeInto is what feeds the keys.
    EXPECT_EQ(typeInto(hc, keys), QString::fromUtf8(c.box)) << c.keys;
    EXPECT_EQ(hc.preedit(), QString::fromUtf8(c.preedit)) << c.keys;
  }
}

// Three ways to end a syllable: flush hands it over and empties the composer, reset throws it away
// so that a later flush returns nothing, and a change of mode returns it like flush.
TEST(HangulComposer, FlushResetAndModeChange) {
  HangulComposer hc;
  hc.setMode(Mode::Hangul);
  typeInto(hc, QStringLiteral("gks"));
  EXPECT_EQ(hc.flush(), "한");
  EXPECT_EQ(hc.preedit(), "");
  typeInto(hc, QStringLiteral("rmf"));
  hc.reset();
  EXPECT_EQ(hc.flush(), "");
  typeInto(hc, QStringLiteral("rmf"));
  EXPECT_EQ(hc.setMode(Mode::Alphanumeric), "글");
  EXPECT_EQ(hc.mode(), Mode::Alphanumeric);
}

// A window with two line edits, so that focus has somewhere to go. Only box_ has a composer from
// the start; other_ is a plain QLineEdit until a test attaches one.
class HangulBoxTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // QApplication keeps references to argc and argv for as long as it lives, so they are static.
    // The application is made once and serves all the tests of the suite.
    static int argc = 1;
    static char arg0[] = "ime_test";
    static char* argv[] = {arg0, nullptr};
    if (!qApp) new QApplication(argc, argv);
    QApplication::setCursorFlashTime(0);  // a steady cursor, so pictures compare
  }
  void SetUp() override {
    window_ = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window_.get());
    box_ = new HangulLineEdit(window_.get());
    other_ = new QLineEdit(window_.get());
    layout->addWidget(box_);
    layout->addWidget(other_);
    window_->resize(300, 80);
    window_->show();
    window_->activateWindow();
    // A widget gets the keyboard focus only in an active window, and the focus tests depend on
    // that. If activation fails, the test body is not run.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    box_->setFocus();
    box_->hangul()->setMode(Mode::Hangul);
    QApplication::processEvents();
  }
  // The events are sent straight to w, whichever widget has the focus, and are handled before
  // sendEvent returns, so callers can check the box at once.
  void press(QWidget* w, const QString& keys) {
    for (const Key& k : parseKeys(keys)) {
      QKeyEvent down(QEvent::KeyPress, k.code, k.mods, 0, k.native, 0, k.text);
      QApplication::sendEvent(w, &down);
      QKeyEvent up(QEvent::KeyRelease, k.code, k.mods, 0, k.native, 0, k.text);
      QApplication::sendEvent(w, &up);
    }
  }
  QImage picture(QLineEdit* e) { return e->grab().toImage(); }

  // Owns the layout and both boxes as their parent; the raw pointers below are valid only while it
  // lives.
  std::unique_ptr<QWidget> window_;
  HangulLineEdit* box_ = nullptr;
  QLineEdit* other_ = nullptr;
};

TEST_F(HangulBoxTest, PreeditShowsInPlaceAndCommitsOnEnterSpaceFocusOutAndClick) {
  QImage empty = picture(box_);
  press(box_, QStringLiteral("rks"));
  EXPECT_EQ(box_->text(), "");
  EXPECT_EQ(box_->hangul()->preedit(), "간");
  EXPECT_NE(picture(box_), empty);  // the syllable is drawn in the box

  QString atEnter;
  // Reads the text from inside the signal, which shows that the syllable is already committed when
  // returnPressed handlers run.
  QObject::connect(box_, &QLineEdit::returnPressed, [&] { atEnter = box_->text(); });
  press(box_, QStringLiteral("<Enter>"));
  EXPECT_EQ(atEnter, "간");

  box_->clear();
  // The space commits 녕 and is then typed itself, while the following 아 stays in the preedit until
  // the focus leaves.
  press(box_, QStringLiteral("dkssud dk"));
  EXPECT_EQ(box_->text(), "안녕 ");
  other_->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(box_->text(), "안녕 아");
  EXPECT_EQ(box_->hangul()->preedit(), "");

  box_->setFocus();
  box_->setText(QStringLiteral("말"));
  press(box_, QStringLiteral("Tma"));
  // The click is near the left edge and moves the cursor to the front. The syllable must be
  // committed before that, or 씀 would land ahead of 말.
  QTest::mouseClick(box_, Qt::LeftButton, {}, QPoint(2, box_->height() / 2));
  EXPECT_EQ(box_->text(), "말씀");
}

TEST_F(HangulBoxTest, CodeSettingTheTextDropsThePreedit) {
  // The second ㄱ cannot join 한, so 한 is committed and 글 is left composing. That open syllable is
  // what setText has to drop.
  press(box_, QStringLiteral("gksrmf"));
  EXPECT_EQ(box_->text(), "한");
  box_->setText(QString());
  EXPECT_EQ(box_->hangul()->preedit(), "");
  press(box_, QStringLiteral("<Enter>"));
  EXPECT_EQ(box_->text(), "");

  press(box_, QStringLiteral("rk"));
  box_->setText(QStringLiteral("abc"));
  press(box_, QStringLiteral("s"));
  // A lone ㄴ and not 간: setText cleared the composer's own state along with the syllable on
  // display.
  EXPECT_EQ(box_->hangul()->preedit(), "ㄴ");
  other_->setFocus();
  EXPECT_EQ(box_->text(), "abcㄴ");

  // What is drawn is exactly the new text: no stale syllable left in the picture.
  box_->setFocus();
  box_->setText(QStringLiteral("xyz"));
  // The reference is taken from the same box with the same text and focus, so a difference later
  // on comes from what is drawn over it.
  const QImage clean = picture(box_);
  box_->setText(QString());
  press(box_, QStringLiteral("rk"));
  EXPECT_NE(picture(box_), clean);
  box_->setText(QStringLiteral("xyz"));
  EXPECT_EQ(picture(box_), clean);

  // Dropping from code when the text stays the same.
  box_->setText(QString());
  press(box_, QStringLiteral("rk"));
  box_->hangul()->drop();
  EXPECT_EQ(box_->hangul()->preedit(), "");
  press(box_, QStringLiteral("<Enter>"));
  EXPECT_EQ(box_->text(), "");
}

// The Shift modifier alone decides on a doubled consonant, not the case of the text: "R" without
// Shift gives ㄱ, "r" with Shift gives ㄲ. The events are built by hand because parseKeys ties upper
// case to Shift.
TEST_F(HangulBoxTest, CapsLockDoesNotChangeLetters) {
  // With Caps Lock on, the event text is upper case without Shift, lower case with it.
  QKeyEvent r(QEvent::KeyPress, Qt::Key_R, Qt::NoModifier, QStringLiteral("R"));
  QApplication::sendEvent(box_, &r);
  QKeyEvent k(QEvent::KeyPress, Qt::Key_K, Qt::NoModifier, QStringLiteral("K"));
  QApplication::sendEvent(box_, &k);
  QKeyEvent shiftR(QEvent::KeyPress, Qt::Key_R, Qt::ShiftModifier, QStringLiteral("r"));
  QApplication::sendEvent(box_, &shiftR);
  QKeyEvent shiftK(QEvent::KeyPress, Qt::Key_K, Qt::ShiftModifier, QStringLiteral("k"));
  QApplication::sendEvent(box_, &shiftK);
  box_->hangul()->commit();
  EXPECT_EQ(box_->text(), "가까");
}

TEST_F(HangulBoxTest, ModesBackspaceAndOtherKeys) {
  press(box_, QStringLiteral("<Han>abc <Han>rks<BS>"));
  EXPECT_EQ(box_->text(), "abc ");
  EXPECT_EQ(box_->hangul()->preedit(), "가");
  // The first Backspace leaves ㄱ, the second empties the preedit, and the third removes the space
  // after abc.
  press(box_, QStringLiteral("<BS><BS><BS>"));
  EXPECT_EQ(box_->text(), "abc");  // jamo by jamo, then a character of the text
  box_->hangul()->setMode(Mode::Alphanumeric);
  press(box_, QStringLiteral("rk"));
  EXPECT_EQ(box_->text(), "abcrk");
  box_->hangul()->setMode(Mode::Hangul);
  press(box_, QStringLiteral("rk"));
  box_->hangul()->setMode(Mode::Alphanumeric);  // the mode change commits
  EXPECT_EQ(box_->text(), "abcrk가");
}

// The open 가 must be committed ahead of the system's 한. The 하 is only preedit text of the system's
// input method and never enters the box's text.
TEST_F(HangulBoxTest, SystemInputMethodEventsPassThrough) {
  press(box_, QStringLiteral("rk"));
  QInputMethodEvent preedit(QStringLiteral("하"), {});
  QApplication::sendEvent(box_, &preedit);
  QInputMethodEvent done(QString(), {});
  done.setCommitString(QStringLiteral("한"));
  QApplication::sendEvent(box_, &done);
  EXPECT_EQ(box_->text(), "가한");
  EXPECT_EQ(box_->hangul()->preedit(), "");
}

TEST_F(HangulBoxTest, HandlersInstalledEarlierSeeCommittedText) {
  // A window's own key handler on a plain box, attached before the composer.
  struct Handler : QObject {
    QLineEdit* box;
    QStringList seen;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Space) seen << box->text();
      }
      return false;
    }
  } handler;
  handler.box = other_;
  other_->installEventFilter(&handler);
  // Qt calls the event filter installed last first, so the composer has to be attached after the
  // handler for it to commit before the handler looks.
  auto* input = new HangulInput(other_);
  EXPECT_EQ(HangulInput::of(other_), input);
  EXPECT_EQ(HangulInput::of(box_), box_->hangul());
  input->setMode(Mode::Hangul);
  other_->setFocus();
  press(other_, QStringLiteral("xo<Enter>rk "));
  // The second entry has no trailing space, because the handler sees the Space key before the box
  // inserts it.
  EXPECT_EQ(handler.seen, (QStringList{QStringLiteral("태"), QStringLiteral("태가")}));
  other_->removeEventFilter(&handler);
}

// A box destroyed with the focus and a syllable in it moves its focus away while it is no longer
// a line edit: the composer must be gone from it by then and send it nothing.
TEST_F(HangulBoxTest, ABoxDestroyedWithTheFocusAndASyllableGetsNothingFromTheComposer) {
  struct Watch : QObject {
    int inputs = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::InputMethod) ++inputs;
      return false;
    }
  };
  auto* plain = new QLineEdit(window_.get());
  auto* input = new HangulInput(plain);
  input->setMode(Mode::Hangul);
  for (QLineEdit* box : {static_cast<QLineEdit*>(box_), plain}) {
    box->setFocus();
    press(box, QStringLiteral("r"));
    ASSERT_EQ(HangulInput::of(box)->preedit(), QStringLiteral("ㄱ"));
    Watch watch;
    // Installed after the key press, so the event that showed ㄱ is not counted, only those sent
    // during detach and deletion. The watch outlives the box, so its count can be read afterwards.
    box->installEventFilter(&watch);
    if (box == plain) input->detach();  // as the owner of a plain box does before deleting it
    delete box;
    EXPECT_EQ(watch.inputs, 0);
  }
  // The box is gone and has left its parent; the pointer is cleared so that it does not dangle.
  box_ = nullptr;
}

// Keys sent to the read-only box leave neither preedit nor text, as the final "rk" shows. The
// password box takes the letters as typed although the mode is still Hangul.
TEST_F(HangulBoxTest, ReadOnlyAndPasswordBoxesAreLeftAlone) {
  box_->setReadOnly(true);
  press(box_, QStringLiteral("rk"));
  EXPECT_EQ(box_->hangul()->preedit(), "");
  box_->setReadOnly(false);
  box_->setEchoMode(QLineEdit::Password);
  press(box_, QStringLiteral("rk"));
  EXPECT_EQ(box_->hangul()->preedit(), "");
  EXPECT_EQ(box_->text(), "rk");
}

}  // namespace
