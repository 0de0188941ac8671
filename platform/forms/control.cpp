/*
 * Joins one Qt widget to the properties and events of a Windows-style form control. The
 * constructor puts the widget on the container's canvas, ties the two together and installs the
 * control as event filter; from then on eventFilter() turns Qt's mouse, focus and key events into
 * raise calls, which run the program's handlers under guardHandler(). Positions and sizes are held
 * in twips and become pixels on their way to the widget. Key handlers can swallow or replace a
 * key. After construction widget_ may become empty, so the methods that use it test it first.
 */
#include "platform/forms/control.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <cstdio>
#include <exception>

#include "platform/forms/accessible.h"

namespace vl::forms {

double Container::ScaleWidth() const { return canvas() ? toTwipsX(canvas()->width()) : 0; }
double Container::ScaleHeight() const { return canvas() ? toTwipsY(canvas()->height()) : 0; }

void guardHandler(const char* what, const std::function<void()>& f) {
  // An empty handler is an ordinary case: raiseClick(), raiseDblClick() and the two focus calls
  // pass theirs on untested.
  if (!f) return;
  // An exception must not travel into Qt's event loop, so it ends here with a line on stderr. The
  // caller carries on: after a MouseUp handler that throws, eventFilter() still raises Click.
  try {
    f();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Versalune: %s ended by an error: %s\n", what, e.what());
  } catch (...) {
    std::fprintf(stderr, "Versalune: %s ended by an error\n", what);
  }
}

// widget must not be null, as it is used without a test; parent and name may be.
Control::Control(Container* parent, QWidget* widget, const char* name, bool clickFromMouse)
    : container_(parent), widget_(widget), fontName_(QString::fromUtf8(kDefaultFontName)),
      fontSize_(kDefaultFontSize), clickFromMouse_(clickFromMouse) {
  if (name) {
    setObjectName(QString::fromUtf8(name));
    widget->setObjectName(QString::fromUtf8(name));
  }
  // setParent() hides a widget, which is one reason the constructor has to show it at the end.
  if (parent && parent->canvas()) widget->setParent(parent->canvas());
  // The way back from widget to control: controlOf() in accessible.cpp reads this property as a
  // QObject pointer and casts it to Control.
  widget->setProperty(kControlProperty, QVariant::fromValue(static_cast<QObject*>(this)));
  installAccessibleFactory();
  // A click on a control is that control's alone, as on Windows; a disabled one lets it through.
  widget->setAttribute(Qt::WA_NoMousePropagation, widget->isEnabled());
  watch(widget);
  applyFont();
  // Its pixels follow its twips (none yet); an unsized widget would be measured on showing.
  widget->setGeometry(0, 0, 0, 0);
  widget->setVisible(true);
}

// The control owns its widget and deletes it here, unless the widget has already gone and left
// widget_ empty.
Control::~Control() {
  // The widget's own destruction moves its focus away; this control, half gone, must not see it.
  if (widget_) {
    widget_->removeEventFilter(this);
    delete widget_.data();
  }
}

void Control::watch(QWidget* w) {
  w->installEventFilter(this);
  // Without tracking, Qt sends moves only while a button is held, and MouseMove would not be
  // raised for a bare hover.
  w->setMouseTracking(true);
}

void Control::Move(double left, double top, double width, double height) {
  left_ = left;
  top_ = top;
  // Negative sizes are held as 0, while left and top may be negative: Move(-150, 0, -15, 300)
  // keeps -150, 0, 0 and 300.
  width_ = width < 0 ? 0 : width;
  height_ = height < 0 ? 0 : height;
  if (widget_) {
    widget_->setGeometry(toPixelsX(left_), toPixelsY(top_), toPixelsX(width_), toPixelsY(height_));
  }
}

// The reverse of Move(): the size comes in pixels and the twips are derived from it. The widget
// gets the pixels as given, so a round trip through twips cannot change them.
void Control::adoptPixelSize(int w, int h) {
  width_ = toTwipsX(w);
  height_ = toTwipsY(h);
  if (widget_) widget_->setGeometry(toPixelsX(left_), toPixelsY(top_), w, h);
}

void Control::setVisible(bool v) {
  // The control's own flag is kept apart from the widget's state, because Qt counts a widget as
  // not visible while a parent is hidden.
  visible_ = v;
  if (widget_) widget_->setVisible(v);
}

// Looks at the setting below the parent, so a control in a disabled container still answers true
// here. eventFilter() asks isEnabled() instead, which counts the parents too.
bool Control::Enabled() const { return widget_ ? widget_->isEnabledTo(widget_->parentWidget()) : false; }
void Control::setEnabled(bool v) {
  if (widget_) widget_->setEnabled(v);
}

void Control::SetFocus() {
  if (widget_) widget_->setFocus(Qt::OtherFocusReason);
}

void Control::ZOrder(int position) {
  if (!widget_) return;
  // Position 0 brings the control to the front of its siblings; any other value sends it to the
  // back.
  if (position == 0) widget_->raise();
  else widget_->lower();
}

void Control::setFont(const QString& name, double points, bool bold) {
  fontName_ = name;
  fontSize_ = points;
  fontBold_ = bold;
  applyFont();
}

void Control::applyFont() {
  if (widget_) widget_->setFont(makeFont(fontName_, fontSize_, fontBold_));
}

void Control::setForeColor(OleColor c) {
  foreColor_ = c;
  applyColors();
}
void Control::setBackColor(OleColor c) {
  backColor_ = c;
  applyColors();
}

void Control::applyColors() {
  if (!widget_) return;
  QPalette pal = widget_->palette();
  const QColor fore = toQColor(foreColor_), back = toQColor(backColor_);
  // Widgets paint text and background from different palette roles, so each colour is set for the
  // plain, the input and the button role. Starting from the widget's present palette keeps its
  // other roles.
  pal.setColor(QPalette::WindowText, fore);
  pal.setColor(QPalette::Text, fore);
  pal.setColor(QPalette::ButtonText, fore);
  pal.setColor(QPalette::Window, back);
  pal.setColor(QPalette::Base, back);
  pal.setColor(QPalette::Button, back);
  widget_->setPalette(pal);
}

void Control::setMousePointer(int pointer) {
  pointer_ = pointer;
  if (!widget_) return;
  // Unsetting lets the parent's cursor show through, which setting an arrow here would prevent.
  if (pointer == vbDefault) widget_->unsetCursor();
  else widget_->setCursor(cursorFor(pointer));
}

QString Control::ToolTipText() const { return widget_ ? widget_->toolTip() : QString(); }
void Control::setToolTipText(const QString& t) {
  if (widget_) widget_->setToolTip(t);
}

void Control::raiseClick() { guardHandler("Click", onClick); }
void Control::raiseDblClick() { guardHandler("DblClick", onDblClick); }
void Control::raiseMouseDown(int b, int s, double x, double y) {
  // The handler is tested here because the lambda around it is never empty, so the test in
  // guardHandler() would not notice a missing one.
  if (onMouseDown) guardHandler("MouseDown", [&] { onMouseDown(b, s, x, y); });
}
void Control::raiseMouseUp(int b, int s, double x, double y) {
  if (onMouseUp) guardHandler("MouseUp", [&] { onMouseUp(b, s, x, y); });
}
void Control::raiseMouseMove(int b, int s, double x, double y) {
  if (onMouseMove) guardHandler("MouseMove", [&] { onMouseMove(b, s, x, y); });
}
void Control::raiseGotFocus() { guardHandler("GotFocus", onGotFocus); }
void Control::raiseLostFocus() { guardHandler("LostFocus", onLostFocus); }
int Control::raiseKeyDown(int keyCode, int shift) {
  // The lambda holds this call's copy of keyCode by reference, so what the handler leaves in it is
  // what is returned. eventFilter() takes a 0 as "swallowed"; without a handler the code comes
  // back unchanged.
  if (onKeyDown) guardHandler("KeyDown", [&] { onKeyDown(keyCode, shift); });
  return keyCode;
}
int Control::raiseKeyUp(int keyCode, int shift) {
  if (onKeyUp) guardHandler("KeyUp", [&] { onKeyUp(keyCode, shift); });
  return keyCode;
}
int Control::raiseKeyPress(int keyAscii) {
  if (onKeyPress) guardHandler("KeyPress", [&] { onKeyPress(keyAscii); });
  return keyAscii;
}

namespace {
int buttonOf(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return vbLeftButton;
    case Qt::RightButton: return vbRightButton;
    case Qt::MiddleButton: return vbMiddleButton;
    // Side buttons have no code; MouseDown and MouseUp are still raised for them, with button 0.
    default: return 0;
  }
}
// For moves, where several buttons may be down: left and right held together give vbLeftButton |
// vbRightButton, while buttonOf() names the one button that changed.
int buttonsOf(Qt::MouseButtons bs) {
  int r = 0;
  if (bs & Qt::LeftButton) r |= vbLeftButton;
  if (bs & Qt::RightButton) r |= vbRightButton;
  if (bs & Qt::MiddleButton) r |= vbMiddleButton;
  return r;
}
// The character code a key press gives (Enter 13, Backspace 8, Esc 27, Tab 9), 0 for none.
int asciiOf(const QKeyEvent* k) {
  switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab: return 9;
    default: break;
  }
  const QString t = k->text();
  // Keys without text, such as the arrows, and control characters raise no KeyPress: Ctrl+A gives
  // the text character 1, which is below 32, so the result is 0.
  if (t.isEmpty() || t.at(0).unicode() < 32) return 0;
  // This is the first UTF-16 unit and may be well above 255: "가" gives 44032.
  return t.at(0).unicode();
}
// True while eventFilter() sends a replaced character. It is shared by the filters of all
// controls, which then stand aside, so a KeyPress handler is not called again for its own
// replacement.
bool g_injecting = false;
}  // namespace

int shiftStateOf(Qt::KeyboardModifiers m) {
  // The bits add up: Shift with Ctrl gives 1 + 2 = 3.
  int r = 0;
  if (m & Qt::ShiftModifier) r |= 1;
  if (m & Qt::ControlModifier) r |= 2;
  if (m & Qt::AltModifier) r |= 4;
  return r;
}

// Windows virtual-key codes: letters and digits are their upper-case ASCII codes, the keypad has
// its own codes, and the punctuation keys of a US keyboard are the OEM codes (a shifted character
// has the code of the key it is on). A key Windows has no code for gives 0; its character still
// goes on to KeyPress.
int virtualKeyOf(int k, Qt::KeyboardModifiers m) {
  const bool keypad = m & Qt::KeypadModifier;
  // Keypad digits must be tested before the main ones, since Qt gives both the same key value and
  // differs in the modifier: keypad 5 is 0x60 + 5 = 0x65, the main 5 is 0x35.
  if (keypad && k >= Qt::Key_0 && k <= Qt::Key_9) return 0x60 + (k - Qt::Key_0);
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return 'A' + (k - Qt::Key_A);
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return '0' + (k - Qt::Key_0);
  // The function keys run on from F1 in both numberings, so F5 is 0x70 + 4 = 0x74.
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 0x70 + (k - Qt::Key_F1);
  // The keypad's operators have to be settled before the switch below, where Key_Asterisk means
  // the main 8 key and Key_Plus the key with the equals sign.
  if (keypad) {
    switch (k) {
      case Qt::Key_Asterisk: return 0x6A;
      case Qt::Key_Plus: return 0x6B;
      case Qt::Key_Minus: return 0x6D;
      case Qt::Key_Period: case Qt::Key_Comma: return 0x6E;
      case Qt::Key_Slash: return 0x6F;
      default: break;  // Enter and the moving keys of the keypad have the main keys' codes
    }
  }
  switch (k) {
    case Qt::Key_Cancel: return 0x03;
    case Qt::Key_Backspace: return 0x08;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 0x09;
    case Qt::Key_Clear: return 0x0C;
    case Qt::Key_Return: case Qt::Key_Enter: return 0x0D;
    case Qt::Key_Shift: return 0x10;
    case Qt::Key_Control: return 0x11;
    case Qt::Key_Alt: case Qt::Key_AltGr: return 0x12;
    case Qt::Key_Pause: return 0x13;
    case Qt::Key_CapsLock: return 0x14;
    case Qt::Key_Hangul: case Qt::Key_Kana_Lock: case Qt::Key_Kana_Shift: return 0x15;
    case Qt::Key_Hangul_Hanja: case Qt::Key_Kanji: return 0x19;
    case Qt::Key_Escape: return 0x1B;
    case Qt::Key_Henkan: return 0x1C;
    case Qt::Key_Muhenkan: return 0x1D;
    case Qt::Key_Mode_switch: return 0x1F;
    case Qt::Key_Space: return 0x20;
    case Qt::Key_PageUp: return 0x21;
    case Qt::Key_PageDown: return 0x22;
    case Qt::Key_End: return 0x23;
    case Qt::Key_Home: return 0x24;
    case Qt::Key_Left: return 0x25;
    case Qt::Key_Up: return 0x26;
    case Qt::Key_Right: return 0x27;
    case Qt::Key_Down: return 0x28;
    case Qt::Key_Select: return 0x29;
    case Qt::Key_Printer: return 0x2A;
    case Qt::Key_Execute: return 0x2B;
    case Qt::Key_Print: case Qt::Key_SysReq: return 0x2C;
    case Qt::Key_Insert: return 0x2D;
    case Qt::Key_Delete: return 0x2E;
    case Qt::Key_Help: return 0x2F;
    // Qt may report the shifted character as the key: Shift+1 on a US keyboard arrives as
    // Key_Exclam and is turned back into '1', 0x31.
    case Qt::Key_ParenRight: return '0';
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_Asterisk: return '8';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_Meta: case Qt::Key_Super_L: return 0x5B;
    case Qt::Key_Super_R: return 0x5C;
    case Qt::Key_Menu: return 0x5D;  // the context-menu key, and no other
    case Qt::Key_Sleep: return 0x5F;
    case Qt::Key_NumLock: return 0x90;
    case Qt::Key_ScrollLock: return 0x91;
    case Qt::Key_Back: return 0xA6;
    case Qt::Key_Forward: return 0xA7;
    case Qt::Key_Refresh: return 0xA8;
    case Qt::Key_Stop: return 0xA9;
    case Qt::Key_Search: return 0xAA;
    case Qt::Key_Favorites: return 0xAB;
    case Qt::Key_HomePage: return 0xAC;
    case Qt::Key_VolumeMute: return 0xAD;
    case Qt::Key_VolumeDown: return 0xAE;
    case Qt::Key_VolumeUp: return 0xAF;
    case Qt::Key_MediaNext: return 0xB0;
    case Qt::Key_MediaPrevious: return 0xB1;
    case Qt::Key_MediaStop: return 0xB2;
    case Qt::Key_MediaTogglePlayPause: case Qt::Key_MediaPlay: return 0xB3;
    case Qt::Key_LaunchMail: return 0xB4;
    case Qt::Key_LaunchMedia: return 0xB5;
    case Qt::Key_Launch0: return 0xB6;
    case Qt::Key_Launch1: return 0xB7;
    case Qt::Key_Semicolon: case Qt::Key_Colon: return 0xBA;
    case Qt::Key_Equal: case Qt::Key_Plus: return 0xBB;
    case Qt::Key_Comma: case Qt::Key_Less: return 0xBC;
    case Qt::Key_Minus: case Qt::Key_Underscore: return 0xBD;
    case Qt::Key_Period: case Qt::Key_Greater: return 0xBE;
    case Qt::Key_Slash: case Qt::Key_Question: return 0xBF;
    case Qt::Key_QuoteLeft: case Qt::Key_AsciiTilde: return 0xC0;
    case Qt::Key_BracketLeft: case Qt::Key_BraceLeft: return 0xDB;
    case Qt::Key_Backslash: case Qt::Key_Bar: return 0xDC;
    case Qt::Key_BracketRight: case Qt::Key_BraceRight: return 0xDD;
    case Qt::Key_Apostrophe: case Qt::Key_QuoteDbl: return 0xDE;
    case Qt::Key_Play: return 0xFA;
    case Qt::Key_Zoom: return 0xFB;
    default: return 0;
  }
}

bool Control::eventFilter(QObject* watched, QEvent* event) {
  // A replaced character goes straight to the widget, without KeyDown or KeyPress.
  if (g_injecting) return false;
  QWidget* w = qobject_cast<QWidget*>(watched);
  const double tx = twipsPerPixelX(), ty = twipsPerPixelY();
  const QEvent::Type type = event->type();
  // Keeps the constructor's rule current when the control is switched on or off later: enabled, it
  // keeps its clicks; disabled, it lets them through to its parent.
  if (type == QEvent::EnabledChange && widget_ && watched == widget_) {
    widget_->setAttribute(Qt::WA_NoMousePropagation, widget_->isEnabled());
    return false;
  }
  const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                     type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
  // Qt still shows a disabled widget its mouse; on Windows it raises nothing.
  if (mouse && !(widget_ && widget_->isEnabled())) {
    // Drops a press remembered from before the control was disabled, so that a later release
    // cannot complete it as a Click.
    pressedInside_ = false;
    return false;
  }
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* m = static_cast<QMouseEvent*>(event);
      if (m->button() == Qt::LeftButton) pressedInside_ = true;
      raiseMouseDown(buttonOf(m->button()), shiftStateOf(m->modifiers()), m->position().x() * tx,
                     m->position().y() * ty);
      break;
    }
    case QEvent::MouseButtonRelease: {
      auto* m = static_cast<QMouseEvent*>(event);
      // A Click needs the left button pressed on the control and released within the widget's
      // rectangle; dragging off before release cancels it. This is judged before the flag is
      // cleared, and Click is raised after MouseUp.
      const bool click = clickFromMouse_ && m->button() == Qt::LeftButton && pressedInside_ && w &&
                         w->rect().contains(m->position().toPoint());
      if (m->button() == Qt::LeftButton) pressedInside_ = false;
      raiseMouseUp(buttonOf(m->button()), shiftStateOf(m->modifiers()), m->position().x() * tx,
                   m->position().y() * ty);
      if (click) raiseClick();
      break;
    }
    case QEvent::MouseButtonDblClick: {
      // Qt sends this in place of the second press. Clearing the flag keeps the release that
      // follows from counting as another Click, so a double click gives MouseDown, MouseUp, Click,
      // DblClick, MouseUp.
      pressedInside_ = false;
      raiseDblClick();
      break;
    }
    case QEvent::MouseMove: {
      auto* m = static_cast<QMouseEvent*>(event);
      raiseMouseMove(buttonsOf(m->buttons()), shiftStateOf(m->modifiers()), m->position().x() * tx,
                     m->position().y() * ty);
      break;
    }
    case QEvent::FocusIn:
      raiseGotFocus();
      break;
    case QEvent::FocusOut:
      raiseLostFocus();
      break;
    case QEvent::KeyPress: {
      auto* k = static_cast<QKeyEvent*>(event);
      if (onKeyDown) {
        // A key without a code still raises KeyDown (Ctrl is judged by the shift state), but its
        // 0 does not mean the handler swallowed it.
        const int code = virtualKeyOf(k->key(), k->modifiers());
        // Returning true ends the key here: KeyPress is not raised and the widget does not see it.
        if (raiseKeyDown(code, shiftStateOf(k->modifiers())) == 0 && code != 0) return true;
      }
      const int ascii = asciiOf(k);
      if (onKeyPress && ascii != 0) {
        const int after = raiseKeyPress(ascii);
        // A 0 from KeyPress drops the character, as when a digits-only handler refuses a letter.
        if (after == 0) return true;
        // If 'a' (97) comes back as 65, the widget is sent a key event with the text "A" and the
        // original is stopped, so one character arrives and not two.
        if (after != ascii) {
          // The handler replaced the character: deliver that one instead.
          QKeyEvent replaced(QEvent::KeyPress, 0, k->modifiers(), QString(QChar(after)));
          g_injecting = true;
          QCoreApplication::sendEvent(watched, &replaced);
          g_injecting = false;
          return true;
        }
      }
      break;
    }
    case QEvent::KeyRelease: {
      auto* k = static_cast<QKeyEvent*>(event);
      const int code = virtualKeyOf(k->key(), k->modifiers());
      // The same rule as for KeyDown: a 0 stops the release unless the key had no code to begin
      // with.
      if (onKeyUp && raiseKeyUp(code, shiftStateOf(k->modifiers())) == 0 && code != 0) return true;
      break;
    }
    default:
      break;
  }
  // False lets the widget handle the event itself, so its own behaviour comes after the handlers
  // have run.
  return false;
}

}  // namespace vl::forms
