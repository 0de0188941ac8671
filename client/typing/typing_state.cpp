/*
 * Steps through a chapter's display lines; markTyped works on the current line, so it must run
 * before advanceLine moves on.
 */
#include "client/typing/typing_state.h"

#include <algorithm>
#include <cmath>

#include "client/typing/typing_rules.h"

namespace vl::typing {

void TypingState::markTyped(const QString& typed) {
  Typed_Jul += QLatin1Char(' ') + typed;
  // The marks may be fewer than the display lines; the gap is filled with "not yet".
  if (static_cast<std::size_t>(Cur_Line) >= Line_Done.size()) Line_Done.resize(Cur_Line + 1, 0);
  Line_Done[Cur_Line] = -1;
}

bool TypingState::advanceLine() {
  ++Cur_Line;
  // Past the last line value() gives an empty text, which reads as no new verse.
  return !B_Script2.value(Cur_Line).isEmpty();
}

int TypingState::firstUntypedLine() const {
  const int last = static_cast<int>(roundHalfEven(Last_Line));
  for (int i = 0; i <= last; ++i) {
    // A line beyond the stored marks counts as untyped.
    if (static_cast<std::size_t>(i) < Line_Done.size() && Line_Done[i] != 0) continue;
    return i;
  }
  return -1;
}

double TypingState::slotTop(double fallback) const {
  return static_cast<std::size_t>(Cur_Line) < B_Script3.size() ? std::floor(B_Script3[Cur_Line]) : fallback;
}

void TypingState::clearLineMarks() {
  Cur_Line = 0;
  std::fill(Line_Done.begin(), Line_Done.end(), int16_t(0));
}

}  // namespace vl::typing
