// Breaking a chapter (or one verse) into the display lines the member types, given a width function.
// Widths are in twips, as the measuring label gives them; the window supplies the measuring.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

namespace vl::typing {

// Width of a text in twips (trailing blanks included).
using WidthFn = std::function<double(const QString&)>;

struct LayoutInput {
  QStringList list1;         // the model text, one verse per item, trimmed
  QStringList list2;         // the Korean text beside NIV, one verse per item
  int curJul = 1;            // the current verse
  QString typeMode;          // "jul" lays out one verse; anything else the chapter
  bool niv = false;          // G_BibleVersion is "NIV": narrower line, translation lines counted
  double twipsX = 15;        // twips per pixel, horizontally
  WidthFn modelWidth;        // measuring label at the model size in the model font
  WidthFn transWidth;        // measuring label at the translation size (NIV only)
  // Optional fast path giving the same widths as modelWidth when that sums word advances and
  // blanks from the left: a word's advance and a blank's, in pixels.
  std::function<double(const QString&)> wordPx;
  double blankPx = 0;
};

struct LayoutResult {
  bool fatal = false;        // the laid-out text is empty or two characters long
  QString layoutTxt;         // Layout_Txt
  QStringList bScript;       // B_Script: text of display line k, each word followed by one blank
  QStringList bScript2;      // B_Script2: verse number beginning on line k, or ""; one item more than lines
  int lastLine = 0;          // Last_Line
  int transLines = 0;        // Trans_Lines
};

inline constexpr int kLayoutWidthPx = 760;
inline constexpr int kLayoutWidthNivPx = 560;
inline constexpr int kTransCountWidthPx = 760;

// Display_Bible without controls. lineDone holds the marks (-1 typed, 0 not yet); it grows as
// lines are produced and is written only for the lines produced.
LayoutResult breakLines(const LayoutInput& in, std::vector<int16_t>& lineDone);

// The translation-line rule (wrap at widthPx): the lines a text is drawn in, each within the width
// unless it is one word wider than that; an empty text gives one empty line.
QStringList wrapTranslation(const QString& text, double widthPx, double twipsX, const WidthFn& width);

// Chapter mode is the default: every stored mode but "jul" (an odd value too) lays out the chapter.
inline bool isChapterMode(const QString& typeMode) { return typeMode != QLatin1String("jul"); }

// VB's Trim: leading and trailing space characters only.
QString trimBlanks(const QString& s);

}  // namespace vl::typing
