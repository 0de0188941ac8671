// The rules of the typing window that touch no control: the line check and word repair, the title
// lines, the position and chapter keys, the week and day counters, and the scroll arithmetic.
#pragma once

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>

namespace vl::typing {

// ---- The line check (Enter or Space in the typing box) ----
enum class TypedKey { Enter, Space };

struct CheckResult {
  enum Kind { Accepted, CorrectBeginning, Repaired } kind = Accepted;
  QString repairedText;  // Repaired: the retained words, trimmed (the box's new text)
  bool swallowKey = false;  // Repaired: the Space is swallowed (nothing retained)
};

// T = the box's text, M = the model line of the current display line.
CheckResult checkLine(const QString& typed, const QString& model, TypedKey key);

// ---- Title, chapter and verse lines ----
struct TitleInput {
  bool niv = false;     // G_Kind is "niv"
  QString bookKo;       // Book_Ko(G_BookNum - 1)
  QString bookEn;       // Book_En(G_BookNum - 1)
  int jang = 0, jul = 0, maxJang = 0, maxJul = 0;
};
// Label1 when a chapter is loaded: "창세기 1장 1절", "시편 23편 1절", "Genesis 1:1".
QString chapterStartTitle(const TitleInput& t);
// Label1 after a verse: the same, but the English form has no blank ("Ruth1:2").
QString verseTitle(const TitleInput& t);
// Label2: "현재 1장/전체 50장", "현재 1편/전체 150편", "Chapter [1/50]".
QString chapterLine(const TitleInput& t);
// Label3: "현재 1절/전체 31절", "Verse [1/31]".
QString verseLine(const TitleInput& t);

// ---- Keys ----
// "CCCVVV": chapter and verse, each the last three digits of the number plus 1000.
QString posCode(int jang, int jul);
// "BBCCC" from the book and a chapter number.
QString jangKey(int book, int jang);
// "BBCCC" from the book and the first three characters of a stored position (copied, not rebuilt).
QString jangKeyFromPos(int book, const QString& bookPos);
// The chapters ("BBCCC") whose verse count on the member server is one more than the verses
// there are to type: the window counts one less, the server stand-in stores one more.
inline constexpr const char* kChaptersCountedOneMore[] = {"09030", "19072", "47013"};
inline bool countsOneVerseMore(const QString& jangKey) {
  for (const char* key : kChaptersCountedOneMore)
    if (jangKey == QLatin1String(key)) return true;
  return false;
}
// A stored position read as the window treats it.
struct StoredPos {
  enum Kind { Finished, Position, Invalid } kind = Invalid;
  int jang = 0, jul = 0;
};
// "yes" and an empty value are a finished book; six digits a position; anything else is invalid.
StoredPos parseStoredPos(const QString& bookPos);

// ---- Counters per verse ----
struct Counters {
  int32_t total = 0;
  int32_t week = 0;
  int16_t today = 0;
  int16_t weekDate = 0;
  QString lastDate;
};
// Week of the year, weeks beginning on Sunday, week 1 holding 1 January (1 to 54).
int weekOfYear(const QDate& d);
// The week and day rules, which the main window applies when it loads the counters and the
// typing window verse by verse. D: the server time's text before its first blank (all of it when
// it has none).
QString serverDateText(const QString& serverTime);
// A date text "yyyy-MM-dd" (or with one-digit month and day); invalid when it is none.
QDate dateOfText(const QString& text);
// The week count still counts: the years (first four characters, rounded down) of lastDate and
// of D agree and weekDate is the week number of D. nullopt when one of them cannot be read.
std::optional<bool> weekStillCounts(const QString& lastDate, const QString& serverDate, int weekDate);
// The day count still counts: the first ten characters of lastDate are D exactly.
bool dayStillCounts(const QString& lastDate, const QString& serverDate);
// One counted verse at the server time given: the week rule, then the day rule on the old last date,
// then the total.
void countVerse(Counters& c, const QString& serverTime);

// ---- Scroll arithmetic (units of 10 twips) ----
// Nearest integer, a half to the even neighbour.
int64_t roundHalfEven(double v);
// The scroll maximum for a sheet: sheet height when taller than the inner height, else the inner height.
int64_t scrollMaximum(double picHeight, double innerHeight, double barHeight);
// Move_Scroll: line 0 typed scrolls the box near the top, else the sheet shows from its top.
int64_t moveScrollValue(bool firstLineTyped, double boxTop, double layoutLabelHeight, double twipsY,
                        int64_t maximum);
// After an accepted line: the new value, or the old one when v is negative.
int64_t acceptScrollValue(double boxTop, double twipsY, int64_t current, int64_t maximum);
// One wheel message: a step of 10a units, or none near the ends (guard of 12a).
int64_t wheelStep(int64_t value, int64_t maximum, double twipsY, bool towardsUser);

}  // namespace vl::typing
