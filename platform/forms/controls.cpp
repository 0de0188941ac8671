/*
 * Wraps Qt widgets as form controls that keep their own properties and push them to the widget,
 * which may be gone, so many methods test for null first. Setters store the value, then update the
 * widget and, for auto-sized labels and pictures, the size. User actions come back through Qt
 * signals, overridden widget methods or event filters and end in raiseClick() or a guarded
 * handler. Lists hold items and selection themselves; the view mirrors them, and fromCode_
 * separates changes made by code from choices made by the user. Pictures and images are drawn by
 * small widgets that call back into their control's paint(). The timer stands apart and only
 * drives a QTimer.
 */
#include "platform/forms/controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollBar>

namespace vl::forms {

namespace {
// Windows texts break lines with CR LF; a label shows them as one line break.
QString displayText(const QString& s) {
  QString t = s;
  // CR LF must go first: replacing lone CRs before it would turn each pair into two line breaks.
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t;
}
// An edit box's lines: only CR LF breaks one; a lone CR or LF is not drawn.
QString editText(const QString& s) {
  QString t;
  t.reserve(s.size());
  // "a\r\nb\nc" becomes "a\nbc": the pair gives one break and its LF is skipped by the extra ++i,
  // while the lone LF is dropped.
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar c = s[i];
    if (c == QLatin1Char('\r') && i + 1 < s.size() && s[i + 1] == QLatin1Char('\n')) {
      t += QLatin1Char('\n');
      ++i;
    } else if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) {
      t += c;
    }
  }
  return t;
}
Qt::Alignment horizontal(int a) {
  // Values other than right and centre fall back to left.
  return a == vbRightJustify ? Qt::AlignRight : a == vbCenter ? Qt::AlignHCenter : Qt::AlignLeft;
}
}  // namespace

// ---------------------------------------------------------------- Label

Label::Label(Container* parent, const char* name) : Control(parent, new QLabel, name, true) {
  // Plain text keeps Qt from reading a caption that contains tags as rich text.
  label()->setTextFormat(Qt::PlainText);
  label()->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  label()->setWordWrap(true);
  foreColor_ = kSysButtonText;
  applyColors();
}

QLabel* Label::label() const { return static_cast<QLabel*>(widget()); }

void Label::setCaption(const QString& c) {
  caption_ = c;
  if (label()) label()->setText(displayText(c));
  fit();
}
void Label::setAlignment(int a) {
  alignment_ = a;
  if (label()) label()->setAlignment(Qt::AlignTop | horizontal(a));
}
void Label::setAutoSize(bool on) {
  autoSize_ = on;
  fit();
}
// The QLabel itself keeps the wrapping set in the constructor; this flag decides how fit()
// measures the text.
void Label::setWordWrap(bool on) {
  wordWrap_ = on;
  fit();
}
void Label::setBackStyle(int s) {
  backStyle_ = s;
  applyColors();
}
void Label::setBorderStyle(int s) {
  borderStyle_ = s;
  if (label()) label()->setFrameStyle(s ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
  fit();
}
void Label::Move(double left, double top, double width, double height) {
  // The base stores the new width first, because fit() wraps the text within width_. An auto-sized
  // label then replaces the height passed in, and without word wrap the width too.
  Control::Move(left, top, width, height);
  if (autoSize_) fit();
}
void Label::applyFont() {
  // The font must reach the widget before fit(), which measures with the label's current font.
  Control::applyFont();
  fit();
}
void Label::applyColors() {
  if (!label()) return;
  Control::applyColors();
  label()->setAutoFillBackground(backStyle_ != 0);
  // With back style 0 the label paints no background, so what lies behind it shows through.
  label()->setAttribute(Qt::WA_TranslucentBackground, backStyle_ == 0);
}

// An auto-sized label takes the size of its text: one line, or lines broken within its width
// when it wraps words.
void Label::fit() {
  // Does nothing unless auto size is on, so the setters can call it freely after any change.
  if (!autoSize_ || !label()) return;
  QLabel* l = label();
  const QFontMetrics fm(l->font());
  // The frame takes room on both sides. With a frame 1 pixel wide and a label 100 pixels wide,
  // text wraps within 98, and adding 2 again below gives 100, so wrapping changes only the height.
  const int frame = 2 * l->frameWidth();
  const QString text = displayText(caption_);
  QRect r;
  if (wordWrap_) {
    // The height of 100000 is just room to grow; qMax keeps the wrap width at 1 or more when the
    // label is narrower than its frame.
    r = fm.boundingRect(QRect(0, 0, qMax(1, toPixelsX(width_) - frame), 100000), Qt::TextWordWrap, text);
  } else {
    r = fm.boundingRect(QRect(0, 0, 100000, 100000), 0, text);
  }
  // Counts breaks plus one, so "a\nb" gives 2 and an empty caption gives 1. Without word wrap this
  // sets the least height, and an empty label stays one line tall.
  const int lines = qMax(1, static_cast<int>(text.count(QLatin1Char('\n'))) + 1);
  const int h = qMax(r.height(), wordWrap_ ? 0 : lines * fm.height());
  adoptPixelSize((wordWrap_ ? qMax(1, toPixelsX(width_) - frame) : r.width()) + frame, h + frame);
}

// ---------------------------------------------------------------- TextBox

namespace {
// The password character shown for each letter.
class PasswordStyle : public QProxyStyle {
 public:
  explicit PasswordStyle(QChar c) : c_(c) {}
  int styleHint(StyleHint hint, const QStyleOption* opt, const QWidget* w, QStyleHintReturn* r) const override {
    if (hint == SH_LineEdit_PasswordCharacter) return c_.unicode();
    // Without a delay of 0, a style may show the typed letter for a moment before masking it.
    if (hint == SH_LineEdit_PasswordMaskDelay) return 0;
    return QProxyStyle::styleHint(hint, opt, w, r);
  }

 private:
  QChar c_;
};
}  // namespace

// The multiLine argument picks the widget class once. lineEdit() and textEdit() cast by multiLine_
// and return null for the other kind, so the flag must keep matching the widget created here.
TextBox::TextBox(Container* parent, const char* name, bool multiLine)
    : Control(parent, multiLine ? static_cast<QWidget*>(new QPlainTextEdit) : new QLineEdit, name, false),
      multiLine_(multiLine) {
  backColor_ = kSysWindow;
  applyColors();
  if (multiLine_) {
    textEdit()->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A QPlainTextEdit gets its mouse events on the viewport, so the filter on the outer widget
    // alone would miss them.
    watch(textEdit()->viewport());
    QObject::connect(textEdit(), &QPlainTextEdit::textChanged, this, [this] { raiseChange(); });
  } else {
    lineEdit()->setFrame(true);
    QObject::connect(lineEdit(), &QLineEdit::textChanged, this, [this] { raiseChange(); });
  }
}

QLineEdit* TextBox::lineEdit() const { return multiLine_ ? nullptr : static_cast<QLineEdit*>(widget()); }
QPlainTextEdit* TextBox::textEdit() const { return multiLine_ ? static_cast<QPlainTextEdit*>(widget()) : nullptr; }

QString TextBox::Text() const {
  if (!widget()) return {};
  if (multiLine_) {
    QString t = textEdit()->toPlainText();
    // The box cannot show lone CRs or LFs, so the text set by code is returned whole while the
    // display still matches it. After setText("a\nb") the box shows "ab" and Text() gives "a\nb";
    // once the user types c at the end, Text() gives "abc".
    if (t == editText(setText_)) return setText_;
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
  }
  return lineEdit()->text();
}
void TextBox::setText(const QString& t) {
  if (!widget()) return;
  if (multiLine_) {
    // Setting the same text again leaves the cursor alone and raises no Change.
    if (t == Text()) return;
    // Must be stored before setPlainText(), which emits textChanged at once: a Change handler that
    // reads Text() would otherwise be compared against the old setText_ and lose the undrawn
    // characters.
    setText_ = t;
    textEdit()->setPlainText(editText(t));
  } else if (t != lineEdit()->text()) {
    lineEdit()->setText(t);
  }
}
void TextBox::setPasswordChar(const QString& c) {
  // Only the first character counts; an empty string turns masking off. A multi-line box just
  // remembers the character.
  passwordChar_ = c.left(1);
  if (!lineEdit()) return;
  if (passwordChar_.isEmpty()) {
    lineEdit()->setEchoMode(QLineEdit::Normal);
    lineEdit()->setStyle(nullptr);
  } else {
    auto* style = new PasswordStyle(passwordChar_.at(0));
    // setStyle() does not take ownership, so the style is parented to the line edit and dies with
    // it.
    style->setParent(lineEdit());
    lineEdit()->setStyle(style);
    lineEdit()->setEchoMode(QLineEdit::Password);
  }
}
void TextBox::setLocked(bool on) {
  locked_ = on;
  if (lineEdit()) lineEdit()->setReadOnly(on);
  if (textEdit()) textEdit()->setReadOnly(on);
}
void TextBox::setMaxLength(int n) {
  maxLength_ = n;
  // Zero or less means no limit of its own; 32767 is QLineEdit's default.
  if (lineEdit()) lineEdit()->setMaxLength(n > 0 ? n : 32767);
}
int TextBox::SelStart() const {
  if (lineEdit()) return lineEdit()->cursorPosition();
  if (textEdit()) return textEdit()->textCursor().position();
  return 0;
}
void TextBox::setSelStart(int pos) {
  if (lineEdit()) lineEdit()->setCursorPosition(pos);
  if (textEdit()) {
    QTextCursor c = textEdit()->textCursor();
    // characterCount() includes the closing paragraph separator, so the last valid position is one
    // less: "abc" counts 4 and allows 0 to 3, and an empty box allows only 0.
    c.setPosition(qBound(0, pos, textEdit()->document()->characterCount() - 1));
    textEdit()->setTextCursor(c);
  }
}
void TextBox::setAlignment(int a) {
  alignment_ = a;
  if (lineEdit()) lineEdit()->setAlignment(Qt::AlignVCenter | horizontal(a));
}
void TextBox::setBorderStyle(int s) {
  if (lineEdit()) lineEdit()->setFrame(s != 0);
  if (textEdit()) textEdit()->setFrameStyle(s ? QFrame::StyledPanel : QFrame::NoFrame);
}
// Runs for text set by code as well as for typing, since both arrive through textChanged.
void TextBox::raiseChange() { guardHandler("Change", onChange); }
void TextBox::applyColors() {
  Control::applyColors();
  if (widget()) widget()->setAutoFillBackground(true);
}

// ---------------------------------------------------------------- CheckBox

namespace {
// The widgets are made before their control and never outlive it (the control deletes its
// widget): the control is handed to its widget right after.
template <class T, class W>
void bindOwner(T* control, W* w) {
  w->owner_ = control;
}

class CheckWidget : public QCheckBox {
 public:
  // Null until bindOwner() runs, which is why the widget tests it before use.
  CheckBox* owner_ = nullptr;

 protected:
  // The member's click: the control decides the next value (and runs Click).
  void nextCheckState() override {
    // The base version is left out on purpose of the state it would set: with three states on, Qt
    // would step through all of them by itself.
    if (owner_) owner_->userToggle();
  }
};
}  // namespace

CheckBox::CheckBox(Container* parent, const char* name)
    : Control(parent, new CheckWidget, name, false) {
  bindOwner(this, static_cast<CheckWidget*>(widget()));
  static_cast<QCheckBox*>(widget())->setTristate(true);
  foreColor_ = kSysButtonText;
  applyColors();
  show();
}
QString CheckBox::Caption() const { return widget() ? static_cast<QCheckBox*>(widget())->text() : QString(); }
void CheckBox::setCaption(const QString& c) {
  if (widget()) static_cast<QCheckBox*>(widget())->setText(c);
}
void CheckBox::setValue(int v) {
  // An unchanged value raises no Click. This also ends the recursion when a Click handler sets the
  // value that is already there.
  if (v == value_) return;
  value_ = v;
  // The value is stored and shown before Click, so the handler sees the new state. Changes from
  // code raise Click just as the user's do.
  show();
  raiseClick();
}
// The user moves only between 0 and 1; a box at 2 goes to 1. Value 2 is reached from code alone.
void CheckBox::userToggle() { setValue(value_ == 1 ? 0 : 1); }
void CheckBox::show() {
  if (!widget()) return;
  static_cast<QCheckBox*>(widget())->setCheckState(value_ == 1 ? Qt::Checked : value_ == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}
void CheckBox::applyColors() {
  Control::applyColors();
  if (widget()) widget()->setAutoFillBackground(false);
}

// ---------------------------------------------------------------- lists and combos

ListControl::ListControl(Container* parent, QWidget* w, const char* name) : Control(parent, w, name, false) {}

namespace {
int sortedPosition(const QStringList& items, const QString& text) {
  // Equal texts are passed over, so a new one lands after them: adding "apple" to "Apple", "pear"
  // gives position 1. The items must already be in order.
  int pos = 0;
  while (pos < items.size() && items[pos].compare(text, Qt::CaseInsensitive) <= 0) ++pos;
  return pos;
}
}  // namespace

void ListControl::AddItem(const QString& item, int index) {
  int pos = index;
  // An explicit index wins over sorting. A negative index in an unsorted list, or one past the
  // end, appends.
  if (sorted_ && index < 0) pos = sortedPosition(items_, item);
  if (pos < 0 || pos > items_.size()) pos = items_.size();
  items_.insert(pos, item);
  // Keeps the same item chosen: with selection 2, an insertion at 1 makes it 3. No selection (-1)
  // is never shifted, as pos is at least 0. This must precede viewInsert(), where the combo box
  // reads ListIndex().
  if (index_sel_ >= pos) ++index_sel_;
  // While this flag is set, userSelected() returns at once, so signals the view sends during the
  // change neither move the selection nor raise Click.
  fromCode_ = true;
  viewInsert(pos, item);
  fromCode_ = false;
}
void ListControl::RemoveItem(int index) {
  if (index < 0 || index >= items_.size()) return;
  items_.removeAt(index);
  // Removing the chosen item leaves nothing chosen and raises no Click; removing an earlier one
  // shifts the selection, so 3 becomes 2 after removing item 1.
  if (index_sel_ == index) index_sel_ = -1;
  else if (index_sel_ > index) --index_sel_;
  fromCode_ = true;
  viewRemove(index);
  // Qt may move to a neighbouring row when the current one goes, so the view is set back to the
  // selection kept here.
  viewSelect(index_sel_);
  fromCode_ = false;
}
void ListControl::Clear() {
  items_.clear();
  index_sel_ = -1;
  fromCode_ = true;
  viewClear();
  fromCode_ = false;
}
void ListControl::setList(int index, const QString& text) {
  if (index < 0 || index >= items_.size()) return;
  items_[index] = text;
  viewSetText(index, text);
}
void ListControl::setListIndex(int index) {
  // -1 is valid and clears the selection without a Click; other values outside the list are
  // ignored.
  if (index < -1 || index >= items_.size()) return;
  index_sel_ = index;
  fromCode_ = true;
  viewSelect(index);
  fromCode_ = false;
  // The view's own signals were suppressed above, so this is the one Click for the change. It is
  // raised even when the index was already chosen.
  if (index >= 0) raiseClick();
}
void ListControl::userSelected(int index) {
  if (fromCode_ || index < 0 || index >= items_.size()) return;
  index_sel_ = index;
  raiseClick();
}

ListBox::ListBox(Container* parent, const char* name) : ListControl(parent, new QListWidget, name) {
  backColor_ = kSysWindow;
  applyColors();
  QListWidget* v = view();
  v->setSelectionMode(QAbstractItemView::SingleSelection);
  v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  watch(v->viewport());
  // The selection, not the current row: focus alone makes a row current without choosing it.
  QObject::connect(v, &QListWidget::itemSelectionChanged, this, [this] {
    const QList<QListWidgetItem*> chosen = view()->selectedItems();
    if (chosen.isEmpty()) return;
    // Tells itemPressed, which Qt emits after the selection has changed, that this press has
    // already raised Click. On an item already chosen the selection does not change, the flag
    // stays false from eventFilter(), and itemPressed raises Click instead.
    chosenByPress_ = true;
    userSelected(view()->row(chosen.first()));
  });
  // A press on the item already chosen runs Click as well, once.
  QObject::connect(v, &QListWidget::itemPressed, this, [this](QListWidgetItem* item) {
    if (!chosenByPress_) userSelected(view()->row(item));
  });
}
bool ListBox::eventFilter(QObject* watched, QEvent* event) {
  QListWidget* v = view();
  const QEvent::Type t = event->type();
  const bool mouse = t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick || t == QEvent::MouseButtonRelease;
  // Mouse buttons on the viewport of an enabled list are handled below; the rest goes straight to
  // the base.
  if (!v || watched != v->viewport() || !mouse || !v->isEnabled()) return ListControl::eventFilter(watched, event);
  auto* m = static_cast<QMouseEvent*>(event);
  // A new press starts with the flag cleared; a release must leave it alone.
  if (t != QEvent::MouseButtonRelease) chosenByPress_ = false;
  // The base runs before Ctrl is removed, so it sees the modifiers as they really were.
  const bool handled = ListControl::eventFilter(watched, event);
  // Only the left button chooses, and only on an item; a single-choice list is never emptied by
  // the member (Ctrl would deselect in Qt).
  m->setModifiers(m->modifiers() & ~Qt::ControlModifier);
  // Returning true keeps such a press from the list, so the selection stays. Releases are passed
  // on as the base decided.
  if (t != QEvent::MouseButtonRelease && (m->button() != Qt::LeftButton || !v->itemAt(m->position().toPoint())))
    return true;
  return handled;
}
QListWidget* ListBox::view() const { return static_cast<QListWidget*>(widget()); }
int ListBox::TopIndex() const {
  if (!view()) return 0;
  // Looks up the item just inside the top left corner; an empty list gives 0.
  QListWidgetItem* item = view()->itemAt(2, 2);
  return item ? view()->row(item) : 0;
}
void ListBox::setTopIndex(int i) {
  // item() gives null for an index outside the list, so such a call does nothing.
  if (view() && view()->item(i)) view()->scrollToItem(view()->item(i), QAbstractItemView::PositionAtTop);
}
void ListBox::applyColors() {
  Control::applyColors();
  if (widget()) widget()->setAutoFillBackground(true);
}
void ListBox::viewInsert(int pos, const QString& text) { view()->insertItem(pos, text); }
// takeItem() hands ownership to the caller, so the item has to be deleted here.
void ListBox::viewRemove(int pos) { delete view()->takeItem(pos); }
void ListBox::viewClear() { view()->clear(); }
void ListBox::viewSetText(int pos, const QString& text) {
  if (auto* item = view()->item(pos)) item->setText(text);
}
void ListBox::viewSelect(int pos) {
  view()->setCurrentRow(pos);
  if (pos < 0) view()->clearSelection();
}

ComboBox::ComboBox(Container* parent, const char* name) : ListControl(parent, new QComboBox, name) {
  backColor_ = kSysWindow;
  applyColors();
  view()->setEditable(false);
  // QComboBox emits activated only for the user's choice, also when the same row is picked again,
  // and not for setCurrentIndex().
  QObject::connect(view(), QOverload<int>::of(&QComboBox::activated), this, [this](int row) { userSelected(row); });
}
QComboBox* ComboBox::view() const { return static_cast<QComboBox*>(widget()); }
void ComboBox::viewInsert(int pos, const QString& text) {
  view()->insertItem(pos, text);
  // Qt makes the first item added to an empty combo box current by itself; this puts the view back
  // to the control's own selection.
  view()->setCurrentIndex(ListIndex());
}
void ComboBox::viewRemove(int pos) { view()->removeItem(pos); }
void ComboBox::viewClear() { view()->clear(); }
void ComboBox::viewSetText(int pos, const QString& text) { view()->setItemText(pos, text); }
void ComboBox::viewSelect(int pos) { view()->setCurrentIndex(pos); }

// ---------------------------------------------------------------- PictureBox and Image

class PictureWidget : public QWidget {
 public:
  PictureBox* owner_ = nullptr;

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!owner_) return;
    QPainter p(this);
    owner_->paint(p);
  }
};

class ImageWidget : public QWidget {
 public:
  // Lets what lies behind the image show wherever the picture leaves it uncovered.
  ImageWidget() { setAttribute(Qt::WA_TranslucentBackground); }
  Image* owner_ = nullptr;

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!owner_) return;
    QPainter p(this);
    owner_->paint(p);
  }
};


PictureBox::PictureBox(Container* parent, const char* name)
    : Control(parent, new PictureWidget, name, true) {
  bindOwner(this, static_cast<PictureWidget*>(widget()));
  applyColors();
}
void PictureBox::setPicture(const QPixmap& p) {
  picture_ = p;
  // An empty picture has no size to adopt, so the box keeps its current one.
  if (autoSize_ && !p.isNull()) adoptPictureSize(p);
  Refresh();
}
void PictureBox::setAutoSize(bool on) {
  autoSize_ = on;
  if (on && !picture_.isNull()) adoptPictureSize(picture_);
}
void PictureBox::setBorderStyle(int s) {
  borderStyle_ = s;
  Refresh();
}
void PictureBox::Refresh() {
  if (widget()) widget()->update();
}
void PictureBox::applyColors() {
  Control::applyColors();
  Refresh();
}
// Draws from back to front: background, picture, the Paint handler's drawing, then the border, so
// that neither picture nor handler covers the frame.
void PictureBox::paint(QPainter& p) {
  QWidget* w = widget();
  p.fillRect(w->rect(), toQColor(backColor_));
  if (!picture_.isNull()) p.drawPixmap(0, 0, picture_);
  if (onPaint) guardHandler("Paint", [&] { onPaint(p); });
  if (borderStyle_) {
    p.setPen(QColor(128, 128, 128));
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size. For
    // a box of 100 by 50, a rectangle of 99 by 49 keeps them inside the widget.
    p.drawRect(w->rect().adjusted(0, 0, -1, -1));
  }
}

Image::Image(Container* parent, const char* name) : Control(parent, new ImageWidget, name, true) {
  bindOwner(this, static_cast<ImageWidget*>(widget()));
}
void Image::setPicture(const QPixmap& p) {
  picture_ = p;
  if (!stretch_ && !p.isNull()) adoptPictureSize(p);
  if (widget()) widget()->update();
}
void Image::setStretch(bool on) {
  stretch_ = on;
  // Turning stretching off returns the image to its picture's size at once.
  if (!on && !picture_.isNull()) adoptPictureSize(picture_);
  if (widget()) widget()->update();
}
void Image::Move(double left, double top, double width, double height) {
  // Without stretching an image keeps its picture's size.
  if (!stretch_ && !picture_.isNull()) {
    const QSize size = pictureSize(picture_);
    // The width and height passed in are ignored here. For a picture of 32 by 32 pixels, at 15
    // twips a pixel, the result is 480 by 480 whatever the caller asked for.
    Control::Move(left, top, toTwipsX(size.width()), toTwipsY(size.height()));
    return;
  }
  Control::Move(left, top, width, height);
}
void Image::paint(QPainter& p) {
  if (picture_.isNull()) return;
  if (stretch_) {
    // Scaling to the widget's size looks rough without smooth filtering.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(widget()->rect(), picture_);
  } else {
    p.drawPixmap(0, 0, picture_);
  }
}

// ---------------------------------------------------------------- CommandButton

CommandButton::CommandButton(Container* parent, const char* name) : Control(parent, new QPushButton, name, false) {
  // clicked covers both mouse and keyboard, so the base is given false for clickFromMouse;
  // otherwise a mouse click would raise Click twice.
  QObject::connect(button(), &QPushButton::clicked, this, [this] { raiseClick(); });
  foreColor_ = kSysButtonText;
  // The button takes focus by Tab but not by a mouse click, so clicking it leaves the focus where
  // it was.
  button()->setFocusPolicy(Qt::TabFocus);
}
QPushButton* CommandButton::button() const { return static_cast<QPushButton*>(widget()); }
void CommandButton::setCaption(const QString& c) {
  caption_ = c;
  // Qt reads a single & as a shortcut mark, so each is doubled: "Save & Close" is passed as "Save
  // && Close" and appears as typed. caption_ keeps the original.
  if (button()) button()->setText(displayText(c).replace(QLatin1Char('&'), QStringLiteral("&&")));
}
void CommandButton::setStyle(int s) {
  style_ = s;
  applyColors();
}
void CommandButton::setPicture(const QPixmap& p) {
  if (!button()) return;
  button()->setIcon(QIcon(p));
  // Without this Qt would shrink a large picture to the style's default icon size.
  button()->setIconSize(pictureSize(p));
}
void CommandButton::applyColors() {
  if (!button()) return;
  // Only style 1 takes the full colours. Otherwise just the text colour changes and the button
  // keeps its native face; backColor_ stays stored for a later switch.
  if (style_ == 1) {
    Control::applyColors();
  } else {
    QPalette pal = button()->palette();
    pal.setColor(QPalette::ButtonText, toQColor(foreColor_));
    button()->setPalette(pal);
  }
}

// ---------------------------------------------------------------- Timer

Timer::Timer(QObject* owner, const char* name, int interval, bool enabled)
    : QObject(owner), interval_(interval), enabled_(enabled) {
  if (name) setObjectName(QString::fromUtf8(name));
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { raiseTimer(); });
  apply();
}
void Timer::setInterval(int ms) {
  interval_ = ms;
  apply();
}
void Timer::setEnabled(bool on) {
  enabled_ = on;
  apply();
}
void Timer::apply() {
  // start() on a running QTimer begins the interval again: with 1000 ms set and 900 elapsed,
  // setEnabled(true) puts the next event 1000 ms away. An interval of 0 must stop the timer, since
  // QTimer would otherwise fire on each pass of the event loop.
  if (enabled_ && interval_ > 0) timer_.start(interval_);
  else timer_.stop();
}
void Timer::raiseTimer() { guardHandler("Timer", onTimer); }

}  // namespace vl::forms
