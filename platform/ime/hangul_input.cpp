/*
 * Connects the composer to a QLineEdit by filtering the box's events and answering with
 * input-method events of its own. Key presses go to composer_.feed(), whose result show() sends to
 * the box; focus loss, clicks and foreign input-method events first commit the pending syllable
 * and then go on to the box. sending_ marks the nested delivery, so that neither the filter nor
 * onTextChanged() reacts to it. After detach(), edit_ is null and both show() and the filter do
 * nothing.
 */
#include "platform/ime/hangul_input.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTextCharFormat>

namespace vl::ime {

HangulInput::HangulInput(QLineEdit* edit) : QObject(edit), edit_(edit) {
  setObjectName(QStringLiteral("vl_hangul_input"));
  edit->installEventFilter(this);
  connect(edit, &QLineEdit::textChanged, this, &HangulInput::onTextChanged);
}

HangulInput::~HangulInput() = default;

void HangulInput::detach() {
  if (!edit_) return;
  edit_->removeEventFilter(this);
  disconnect(edit_, nullptr, this, nullptr);
  composer_.reset();
  edit_ = nullptr;
}

HangulInput* HangulInput::of(const QLineEdit* edit) {
  return edit ? edit->findChild<HangulInput*>(QStringLiteral("vl_hangul_input"),
                                              Qt::FindDirectChildrenOnly)
              : nullptr;
}

void HangulInput::setMode(Mode mode) { show(composer_.setMode(mode), QString()); }

void HangulInput::commit() {
  const QString done = composer_.flush();
  if (!done.isEmpty()) show(done, QString());
}

void HangulInput::drop() {
  // Read before reset(), which empties the preedit; the empty event then clears the underlined
  // text from the box.
  const bool had = !composer_.preedit().isEmpty();
  composer_.reset();
  if (had) show(QString(), QString());
}

void HangulInput::show(const QString& commit, const QString& preedit) {
  if (!edit_) return;
  QList<QInputMethodEvent::Attribute> attrs;
  if (!preedit.isEmpty()) {
    QTextCharFormat format;
    format.setFontUnderline(true);
    attrs << QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat, 0,
                                          static_cast<int>(preedit.size()), format);
  }
  // Starting at the preedit's length puts the cursor behind the syllable, and the nonzero length 1
  // makes it visible.
  attrs << QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, static_cast<int>(preedit.size()),
                                        1, QVariant());
  QInputMethodEvent ev(preedit, attrs);
  ev.setCommitString(commit);
  // sendEvent() returns only after delivery, so the flag covers the textChanged signal too. When a
  // letter commits one syllable and starts the next, onTextChanged() would otherwise drop the new
  // one.
  sending_ = true;
  QCoreApplication::sendEvent(edit_, &ev);
  sending_ = false;
}

// The box's text changed from code (setText, clear) while a syllable was pending: drop it, so it
// cannot reappear in the new text.
void HangulInput::onTextChanged() {
  if (sending_ || composer_.preedit().isEmpty()) return;
  drop();
}

bool HangulInput::eventFilter(QObject* watched, QEvent* event) {
  if (watched != edit_ || !edit_) return false;
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* ke = static_cast<QKeyEvent*>(event);
      // Password boxes take no composition, as on the system they come from.
      const bool usable = !edit_->isReadOnly() && edit_->echoMode() == QLineEdit::Normal;
      if (!usable && !HangulComposer::isToggleKey(ke->key(), ke->nativeVirtualKey())) return false;
      const auto r = composer_.feed(ke->key(), ke->modifiers(), ke->nativeVirtualKey());
      // A consumed key is shown even without a commit, since the preedit may have changed; Shift
      // alone gives neither and sends nothing.
      if (!r.commit.isEmpty() || r.consumed) show(r.commit, r.preedit);
      if (r.consumed) {
        ke->accept();
        return true;
      }
      return false;
    }
    case QEvent::InputMethod: {
      // A system input method speaks: what we composed goes in first.
      if (sending_) return false;
      const auto* im = static_cast<QInputMethodEvent*>(event);
      if (!im->commitString().isEmpty() || !im->preeditString().isEmpty()) ++systemTexts_;
      // The event sent from here re-enters this filter but leaves at the sending_ check, so it is
      // not counted.
      commit();
      return false;
    }
    case QEvent::FocusOut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      commit();
      return false;
    default:
      return false;
  }
}

HangulLineEdit::HangulLineEdit(QWidget* parent) : QLineEdit(parent), input_(new HangulInput(this)) {}
// As a child of the box, input_ is still alive here; the QObject destructor deletes it later.
HangulLineEdit::~HangulLineEdit() { input_->detach(); }

}  // namespace vl::ime
