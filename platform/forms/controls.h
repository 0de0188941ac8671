// The controls the windows use. Each is made with its container (a form or a picture box) and
// its design name: `vl::forms::Label lblVersion{this, "lblVersion"};`
#pragma once

#include <QPixmap>
#include <QStringList>
#include <QTimer>
#include <map>
#include <memory>

#include "platform/forms/control.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QCheckBox;
class QListWidget;
class QComboBox;
class QPushButton;

namespace vl::forms {

enum Alignment : int { vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2 };

class Label : public Control {
  Q_OBJECT
 public:
  Label(Container* parent, const char* name = nullptr);
  QString Caption() const { return caption_; }
  void setCaption(const QString& c);
  int Alignment() const { return alignment_; }
  void setAlignment(int a);
  bool AutoSize() const { return autoSize_; }
  void setAutoSize(bool on);
  bool WordWrap() const { return wordWrap_; }
  void setWordWrap(bool on);
  // 0 transparent, 1 opaque (its back colour).
  int BackStyle() const { return backStyle_; }
  void setBackStyle(int s);
  int BorderStyle() const { return borderStyle_; }
  void setBorderStyle(int s);
  void Move(double left, double top, double width, double height) override;
  using Control::Move;

 protected:
  void applyFont() override;
  void applyColors() override;
  void fit();
  QLabel* label() const;

 private:
  QString caption_;
  int alignment_ = vbLeftJustify;
  bool autoSize_ = false, wordWrap_ = false;
  int backStyle_ = 1, borderStyle_ = 0;
};

class TextBox : public Control {
  Q_OBJECT
 public:
  TextBox(Container* parent, const char* name = nullptr, bool multiLine = false);
  // A multi-line box breaks lines at CR LF only; a lone CR or LF shows as nothing, as in a
  // Windows edit box, yet stays in Text() until the text is changed in the box.
  QString Text() const;
  void setText(const QString& t);
  bool MultiLine() const { return multiLine_; }
  QString PasswordChar() const { return passwordChar_; }
  void setPasswordChar(const QString& c);
  bool Locked() const { return locked_; }
  void setLocked(bool on);
  int MaxLength() const { return maxLength_; }
  void setMaxLength(int n);
  int SelStart() const;
  void setSelStart(int pos);
  int Alignment() const { return alignment_; }
  void setAlignment(int a);
  // 0 none, 1 fixed single.
  void setBorderStyle(int s);

  std::function<void()> onChange;
  void raiseChange();

  QLineEdit* lineEdit() const;      // single-line boxes
  QPlainTextEdit* textEdit() const; // multi-line boxes

 protected:
  void applyColors() override;

 private:
  bool multiLine_;
  QString setText_;  // a multi-line box's text as last set, lone CR and LF included
  QString passwordChar_;
  bool locked_ = false;
  int maxLength_ = 0;
  int alignment_ = vbLeftJustify;
};

// Values 0 unchecked, 1 checked, 2 grayed. A value set by code that differs from the current one
// runs Click; an equal one does not. The member's click toggles 0 and 1 (grayed becomes 0).
class CheckBox : public Control {
  Q_OBJECT
 public:
  CheckBox(Container* parent, const char* name = nullptr);
  int Value() const { return value_; }
  void setValue(int v);
  QString Caption() const;
  void setCaption(const QString& c);
  void userToggle();

 protected:
  void applyColors() override;

 private:
  void show();
  int value_ = 0;
};

// Shared by lists and combos: items, the selected index and sorting.
// Setting ListIndex from code to an item (index 0 included) runs Click, as the member's choice does;
// -1 clears the selection without Click. Clear leaves no selection.
class ListControl : public Control {
  Q_OBJECT
 public:
  void AddItem(const QString& item, int index = -1);
  void RemoveItem(int index);
  void Clear();
  int ListCount() const { return items_.size(); }
  QString List(int index) const { return items_.value(index); }
  void setList(int index, const QString& text);
  int ListIndex() const { return index_sel_; }
  void setListIndex(int index);
  QString Text() const { return index_sel_ >= 0 ? items_.value(index_sel_) : QString(); }
  bool Sorted() const { return sorted_; }
  void setSorted(bool on) { sorted_ = on; }

 protected:
  ListControl(Container* parent, QWidget* w, const char* name);
  virtual void viewInsert(int pos, const QString& text) = 0;
  virtual void viewRemove(int pos) = 0;
  virtual void viewClear() = 0;
  virtual void viewSetText(int pos, const QString& text) = 0;
  virtual void viewSelect(int pos) = 0;
  // The member chose an item in the view.
  void userSelected(int index);
  bool fromCode_ = false;

 private:
  QStringList items_;
  int index_sel_ = -1;
  bool sorted_ = false;
};

// A left press on an item runs Click once, whether it changes the choice or not (then MouseUp);
// the right button and a press below the items choose nothing.
class ListBox : public ListControl {
  Q_OBJECT
 public:
  ListBox(Container* parent, const char* name = nullptr);
  QListWidget* view() const;
  // The first item shown at the top.
  int TopIndex() const;
  void setTopIndex(int i);

 protected:
  void applyColors() override;
  void viewInsert(int pos, const QString& text) override;
  void viewRemove(int pos) override;
  void viewClear() override;
  void viewSetText(int pos, const QString& text) override;
  void viewSelect(int pos) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool chosenByPress_ = false;  // the press being handled already chose an item
};

// A drop-down list (the member chooses from the items; no typing).
class ComboBox : public ListControl {
  Q_OBJECT
 public:
  ComboBox(Container* parent, const char* name = nullptr);
  QComboBox* view() const;

 protected:
  void viewInsert(int pos, const QString& text) override;
  void viewRemove(int pos) override;
  void viewClear() override;
  void viewSetText(int pos, const QString& text) override;
  void viewSelect(int pos) override;
};

// A picture box: a container with a back colour and a picture drawn at its natural size from the
// top left (or sized to it with AutoSize). Further drawing can be added through onPaint.
class PictureBox : public Control, public Container {
  Q_OBJECT
 public:
  PictureBox(Container* parent, const char* name = nullptr);
  QWidget* canvas() const override { return widget(); }
  void setPicture(const QPixmap& p);
  const QPixmap& Picture() const { return picture_; }
  bool AutoSize() const { return autoSize_; }
  void setAutoSize(bool on);
  int BorderStyle() const { return borderStyle_; }
  void setBorderStyle(int s);
  // Draws after the back colour and the picture, on every paint.
  std::function<void(QPainter&)> onPaint;
  void Refresh();

 protected:
  void applyColors() override;
  void paint(QPainter& p);
  friend class PictureWidget;

 private:
  QPixmap picture_;
  bool autoSize_ = false;
  int borderStyle_ = 0;
};

// An image: a picture drawn at its natural size or stretched, transparent elsewhere.
class Image : public Control {
  Q_OBJECT
 public:
  Image(Container* parent, const char* name = nullptr);
  void setPicture(const QPixmap& p);
  const QPixmap& Picture() const { return picture_; }
  bool Stretch() const { return stretch_; }
  void setStretch(bool on);
  void Move(double left, double top, double width, double height) override;
  using Control::Move;

 protected:
  friend class ImageWidget;
  void paint(QPainter& p);

 private:
  QPixmap picture_;
  bool stretch_ = false;
};

// 0 standard, 1 graphical (its back colour and picture show).
class CommandButton : public Control {
  Q_OBJECT
 public:
  CommandButton(Container* parent, const char* name = nullptr);
  QString Caption() const { return caption_; }
  void setCaption(const QString& c);
  int Style() const { return style_; }
  void setStyle(int s);
  void setPicture(const QPixmap& p);
  QPushButton* button() const;

 protected:
  void applyColors() override;

 private:
  QString caption_;
  int style_ = 0;
};

// A timer on the user-interface thread. Interval 0 or Enabled false stops it; switching it on
// (or changing the interval while on) starts the interval afresh.
class Timer : public QObject {
  Q_OBJECT
 public:
  explicit Timer(QObject* owner = nullptr, const char* name = nullptr, int interval = 0, bool enabled = true);
  int Interval() const { return interval_; }
  void setInterval(int ms);
  bool Enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isRunning() const { return timer_.isActive(); }
  std::function<void()> onTimer;
  void raiseTimer();
  int Index() const { return index_; }
  void setIndex(int i) { index_ = i; }

 private:
  void apply();
  QTimer timer_;
  int interval_;
  bool enabled_;
  int index_ = -1;
};

// A control array: index -> control; events carry the index. `Lnum(2).setVisible(true)`.
template <class T>
class ControlArray {
 public:
  ControlArray() = default;
  ControlArray(const ControlArray&) = delete;  // elements' events refer to the array
  ControlArray& operator=(const ControlArray&) = delete;
  // Makes elements first..last in the container, named "name(i)".
  ControlArray(Container* parent, const char* name, int first, int last) : parent_(parent), name_(name) {
    for (int i = first; i <= last; ++i) Load(i);
  }
  T& operator()(int index) { return *items_.at(index); }
  const T& operator()(int index) const { return *items_.at(index); }
  T* at(int index) const {
    auto it = items_.find(index);
    return it == items_.end() ? nullptr : it->second.get();
  }
  bool exists(int index) const { return items_.count(index) != 0; }
  int Count() const { return static_cast<int>(items_.size()); }
  int LBound() const { return items_.empty() ? 0 : items_.begin()->first; }
  int UBound() const { return items_.empty() ? -1 : items_.rbegin()->first; }
  // Adds an element at runtime.
  T& Load(int index) {
    const QByteArray n = (name_ + "(" + QByteArray::number(index) + ")");
    auto c = std::make_unique<T>(parent_, n.constData());
    c->setIndex(index);
    T& ref = *c;
    wire(ref, index);
    items_[index] = std::move(c);
    return ref;
  }
  void Unload(int index) { items_.erase(index); }

  // Events of the whole array, with the element's index.
  std::function<void(int index)> onClick, onDblClick;
  std::function<void(int index, int button, int shift, double x, double y)> onMouseDown, onMouseUp, onMouseMove;

 private:
  void wire(T& c, int index) {
    c.onClick = [this, index] { if (onClick) onClick(index); };
    c.clickHandled = [this] { return static_cast<bool>(onClick); };
    c.onDblClick = [this, index] { if (onDblClick) onDblClick(index); };
    c.onMouseDown = [this, index](int b, int s, double x, double y) { if (onMouseDown) onMouseDown(index, b, s, x, y); };
    c.onMouseUp = [this, index](int b, int s, double x, double y) { if (onMouseUp) onMouseUp(index, b, s, x, y); };
    c.onMouseMove = [this, index](int b, int s, double x, double y) { if (onMouseMove) onMouseMove(index, b, s, x, y); };
  }
  Container* parent_ = nullptr;
  QByteArray name_;
  std::map<int, std::unique_ptr<T>> items_;
};

}  // namespace vl::forms
