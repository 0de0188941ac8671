// The typing box: the line check on Enter and Space, the word repair, refused keys and buttons,
// and the input mode.
#include <QCoreApplication>
#include <QEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>
#include <cmath>
#include <memory>
#include <vector>

#include "client/shell/client_state.h"
#include "client/typing/line_breaking.h"
#include "client/typing/typing_rules.h"
#include "client/typing/typing_window.h"
#include "client/typing/typing_window_internal.h"
#include "platform/forms/msgbox.h"
#include "platform/ime/hangul_input.h"

namespace vl::typing {

using namespace vl::forms;
using vl::client::M;

namespace {
const char* kCtrlRefused = "Ctrl키는 동작하지 않습니다";
const char* kMenuKeyRefused = "속성/목록키는 동작하지 않습니다";
const char* kRightButtonRefused = "마우스 오른쪽 버튼은 동작하지 않습니다";
constexpr uint32_t kTypedColour = 0xB3CCB5;
constexpr uint32_t kWhite = 0xFFFFFF;
}  // namespace

void yieldNoInput() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

int64_t roundHalfEvenPoints(double v) { return roundHalfEven(v); }

// Middle-button paste (X11's selection) and drops never reach the box, nor does any key the
// platform binds to paste (Ctrl+V, Shift+Insert, the Paste key, F18 on X11): those are refused as
// Ctrl+V is.
class TypingBoxFilter : public QObject {
 public:
  TypingBoxFilter(QLineEdit* edit, C_MainTaza* w) : QObject(edit), w_(w) {}
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
        return static_cast<QMouseEvent*>(e)->button() == Qt::MiddleButton;
      case QEvent::DragEnter:
      case QEvent::DragMove:
      case QEvent::Drop:
        return true;
      case QEvent::KeyPress:
        if (!static_cast<QKeyEvent*>(e)->matches(QKeySequence::Paste)) return false;
        w_->refusePaste();
        return true;
      default:
        return false;
    }
  }

 private:
  C_MainTaza* w_;
};

// Keys and input-method text that reach the box while a line is being accepted wait, in order,
// until the box stands emptied on the line to type next; then they are delivered to it. The
// composer's own updates of the box pass (the box's owner says when it speaks to the composer).
class HeldInput : public QObject {
 public:
  explicit HeldInput(QLineEdit* edit) : QObject(edit), edit_(edit) { edit->installEventFilter(this); }
  void hold() { holding_ = true; }
  void release() {
    holding_ = false;
    std::vector<std::unique_ptr<QEvent>> events;
    events.swap(held_);
    for (auto& e : events) QCoreApplication::postEvent(edit_, e.release(), Qt::HighEventPriority);
  }
  bool composerSpeaking = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (!holding_ || watched != edit_) return false;
    // The built-in composer's own updates are never held: held and sent again later, its empty
    // update on the focus would look like a system input method's text and end the syllable
    // that the held keys have just begun.
    const vl::ime::HangulInput* composer = vl::ime::HangulInput::of(edit_);
    const bool ours = composerSpeaking || (composer && composer->speaking());
    const bool input = e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease ||
                       (e->type() == QEvent::InputMethod && !ours);
    if (!input) return false;
    held_.emplace_back(e->clone());
    return true;
  }

 private:
  QLineEdit* edit_;
  bool holding_ = false;
  std::vector<std::unique_ptr<QEvent>> held_;
};

void holdTypingInput(C_MainTaza* w) {
  if (QLineEdit* e = w->box().lineEdit()) w->held_ = new HeldInput(e);
}

void C_MainTaza::releaseHeldInput() {
  if (held_) held_->release();
}

void guardTypingBox(C_MainTaza* w) {
  QLineEdit* e = w->box().lineEdit();
  if (!e) return;
  e->setContextMenuPolicy(Qt::NoContextMenu);
  e->setAcceptDrops(false);
  e->setDragEnabled(false);
  e->installEventFilter(new TypingBoxFilter(e, w));
}

void C_MainTaza::setBoxText(const QString& text) {
  if (held_) held_->composerSpeaking = true;
  if (hangul_) hangul_->drop();
  box().setText(text);
  if (held_) held_->composerSpeaking = false;
}

void C_MainTaza::refreshTitleAndCounts() {
  const auto& m = M();
  const TitleInput t{m.G_Kind == QLatin1String("niv"), Book_Ko.value(m.G_BookNum - 1),
                     Book_En.value(m.G_BookNum - 1), Cur_Jang, Cur_Jul, Max_Jang, Max_Jul};
  Label1.setCaption(verseTitle(t));
  Label18.setCaption(QString::number(m.G_TotalCnt));
  Label21.setCaption(QString::number(m.G_WeekCnt));
  Label20.setCaption(QString::number(m.G_TodayCnt));
  Label3.setCaption(verseLine(t));
}

void C_MainTaza::User_Typ_KeyPress(int, int& keyAscii) {
  if (Picture2.Visible() || Pic_Complete.Visible()) return;
  if (keyAscii != 13 && keyAscii != 32) return;
  if (accepting_) return;  // the acceptance of this line runs to its end first
  const QString typed = box().Text();
  const QString model = B_Script.value(Cur_Line);
  const CheckResult r = checkLine(typed, model, keyAscii == 13 ? TypedKey::Enter : TypedKey::Space);
  switch (r.kind) {
    case CheckResult::Accepted:
      keyAscii = 0;
      applyAcceptance(typed);
      break;
    case CheckResult::CorrectBeginning:
      break;
    case CheckResult::Repaired:
      if (r.swallowKey) keyAscii = 0;
      if (Sound_On) playSound("ddang.wav");
      setBoxText(r.repairedText);
      box().setSelStart(r.repairedText.size());
      break;
  }
}

void C_MainTaza::applyAcceptance(const QString& typed) {
  // What the member types meanwhile waits for the box's next place: on the next line at once, or
  // where the next drawing puts it (releaseNow false).
  struct Guard {
    C_MainTaza* w;
    QPointer<C_MainTaza> alive;
    bool releaseNow = true;
    explicit Guard(C_MainTaza* t) : w(t), alive(t) {
      w->accepting_ = true;
      if (w->held_) w->held_->hold();
    }
    ~Guard() {
      if (!alive) return;
      w->accepting_ = false;
      if (releaseNow) w->releaseHeldInput();
    }
  } guard(this);
  QPointer<C_MainTaza> self(this);
  yieldNoInput();
  if (!self || unloading_) return;
  markTyped(typed);
  TextBox& t = box();
  const double tx = Twips_X, ty = Twips_Y;
  if (!onLastLine()) {
    Picture1.setForeColor(kTypedColour);
    Picture1.FillBox(120 * tx, t.Top(), t.Width(), Bible_Script0.Height());
    Picture1.setForeColor(kWhite);
    Picture1.setCurrentX(120 * tx);
    Picture1.setCurrentY(t.Top());
    Picture1.Print(B_Script.value(Cur_Line));
    if (advanceLine()) {
      Save_ToJul(false);  // a verse that ends inside the layout never ends the chapter
      Cur_Jul = verseOnLine();
      refreshTitleAndCounts();
      Typed_Jul.clear();
    }
    t.setTop(slotTop(t.Top()) + 3 * ty);
    setBoxText(QString());
    VScroll1.setValue(static_cast<int>(acceptScrollValue(t.Top(), ty, VScroll1.Value(), VScroll1.Max())));
    t.SetFocus();
    writeTestDump();
    return;
  }
  if (const int i = firstUntypedLine(); i >= 0) {
    Msg_Txt = QStringLiteral("통독되지 않은 ") + QString::number(i + 1) + QStringLiteral("줄이 있습니다.");
    MSG_Set(Msg_Txt);
    t.SetFocus();
    return;
  }
  // The chapter ends at its last verse: in chapter mode the layout's last line is that verse's
  // end; in verse mode the last verse of the chapter's text.
  guard.releaseNow = false;
  const bool chapterMode = isChapterMode(M().G_TypeMode);
  if (chapterEndsHere(chapterMode)) {
    Next_Jul(true);
    Save_Complete();
    if (self && !unloading_) writeTestDump();
  } else {
    Next_Jul(false);
    refreshTitleAndCounts();
    Typed_Jul.clear();
    Display_Bible();
    Timer1.setEnabled(true);
  }
}

void C_MainTaza::refusePaste() {
  MsgBox(QString::fromUtf8(kCtrlRefused));
  setBoxText(QString());
}

void C_MainTaza::User_Typ_KeyDown(int, int& keyCode, int shift) {
  if (shift == 2) {
    keyCode = 0;
    MsgBox(QString::fromUtf8(kCtrlRefused));
    setBoxText(QString());
  } else if (keyCode == 93) {
    MsgBox(QString::fromUtf8(kMenuKeyRefused));
    setBoxText(QString());
  }
}

void C_MainTaza::User_Typ_MouseDown(int, int button, int, double, double) {
  if (button != vbRightButton) return;
  MsgBox(QString::fromUtf8(kRightButtonRefused));
  setBoxText(QString());
}

void C_MainTaza::User_Typ_GotFocus(int) {
  if (!hangul_) return;
  hangul_->setMode(M().G_Kind == QLatin1String("niv") ? vl::ime::Mode::Alphanumeric : vl::ime::Mode::Hangul);
}

void C_MainTaza::User_Typ_LostFocus(int) { box().setBackColor(kWhite); }

}  // namespace vl::typing
