// The base of every control: geometry in twips relative to its container, visibility, font,
// colours, pointer, and the events every control can raise. A control owns its widget.
// The mouse on an enabled control is that control's alone (never also its container's); a
// disabled control raises no mouse events and its container gets the click.
#pragma once

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "platform/forms/screen.h"

namespace vl::forms {

// Something controls live in: a form's client area or a picture box.
class Container {
 public:
  virtual ~Container() = default;
  virtual QWidget* canvas() const = 0;
  // The inner size in twips.
  double ScaleWidth() const;
  double ScaleHeight() const;
};

// Mouse buttons (1 left, 2 right, 4 middle) and shift state (1 Shift, 2 Ctrl, 4 Alt).
enum MouseButton : int { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };

// Runs an event handler so that nothing escapes it (a throw is reported on stderr).
void guardHandler(const char* what, const std::function<void()>& f);

// A picture's size in pixels: a HiDPI picture (device pixel ratio 2) covers half its device pixels.
inline QSize pictureSize(const QPixmap& p) { return p.deviceIndependentSize().toSize(); }

// The widget's property that points back at its control.
inline constexpr const char* kControlProperty = "vl_control";

class Control : public QObject {
  Q_OBJECT
 public:
  ~Control() override;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  QWidget* widget() const { return widget_; }
  Container* container() const { return container_; }
  QString Name() const { return objectName(); }

  // Geometry in twips relative to the container.
  double Left() const { return left_; }
  double Top() const { return top_; }
  double Width() const { return width_; }
  double Height() const { return height_; }
  void setLeft(double v) { Move(v, top_, width_, height_); }
  void setTop(double v) { Move(left_, v, width_, height_); }
  virtual void setWidth(double v) { Move(left_, top_, v, height_); }
  virtual void setHeight(double v) { Move(left_, top_, width_, v); }
  void Move(double left, double top) { Move(left, top, width_, height_); }
  virtual void Move(double left, double top, double width, double height);

  bool Visible() const { return visible_; }
  virtual void setVisible(bool v);
  bool Enabled() const;
  void setEnabled(bool v);
  void SetFocus();
  void ZOrder(int position = 0);  // 0 = in front of its siblings, 1 = behind them

  QString FontName() const { return fontName_; }
  double FontSize() const { return fontSize_; }
  bool FontBold() const { return fontBold_; }
  void setFontName(const QString& name) { setFont(name, fontSize_, fontBold_); }
  void setFontSize(double points) { setFont(fontName_, points, fontBold_); }
  void setFontBold(bool bold) { setFont(fontName_, fontSize_, bold); }
  void setFont(const QString& name, double points, bool bold);

  OleColor ForeColor() const { return foreColor_; }
  OleColor BackColor() const { return backColor_; }
  virtual void setForeColor(OleColor c);
  virtual void setBackColor(OleColor c);

  int MousePointer() const { return pointer_; }
  void setMousePointer(int pointer);

  // Index inside a control array; -1 outside one.
  int Index() const { return index_; }
  void setIndex(int i) { index_ = i; }

  QString ToolTipText() const;
  void setToolTipText(const QString& t);

  // Events (set by the window; empty means no action).
  std::function<void()> onClick, onDblClick, onGotFocus, onLostFocus;
  std::function<void(int button, int shift, double x, double y)> onMouseDown, onMouseUp, onMouseMove;
  // Key codes are the Windows virtual-key codes; set keyCode/keyAscii to 0 to swallow the key.
  std::function<void(int& keyCode, int shift)> onKeyDown, onKeyUp;
  std::function<void(int& keyAscii)> onKeyPress;
  // An element of a control array forwards its events; this says whether the array handles Click.
  std::function<bool()> clickHandled;

  // Raising events from code and tests, as the member's own action would.
  void raiseClick();
  void raiseDblClick();
  void raiseMouseDown(int button, int shift = 0, double x = 0, double y = 0);
  void raiseMouseUp(int button, int shift = 0, double x = 0, double y = 0);
  void raiseMouseMove(int button, int shift = 0, double x = 0, double y = 0);
  void raiseGotFocus();
  void raiseLostFocus();
  // Returns the key code after the handler (0 = swallowed).
  int raiseKeyDown(int keyCode, int shift = 0);
  int raiseKeyUp(int keyCode, int shift = 0);
  int raiseKeyPress(int keyAscii);

 protected:
  // The widget becomes a child of the container's canvas. clickFromMouse: a press and release
  // of the left button inside the widget raise Click (labels, pictures, images).
  Control(Container* parent, QWidget* widget, const char* name, bool clickFromMouse);
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Widgets that take their mouse or key events on a child (list views) watch it as well.
  void watch(QWidget* w);
  virtual void applyFont();
  virtual void applyColors();
  // A control that sizes itself (auto size) reports its new pixel size here.
  void adoptPixelSize(int w, int h);
  void adoptPictureSize(const QPixmap& p) {
    const QSize s = pictureSize(p);
    adoptPixelSize(s.width(), s.height());
  }

  Container* container_;
  QPointer<QWidget> widget_;
  double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
  QString fontName_;
  double fontSize_;
  bool fontBold_ = false;
  OleColor foreColor_ = kSysWindowText;
  OleColor backColor_ = kSysButtonFace;
  int pointer_ = vbDefault;
  int index_ = -1;
  bool clickFromMouse_;
  bool pressedInside_ = false;
};

// Windows virtual-key code and shift state of a Qt key event.
int virtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
int shiftStateOf(Qt::KeyboardModifiers m);

}  // namespace vl::forms
