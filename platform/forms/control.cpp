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
  if (!f) return;
  try {
    f();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Versalune: %s ended by an error: %s\n", what, e.what());
  } catch (...) {
    std::fprintf(stderr, "Versalune: %s ended by an error\n", what);
  }
}

Control::Control(Container* parent, QWidget* widget, const char* name, bool clickFromMouse)
    : container_(parent), widget_(widget), fontName_(QString::fromUtf8(kDefaultFontName)),
      fontSize_(kDefaultFontSize), clickFromMouse_(clickFromMouse) {
  if (name) {
    setObjectName(QString::fromUtf8(name));
    widget->setObjectName(QString::fromUtf8(name));
  }
  if (parent && parent->canvas()) widget->setParent(parent->canvas());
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

Control::~Control() {
  if (widget_) delete widget_.data();
}

void Control::watch(QWidget* w) {
  w->installEventFilter(this);
  w->setMouseTracking(true);
}

void Control::Move(double left, double top, double width, double height) {
  left_ = left;
  top_ = top;
  width_ = width < 0 ? 0 : width;
  height_ = height < 0 ? 0 : height;
  if (widget_) {
    widget_->setGeometry(toPixelsX(left_), toPixelsY(top_), toPixelsX(width_), toPixelsY(height_));
  }
}

void Control::adoptPixelSize(int w, int h) {
  width_ = toTwipsX(w);
  height_ = toTwipsY(h);
  if (widget_) widget_->setGeometry(toPixelsX(left_), toPixelsY(top_), w, h);
}

void Control::setVisible(bool v) {
  visible_ = v;
  if (widget_) widget_->setVisible(v);
}

bool Control::Enabled() const { return widget_ ? widget_->isEnabledTo(widget_->parentWidget()) : false; }
void Control::setEnabled(bool v) {
  if (widget_) widget_->setEnabled(v);
}

void Control::SetFocus() {
  if (widget_) widget_->setFocus(Qt::OtherFocusReason);
}

void Control::ZOrder(int position) {
  if (!widget_) return;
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
    default: return 0;
  }
}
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
  if (t.isEmpty() || t.at(0).unicode() < 32) return 0;
  return t.at(0).unicode();
}
bool g_injecting = false;
}  // namespace

int shiftStateOf(Qt::KeyboardModifiers m) {
  int r = 0;
  if (m & Qt::ShiftModifier) r |= 1;
  if (m & Qt::ControlModifier) r |= 2;
  if (m & Qt::AltModifier) r |= 4;
  return r;
}

int virtualKeyOf(int k) {
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return 65 + (k - Qt::Key_A);
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return 48 + (k - Qt::Key_0);
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 112 + (k - Qt::Key_F1);
  switch (k) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Hangul: return 21;
    case Qt::Key_Hangul_Hanja: return 25;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Meta: case Qt::Key_Super_L: return 91;
    case Qt::Key_Super_R: return 92;
    case Qt::Key_Menu: return 93;
    default: return k & 0xFF;
  }
}

bool Control::eventFilter(QObject* watched, QEvent* event) {
  if (g_injecting) return false;
  QWidget* w = qobject_cast<QWidget*>(watched);
  const double tx = twipsPerPixelX(), ty = twipsPerPixelY();
  const QEvent::Type type = event->type();
  if (type == QEvent::EnabledChange && widget_ && watched == widget_) {
    widget_->setAttribute(Qt::WA_NoMousePropagation, widget_->isEnabled());
    return false;
  }
  const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                     type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
  // Qt still shows a disabled widget its mouse; on Windows it raises nothing.
  if (mouse && !(widget_ && widget_->isEnabled())) {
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
      const bool click = clickFromMouse_ && m->button() == Qt::LeftButton && pressedInside_ && w &&
                         w->rect().contains(m->position().toPoint());
      if (m->button() == Qt::LeftButton) pressedInside_ = false;
      raiseMouseUp(buttonOf(m->button()), shiftStateOf(m->modifiers()), m->position().x() * tx,
                   m->position().y() * ty);
      if (click) raiseClick();
      break;
    }
    case QEvent::MouseButtonDblClick: {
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
        if (raiseKeyDown(virtualKeyOf(k->key()), shiftStateOf(k->modifiers())) == 0) return true;
      }
      const int ascii = asciiOf(k);
      if (onKeyPress && ascii != 0) {
        const int after = raiseKeyPress(ascii);
        if (after == 0) return true;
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
      if (onKeyUp && raiseKeyUp(virtualKeyOf(k->key()), shiftStateOf(k->modifiers())) == 0) return true;
      break;
    }
    default:
      break;
  }
  return false;
}

}  // namespace vl::forms
