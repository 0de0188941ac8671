// The keys of the 2-set (dubeolsik) Hangul layout that type a text on a US keyboard, for tests and
// benchmarks that type through the built-in composer: each syllable becomes the characters of its
// initial, medial and final jamo keys (compound ones as two keys); anything else stays as it is.
#pragma once

#include <QString>

namespace vl::typing::test {

inline QString dubeolsikKeys(const QString& text) {
  static const char* initial[19] = {"r", "R", "s", "e", "E", "f", "a", "q", "Q", "t",
                                    "T", "d", "w", "W", "c", "z", "x", "v", "g"};
  static const char* medial[21] = {"k", "o", "i", "O", "j", "p", "u", "P", "h", "hk", "ho",
                                   "hl", "y", "n", "nj", "np", "nl", "b", "m", "ml", "l"};
  static const char* final[28] = {"", "r", "R", "rt", "s", "sw", "sg", "e", "f", "fr", "fa", "fq", "ft", "fx",
                                  "fv", "fg", "a", "q", "qt", "t", "T", "d", "w", "c", "z", "x", "v", "g"};
  QString keys;
  for (const QChar ch : text) {
    const int c = ch.unicode();
    if (c < 0xAC00 || c > 0xD7A3) {
      keys += ch;
      continue;
    }
    const int i = c - 0xAC00;
    for (const char* part : {initial[i / 588], medial[(i % 588) / 28], final[i % 28]})
      keys += QLatin1String(part);
  }
  return keys;
}

}  // namespace vl::typing::test
