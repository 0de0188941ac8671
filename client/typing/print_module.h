// The print module: texts placed on the printer's page at a position kept in module values, and the
// displayed lines of a text box that the viewer prints. All values are twips of the printer's page.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

namespace vl::forms {
class TextBox;
}

namespace vl::typing {

// Process-wide; every print run sets them afresh.
inline int32_t G_PrtX = 0;       // left edge of the next text field
inline int32_t G_PrtY = 0;       // the current line
inline int16_t G_PrtLeft = 0;    // left margin
inline int16_t G_PrtTop = 0;     // top margin
inline int16_t G_PrtBottom = 0;  // the lowest line position on a page

// The longest line printed, in bytes of the ANSI code page (40 Korean syllables).
constexpr int kPrintLineBytes = 80;

// The lines of a text box as it shows them (a wrapped line is several); an empty box has one.
QStringList displayedLines(const vl::forms::TextBox& box);
// A displayed line as it is printed: its first kPrintLineBytes bytes (a character cut in two is left out).
QString printLine(const QString& line);
// The line of that index (from 0), as it is printed; empty outside the box.
QString Get_Line(const vl::forms::TextBox& box, int index);
int32_t Get_LineCount(const vl::forms::TextBox& box);

// Prints the text on the current page in a field of the width (twips) beginning at G_PrtX on the
// line G_PrtY, aligned "좌", "중" or "우", and moves G_PrtX on; any other alignment prints nothing.
void Print_Text(int32_t width, const QString& text, const QString& alignment);

}  // namespace vl::typing
