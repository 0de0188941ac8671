// 2-set (dubeolsik) Hangul composition on libhangul, without a system input method.
// Letters come from the key code and Shift, never from the event text, which Caps Lock changes.
#pragma once

#include <QString>
#include <Qt>

struct _HangulInputContext;

namespace vl::ime {

enum class Mode { Alphanumeric, Hangul };

class HangulComposer {
 public:
  struct Result {
    QString commit;         // text that is final now (goes into the box before anything else)
    QString preedit;        // the syllable being composed
    bool consumed = false;  // false: the key itself must still be handled as usual
  };

  HangulComposer();
  ~HangulComposer();
  HangulComposer(const HangulComposer&) = delete;
  HangulComposer& operator=(const HangulComposer&) = delete;

  Mode mode() const { return mode_; }
  // Changing the mode ends the syllable being composed; returns it.
  QString setMode(Mode mode);

  // One key press: a Qt::Key code, its modifiers and the native key symbol (for Right Alt).
  // Toggle keys switch the mode; in Hangul mode letters compose, Backspace erases inside the
  // syllable, and any other key ends the syllable (commit) and is left to the caller.
  // Modifier keys alone change nothing.
  Result feed(int key, Qt::KeyboardModifiers modifiers, quint32 nativeVirtualKey = 0);

  QString flush();  // ends the syllable; returns it
  void reset();     // drops the syllable
  QString preedit() const;

  // The Han/Eng key, or Right Alt where a keyboard has no Han/Eng key.
  static bool isToggleKey(int key, quint32 nativeVirtualKey);
  static bool isModifierKey(int key);

 private:
  _HangulInputContext* ic_;
  Mode mode_ = Mode::Alphanumeric;
};

}  // namespace vl::ime
