/*
 * Turns counters and stored reading positions into the texts and list lines of the dashboard. The
 * functions keep no state: results depend on the arguments alone. bookNames() supplies the names
 * that buildDashboardLists() pairs with positions and chapter counts, and bookOfLine() turns a row
 * of a number list back into a book number.
 */
#include "client/shell/dashboard_model.h"

#include <cmath>

#include "client/typing/typing_rules.h"

namespace vl::client {

// The codes match exactly, case included; any other code gives no texts, which the caller must
// handle.
std::optional<VersionTexts> versionTexts(const QString& v) {
  if (v == QLatin1String("HRV"))
    return VersionTexts{QStringLiteral("한글개역 성경통독 총 절수"), QStringLiteral("한글 개역 성경"),
                        QStringLiteral("23144"), QStringLiteral("7957")};
  if (v == QLatin1String("HEV"))
    return VersionTexts{QStringLiteral("개역개정 성경통독 총 절수"), QStringLiteral("개역 개정 성경"),
                        QStringLiteral("23145"), QStringLiteral("7957")};
  if (v == QLatin1String("HEB"))
    return VersionTexts{QStringLiteral("쉬운성경 성경통독 총 절수"), QStringLiteral("쉬운 성경"),
                        QStringLiteral("23145"), QStringLiteral("7959")};
  if (v == QLatin1String("NIV"))
    return VersionTexts{QStringLiteral("NIV 성경통독 총 절수"), QStringLiteral("NIV 성경"),
                        QStringLiteral("23145"), QStringLiteral("7957")};
  return std::nullopt;
}

QString totalsText(int32_t total, int32_t week, int16_t today) {
  return QStringLiteral("총 통독절수  ") + QString::number(total) + QStringLiteral("절") +
         QStringLiteral("\r\n\r\n") + QStringLiteral("금주 ") + QString::number(week) +
         QStringLiteral("절") + QStringLiteral("  오늘 ") + QString::number(today) + QStringLiteral("절");
}

QString greetingText(const QString& memberId) { return memberId + QStringLiteral("님~!"); }

// The result has kBooks entries whatever the input: value() fills missing names with empty
// strings, and the empty part after the Korean text's last ";" is left out.
QStringList bookNames(const QString& bibleVersion, const QString& namesKo, const QString& namesEn) {
  const QString& all = bibleVersion == QLatin1String("NIV") ? namesEn : namesKo;
  QStringList parts = all.split(QLatin1Char(';'));
  QStringList names;
  for (int i = 0; i < kBooks; ++i) names << parts.value(i);
  return names;
}

// list1 and list4 grow together, as do list2 and list3, so a row's book number stands at the same
// row of its partner. The row alone does not give the book, since finished books may be left out.
DashboardLists buildDashboardLists(const std::optional<QVariantList>& bookColumns,
                                   const QStringList& names, const BookMaxArray& bookMax,
                                   bool showDone) {
  DashboardLists out;
  if (!bookColumns) return out;
  const QString blanks = QStringLiteral("   ");
  QString pos;  // a Null column keeps the book before it; before book 1 this is "finished"
  for (int book = 1; book <= kBooks; ++book) {
    // A list that is too short gives an invalid value here, which is treated like a Null column.
    const QVariant value = bookColumns->value(book - 1);
    if (value.isValid() && !value.isNull()) pos = value.toString();
    const QString name = names.value(book - 1);
    const QString chapters = QString::number(bookMax[book - 1]);
    const QString number = QString::number(book);
    const vl::typing::StoredPos stored = vl::typing::parseStoredPos(pos);
    if (stored.kind == vl::typing::StoredPos::Finished) {
      out.label17 += name + blanks;
      if (showDone) {
        out.list1 << QStringLiteral("[완료/") + chapters + QStringLiteral("] ") + name;
        out.list4 << number;
      }
      continue;
    }
    // A position that is not "CCCVVV" has no chapter to count: its lines say so with "?", and the
    // book stays listed so a click opens it and the typing window reports the damaged position.
    const bool valid = stored.kind == vl::typing::StoredPos::Position;
    // The current chapter counts as still to do: in a book of 50 chapters at chapter 3, 50 - 3 + 1
    // gives "[48/50] ".
    const QString left = valid ? QString::number(bookMax[book - 1] - stored.jang + 1) : QStringLiteral("?");
    out.list1 << QStringLiteral("[") + left + QStringLiteral("/") + chapters + QStringLiteral("] ") + name;
    out.list4 << number;
    // Only books already begun get a row here, with chapter and verse as in "(3:16)".
    if (pos != QLatin1String(kPosNotStarted)) {
      out.list3 << number;
      out.list2 << name + QStringLiteral("(") +
                       (valid ? QString::number(stored.jang) + QStringLiteral(":") + QString::number(stored.jul)
                              : QStringLiteral("?")) +
                       QStringLiteral(")");
    }
  }
  return out;
}

// Returns 0, which is no book number, for a row outside the list or a text that is not a usable
// number.
int16_t bookOfLine(const QStringList& numbers, int index) {
  if (index < 0 || index >= numbers.size()) return 0;
  bool ok = false;
  const double v = numbers[index].trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(v)) return 0;
  const double f = std::floor(v);
  // Checked before the cast, because converting a floating value outside the int16_t range is
  // undefined. A fraction is rounded down first, so "7.9" gives 7.
  if (f < -32768 || f > 32767) return 0;
  return static_cast<int16_t>(f);
}

}  // namespace vl::client
