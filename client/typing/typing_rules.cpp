/*
 * Computes the typing window's decisions from arguments alone, so each function can be called in
 * isolation; the only thing changed in place is the Counters object given to countVerse. The
 * counter functions build on each other: the server time is cut to its date, the date gives year
 * and week number, and these decide whether a count goes on or starts again at 1. The scroll
 * functions share roundHalfEven, so that bar values are rounded alike.
 */
#include "client/typing/typing_rules.h"

#include <QLocale>
#include <QStringList>
#include <cmath>
#include <limits>

#include "client/typing/line_breaking.h"

namespace vl::typing {

// The tests run from best to worst: whole line, correct beginning, then repair word by word. With
// the model "In the beginning God" and "In teh beg" typed, the prefix is "In the beg"; "In"
// matches, "teh" does not, and the last piece is never kept, so the box gets "In".
CheckResult checkLine(const QString& typed, const QString& model, TypedKey key) {
  CheckResult r;
  if (trimBlanks(typed) == trimBlanks(model)) {
    r.kind = CheckResult::Accepted;
    return r;
  }
  // When more is typed than the model holds, the prefix is the whole model, so the text cannot
  // equal it and goes on to the repair.
  const QString prefix = model.left(typed.size());
  if (typed == prefix) {
    r.kind = CheckResult::CorrectBeginning;
    return r;
  }
  r.kind = CheckResult::Repaired;
  const QStringList pw = prefix.split(QLatin1Char(' '));
  const QStringList tw = typed.split(QLatin1Char(' '));
  QString kept;
  // Words are compared by position, and the loop stops before the last piece, which may be a word
  // cut off by the typed length.
  for (int i = 0; i + 1 < pw.size(); ++i) {
    if (i < tw.size() && tw.at(i) == pw.at(i)) kept += tw.at(i) + QLatin1Char(' ');
  }
  r.swallowKey = kept.isEmpty() && key == TypedKey::Space;
  r.repairedText = trimBlanks(kept);
  return r;
}

namespace {
const QString kPsalms = QStringLiteral("시편");
QString n(int v) { return QString::number(v); }
}  // namespace

QString chapterStartTitle(const TitleInput& t) {
  if (t.niv) return t.bookEn + QLatin1Char(' ') + n(t.jang) + QLatin1Char(':') + n(t.jul);
  if (t.bookKo == kPsalms) return kPsalms + QLatin1Char(' ') + n(t.jang) + QStringLiteral("편 ") + n(t.jul) + QStringLiteral("절");
  return t.bookKo + QLatin1Char(' ') + n(t.jang) + QStringLiteral("장 ") + n(t.jul) + QStringLiteral("절");
}

QString verseTitle(const TitleInput& t) {
  if (t.niv) return t.bookEn + n(t.jang) + QLatin1Char(':') + n(t.jul);
  return chapterStartTitle(t);
}

QString chapterLine(const TitleInput& t) {
  if (t.niv) return QStringLiteral("Chapter [") + n(t.jang) + QLatin1Char('/') + n(t.maxJang) + QLatin1Char(']');
  const QString unit = t.bookKo == kPsalms ? QStringLiteral("편") : QStringLiteral("장");
  return QStringLiteral("현재 ") + n(t.jang) + unit + QStringLiteral("/전체 ") + n(t.maxJang) + unit;
}

QString verseLine(const TitleInput& t) {
  if (t.niv) return QStringLiteral("Verse [") + n(t.jul) + QLatin1Char('/') + n(t.maxJul) + QLatin1Char(']');
  return QStringLiteral("현재 ") + n(t.jul) + QStringLiteral("절/전체 ") + n(t.maxJul) + QStringLiteral("절");
}

// Adding 1000 pads with zeros: chapter 3, verse 16 give "1003" and "1016", hence "003016".
QString posCode(int jang, int jul) { return n(1000 + jang).right(3) + n(1000 + jul).right(3); }

QString jangKey(int book, int jang) { return n(100 + book).right(2) + n(1000 + jang).right(3); }

QString jangKeyFromPos(int book, const QString& bookPos) { return n(100 + book).right(2) + bookPos.left(3); }

StoredPos parseStoredPos(const QString& bookPos) {
  StoredPos p;
  if (bookPos == QLatin1String("yes") || bookPos.isEmpty()) {
    p.kind = StoredPos::Finished;
    return p;
  }
  // The result stays Invalid unless every test passes. Checking for the digits 0 to 9 also keeps
  // out signs, which toInt would accept; "001000" is refused because verse 0 does not exist.
  if (bookPos.size() != 6) return p;
  for (const QChar c : bookPos)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return p;
  p.jang = bookPos.left(3).toInt();
  p.jul = bookPos.right(3).toInt();
  if (p.jang >= 1 && p.jul >= 1) p.kind = StoredPos::Position;
  return p;
}

int weekOfYear(const QDate& d) {
  // Qt counts Monday 1 to Sunday 7, and the remainder turns Sunday into 0. If 1 January is a
  // Wednesday (3), Saturday the 4th gives (3 + 3) / 7 + 1 = 1 and Sunday the 5th gives (4 + 3) / 7
  // + 1 = 2.
  const int jan1Sunday0 = QDate(d.year(), 1, 1).dayOfWeek() % 7;  // Sunday 0 .. Saturday 6
  return (d.dayOfYear() - 1 + jan1Sunday0) / 7 + 1;
}

QString serverDateText(const QString& serverTime) {
  const int blank = serverTime.indexOf(QLatin1Char(' '));
  return blank < 0 ? serverTime : serverTime.left(blank);
}

QDate dateOfText(const QString& text) {
  for (const char* format : {"yyyy-MM-dd", "yyyy-M-d"}) {
    const QDate d = QDate::fromString(text, QLatin1String(format));
    if (d.isValid()) return d;
  }
  return {};
}

namespace {
// The year of a date text: its first four characters as a number, rounded down.
std::optional<int> yearOf(const QString& text) {
  const QString s = trimBlanks(text.left(4));
  bool ok = false;
  const double v = QLocale::c().toDouble(s, &ok);
  // Texts such as "inf" or "nan" can read as numbers but have no int value, so they are refused
  // before the cast.
  if (s.isEmpty() || !ok || !std::isfinite(v)) return std::nullopt;
  return static_cast<int>(std::floor(v));
}
}  // namespace

std::optional<bool> weekStillCounts(const QString& lastDate, const QString& serverDate, int weekDate) {
  // All three parts are evaluated: any one that cannot be read makes the test fail to evaluate.
  const auto lastYear = yearOf(lastDate);
  const auto year = yearOf(serverDate);
  const QDate d = dateOfText(serverDate);
  if (!lastYear || !year || !d.isValid()) return std::nullopt;
  return *lastYear == *year && weekDate == weekOfYear(d);
}

bool dayStillCounts(const QString& lastDate, const QString& serverDate) {
  return lastDate.left(10) == serverDate;
}

// The week test must run before the day rule replaces lastDate. From "2024-03-09 21:00:00" with
// week 10 to "2024-03-10 08:00:00", a Sunday, the week number becomes 11, and both the week and
// the day count start again at 1.
void countVerse(Counters& c, const QString& serverTime) {
  const QString d = serverDateText(serverTime);
  // A test that cannot be evaluated counts as met.
  if (weekStillCounts(c.lastDate, d, c.weekDate).value_or(true)) {
    ++c.week;
  } else {
    // Reached only on a definite "no", which means the date was readable, so weekOfYear gets a
    // valid date.
    c.week = 1;
    c.weekDate = static_cast<int16_t>(weekOfYear(dateOfText(d)));
  }
  if (dayStillCounts(c.lastDate, d)) {
    c.today = static_cast<int16_t>(c.today + 1);
  } else {
    c.today = 1;
    c.lastDate = serverTime;
  }
  ++c.total;
}

int64_t roundHalfEven(double v) {
  const double f = std::floor(v);
  const double diff = v - f;
  double r = f;
  // Examples: 2.5 gives 2, 3.5 gives 4 and -0.5 gives 0. The remainder is only compared with zero,
  // so its sign for negative numbers does not matter.
  if (diff > 0.5) r = f + 1;
  else if (diff == 0.5) r = std::fmod(f, 2.0) == 0 ? f : f + 1;
  return static_cast<int64_t>(r);
}

namespace {
int64_t clamp32(int64_t v) {
  return std::min<int64_t>(std::max<int64_t>(v, std::numeric_limits<int32_t>::min()),
                           std::numeric_limits<int32_t>::max());
}
}  // namespace

int64_t scrollMaximum(double picHeight, double innerHeight, double barHeight) {
  // Only the comparison is in single precision; the height used afterwards keeps its full value.
  const double base = static_cast<float>(picHeight) > innerHeight ? picHeight : innerHeight;
  return clamp32(roundHalfEven((base - barHeight) / 10.0));
}

int64_t moveScrollValue(bool firstLineTyped, double boxTop, double layoutLabelHeight, double twipsY,
                        int64_t maximum) {
  if (!firstLineTyped) return 0;
  const double v = (boxTop - 2 * layoutLabelHeight - 12 * twipsY) / 10.0;
  if (v > static_cast<double>(maximum)) return maximum;
  if (v < 0) return 0;
  return roundHalfEven(v);
}

int64_t acceptScrollValue(double boxTop, double twipsY, int64_t current, int64_t maximum) {
  const double v = (boxTop - 57 * twipsY) / 10.0;
  // With 15 twips per pixel, a box top of 600 gives a negative value and the sheet stays put; 3000
  // gives 214.5, rounded to 214.
  if (v < 0) return current;
  if (v < static_cast<double>(maximum)) return roundHalfEven(v);
  return maximum;
}

int64_t wheelStep(int64_t value, int64_t maximum, double twipsY, bool towardsUser) {
  const int64_t a = roundHalfEven(twipsY);
  // With 15 twips per pixel the step is 150 and the guard 180: at a maximum of 1000, value 820
  // moves to 970 while 821 stays.
  if (towardsUser) return value + 12 * a > maximum ? value : value + 10 * a;
  return value - 12 * a < 0 ? value : value - 10 * a;
}

}  // namespace vl::typing
