// The built-in Hangul composer inside a line edit: in Hangul mode the syllable being composed is
// shown in place as preedit (QInputMethodEvent) and committed before Enter, Space, any other key,
// focus-out and clicks reach the box's own handlers. Input-method events of a system input
// method (ibus, fcitx) pass through untouched; only plain key presses are composed.
#pragma once

#include <QLineEdit>
#include <QObject>
#include <QPointer>

#include "platform/ime/hangul_composer.h"

namespace vl::ime {

class HangulInput : public QObject {
  Q_OBJECT
 public:
  // Attaches to the box (as its child and event filter). Qt calls the filter installed last
  // first, so attach after any other filter on the box that must see committed text.
  explicit HangulInput(QLineEdit* edit);
  ~HangulInput() override;

  // The composer attached to a box, or nullptr.
  static HangulInput* of(const QLineEdit* edit);

  Mode mode() const { return composer_.mode(); }
  void setMode(Mode mode);  // commits the syllable first

  void commit();  // puts the syllable into the box
  void drop();    // throws the syllable away (the box's text stays as it is)
  QString preedit() const { return composer_.preedit(); }
  // True while the composer's own input-method event is being delivered to the box.
  bool speaking() const { return sending_; }
  // Input-method events with text from a system input method that reached the box so far.
  int systemTexts() const { return systemTexts_; }
  // Stops watching the box; the box's owner calls it before the box is destroyed, whose
  // destruction still delivers a focus change while it is no longer a line edit.
  void detach();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void show(const QString& commit, const QString& preedit);
  void onTextChanged();

  QPointer<QLineEdit> edit_;
  HangulComposer composer_;
  bool sending_ = false;  // our own input-method event is being delivered
  int systemTexts_ = 0;
};

// A line edit with the composer attached.
class HangulLineEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit HangulLineEdit(QWidget* parent = nullptr);
  ~HangulLineEdit() override;
  HangulInput* hangul() const { return input_; }

 private:
  HangulInput* input_;
};

}  // namespace vl::ime
