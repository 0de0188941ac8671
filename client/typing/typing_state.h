// The typing window's state without its widgets: the position in the book, the chapter's text and
// its display lines, the line marks, the verse in progress and the acceptance of a line. The window
// draws from it and forwards the member's keys to it; tests drive it alone.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace vl::typing {

class TypingState {
 public:
  // ---- Position (one set per opening of the window)
  int Cur_Jang = 0, Cur_Jul = 0, Max_Jang = 0, Max_Jul = 0;
  QString Book_Pos;              // the book's reading position, a Pos_Code
  QStringList Book_Ko, Book_En;  // book names, index G_BookNum - 1
  // A chapter was loaded in this opening (the closing may then write the book's position).
  bool Chapter_Loaded = false;

  // ---- The chapter and its display lines
  QStringList List1;             // model text of verse k + 1
  QStringList List2;             // with NIV: the Korean text of verse k + 1
  QStringList B_Script;          // model text of display line k
  QStringList B_Script2;         // verse number beginning on line k, or empty when line k continues one
  std::vector<double> B_Script3; // top, in twips, of the typing slot under line k
  QString Layout_Txt;
  double Last_Line = 0;            // index of the last display line
  std::vector<int16_t> Line_Done;  // one mark per display line: -1 typed, 0 not yet
  int Cur_Line = 0;                // the display line being typed
  QString Typed_Jul;               // the accepted lines of the verse in progress, each after one blank
  int Trans_Lines = 0;
  QString Wrap_Txt;

  // ---- Options and progress flags
  bool Sound_On = false, Big_Font = false, Jang_End = false, All_Complete = false;
  QString Book_End;  // "yes" when the chapter just saved ended its book
  QString Msg_Txt;   // the text handed to the message panel

  // ---- The acceptance of a line, in its steps
  bool onLastLine() const { return Cur_Line == static_cast<int>(Last_Line); }
  // The typed line joins the verse in progress and its line is marked typed.
  void markTyped(const QString& typed);
  // Moves to the next display line; true when a verse begins there (its number: verseOnLine()).
  bool advanceLine();
  int verseOnLine() const { return static_cast<int>(B_Script2.value(Cur_Line).toDouble()); }
  // The first display line up to the last one that is not typed yet, or -1 when every one is.
  int firstUntypedLine() const;
  // Top of the typing slot under the current line (its fallback when the line has none).
  double slotTop(double fallback) const;
  // On the last line: whether the chapter ends here (chapter mode, or the chapter's last verse).
  bool chapterEndsHere(bool chapterMode) const { return chapterMode || Cur_Jul >= List1.size(); }
  // Back to the first line with no line marked (the verse in progress is dropped).
  void clearLineMarks();
};

}  // namespace vl::typing
