// A window: caption, border, start position, window state, background, icon, geometry in twips
// (Left/Top/Width/Height are the outer frame, ScaleWidth/ScaleHeight the client area), and the
// events Load, Activate, Resize, QueryUnload and Unload.
//
// A window class derives from Form, keeps its controls as members and overrides the Form_ events.
// Forms are made with new: an unloaded form deletes itself later (deleteLater), so closing it
// from inside its own Load or a key handler never destroys it under the running handler. Keep
// forms in a QPointer when they can unload.
#pragma once

#include <QIcon>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>

#include "platform/forms/control.h"

namespace vl::forms {

// Why a window closes (the QueryUnload reason).
enum class UnloadMode : int {
  ControlMenu = 0,  // the member closed it: the window manager's close box or menu
  Code = 1,         // the program's own unload
  AppWindows = 2,   // the session ends (session manager's quit, hang-up)
  TaskManager = 3,  // the program was told to end (SIGTERM)
};
// Every reason but the program's own unload is a user's close.
inline bool isUserClose(UnloadMode m) { return m != UnloadMode::Code; }

enum class BorderStyle : int { None = 0, FixedSingle = 1, Sizable = 2, FixedDialog = 3 };
enum class StartUpPosition : int { Manual = 0, CenterOwner = 1, CenterScreen = 2, WindowsDefault = 3 };
enum WindowStateValue : int { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };

class FormWindow;

class Form : public QObject, public Container {
  Q_OBJECT
 public:
  explicit Form(const char* name);
  ~Form() override;

  // The top-level window (its client area is the canvas controls live on).
  QWidget* widget() const;
  QWidget* canvas() const override;

  QString Caption() const { return caption_; }
  void setCaption(const QString& c);
  void setBorderStyle(BorderStyle b);
  BorderStyle borderStyle() const { return border_; }
  void setMinButton(bool on);
  void setMaxButton(bool on);
  void setStartUpPosition(StartUpPosition p) { startPos_ = p; }
  int WindowState() const;
  void setWindowState(int state);
  void setPicture(const QPixmap& p);
  const QPixmap& Picture() const { return picture_; }
  void setBackColor(OleColor c);
  OleColor BackColor() const { return backColor_; }
  void setIcon(const QIcon& icon);
  void setMousePointer(int pointer);

  // Outer geometry in twips (with the window manager's frame once it is known).
  double Left() const;
  double Top() const;
  double Width() const { return width_; }
  double Height() const { return height_; }
  void setWidth(double w) { Move(Left(), Top(), w, height_); }
  void setHeight(double h) { Move(Left(), Top(), width_, h); }
  void Move(double left, double top, double width, double height);

  // Lifecycle.
  bool isLoaded() const { return loaded_; }
  void Load();    // runs Form_Load once; Show loads first
  void Show();    // loads, shows, brings to the front; Activate when it becomes our active window
  void Hide();
  // The program's own unload (QueryUnload with UnloadMode::Code, then Unload). False when cancelled.
  bool Unload();
  // A close asked for by the member, the session or a signal; takes the QueryUnload ways.
  // False when the window cancelled it.
  bool requestClose(UnloadMode mode);
  // Tests: keep the object after its unload (default: delete it later).
  void setDeleteOnUnload(bool on) { deleteOnUnload_ = on; }

  // Raising the window's events from tests.
  void raiseActivate();
  void raiseResize();

 Q_SIGNALS:
  // After the window's first paint (the browser control creates its view then; benchmarks).
  void firstPainted();
  void unloaded();

 protected:
  virtual void Form_Load() {}
  virtual void Form_Activate() {}
  virtual void Form_Resize() {}
  virtual void Form_QueryUnload(int& cancel, UnloadMode mode) { (void)cancel; (void)mode; }
  virtual void Form_Unload(int& cancel) { (void)cancel; }

 private:
  friend class FormWindow;
  void applyFlags();
  void applySize();
  void centre();
  void onWindowActivated();
  void onFramePossiblyChanged();
  bool runCloseWays(UnloadMode mode);
  void finishUnload(bool closeWindow);

  QPointer<FormWindow> window_;
  QString caption_;
  BorderStyle border_ = BorderStyle::Sizable;
  bool minButton_ = true, maxButton_ = true;
  StartUpPosition startPos_ = StartUpPosition::WindowsDefault;
  int state_ = vbNormal;
  QPixmap picture_;
  OleColor backColor_ = kSysButtonFace;
  double width_ = 0, height_ = 0;
  QMargins frame_;
  bool loaded_ = false, loading_ = false, shownOnce_ = false, closing_ = false;
  bool framedNormal_ = false;  // size and place fitted to the frame while restored
  bool deleteOnUnload_ = true;
  bool painted_ = false;
};

// The forms of the program that are loaded now, in the order they were loaded.
QList<Form*> loadedForms();
// Closes every loaded form as a user's close of the given reason; false when one cancelled.
bool closeAllForms(UnloadMode mode);
// SIGTERM and SIGHUP become a close of every window on the event loop (TaskManager and
// AppWindows), and the session manager's quit one of AppWindows. Call once after QApplication.
void installCloseSignals();

}  // namespace vl::forms
