/*
 * Turns key presses into Hangul syllables with a libhangul context that the composer owns and
 * frees. feed() sorts a key into toggle, passive key, Backspace, letter or anything else, in that
 * order, and reports what became final, what is still being composed and whether the key was used
 * up. setMode() and the last branch of feed() both end the syllable through flush(). With a null
 * context the mode still switches but nothing composes.
 */
#include "platform/ime/hangul_composer.h"

#include <hangul.h>

namespace vl::ime {
namespace {

// X11 key symbol of the right Alt key.
constexpr quint32 kXkAltR = 0xffea;

QString fromUcs(const ucschar* s) {
  // The length -1 reads up to the terminating zero; the text is copied, so it outlives the next
  // libhangul call.
  return s ? QString::fromUcs4(reinterpret_cast<const char32_t*>(s), -1) : QString();
}

}  // namespace

HangulComposer::HangulComposer() : ic_(hangul_ic_new("2")) {}

HangulComposer::~HangulComposer() {
  if (ic_) hangul_ic_delete(ic_);
}

bool HangulComposer::isToggleKey(int key, quint32 nativeVirtualKey) {
  // AltGr stays a modifier: layouts need it for their third-level characters.
  return key == Qt::Key_Hangul || (key == Qt::Key_Alt && nativeVirtualKey == kXkAltR);
}

bool HangulComposer::isModifierKey(int key) {
  switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_unknown:
      return true;
    default:
      return false;
  }
}

QString HangulComposer::setMode(Mode mode) {
  const QString done = flush();
  mode_ = mode;
  return done;
}

HangulComposer::Result HangulComposer::feed(int key, Qt::KeyboardModifiers modifiers,
                                            quint32 nativeVirtualKey) {
  Result r;
  if (isToggleKey(key, nativeVirtualKey)) {
    r.commit = setMode(mode_ == Mode::Hangul ? Mode::Alphanumeric : Mode::Hangul);
    r.consumed = true;
    return r;
  }
  // Modifiers must leave here: Shift pressed for a double consonant would otherwise reach the
  // flush() at the end and split the syllable.
  if (mode_ != Mode::Hangul || !ic_ || isModifierKey(key)) {
    r.preedit = preedit();
    return r;
  }
  const bool chord = modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  // With nothing composed, Backspace falls through unconsumed and is left to the caller.
  if (key == Qt::Key_Backspace && !chord && !hangul_ic_is_empty(ic_)) {
    r.consumed = hangul_ic_backspace(ic_);
    r.preedit = preedit();
    return r;
  }
  if (key >= Qt::Key_A && key <= Qt::Key_Z && !chord && !(modifiers & Qt::KeypadModifier)) {
    const bool shift = modifiers & Qt::ShiftModifier;
    // Key_Q is 16 past Key_A, so it gives 'Q' with Shift and 'q' without.
    const int ascii = (shift ? 'A' : 'a') + (key - Qt::Key_A);
    r.consumed = hangul_ic_process(ic_, ascii);
    r.commit = fromUcs(hangul_ic_get_commit_string(ic_));
    r.preedit = preedit();
    if (!r.consumed) r.commit += flush();
    return r;
  }
  r.commit = flush();
  return r;
}

QString HangulComposer::flush() { return ic_ ? fromUcs(hangul_ic_flush(ic_)) : QString(); }

void HangulComposer::reset() {
  if (ic_) hangul_ic_reset(ic_);
}

QString HangulComposer::preedit() const {
  return ic_ ? fromUcs(hangul_ic_get_preedit_string(ic_)) : QString();
}

}  // namespace vl::ime
