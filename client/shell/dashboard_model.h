// The dashboard's texts and book lists, computed from the progress row without touching a control.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <array>
#include <cstdint>
#include <optional>

namespace vl::client {

constexpr int kBooks = 66;

// Chapters per book, index = book number - 1 (the window's m_BookMax; 67 entries).
using BookMaxArray = std::array<int16_t, 67>;

// A book column's Pos_Code that means "not started"; the keys themselves are read by
// vl::typing::parseStoredPos.
inline constexpr const char* kPosNotStarted = "001001";

// ---- Texts by Bible version.

struct VersionTexts {
  QString label4;   // title line
  QString label16;  // the version's name
  QString label13;  // verses of the Old Testament
  QString label14;  // verses of the New Testament
};
// The texts of HRV, HEV, HEB and NIV; nullopt for any other code (the labels keep their texts).
std::optional<VersionTexts> versionTexts(const QString& bibleVersion);

// Label9: the member's totals, three lines joined by CR LF.
QString totalsText(int32_t total, int32_t week, int16_t today);

// Label8: the greeting.
QString greetingText(const QString& memberId);

// ---- The book lists.

// The 66 book names for the version: the English list for "NIV", the Korean one otherwise; both
// are split at ";" (book i is entry i - 1; a missing entry is the empty text).
QStringList bookNames(const QString& bibleVersion, const QString& namesKo, const QString& namesEn);

struct DashboardLists {
  QStringList list1;  // books to type
  QStringList list4;  // the book number of each List1 line
  QStringList list2;  // books in progress
  QStringList list3;  // the book number of each List2 line
  QString label17;    // the finished books' names, each followed by three blanks
};

// bookColumns: the values of b1..b66 of the progress row as read (a null or invalid QVariant for a
// Null or missing column); nullopt when there is no row (all lists empty).
// A Null column takes the text of the book before it; book 1 then counts as finished.
DashboardLists buildDashboardLists(const std::optional<QVariantList>& bookColumns,
                                   const QStringList& names, const BookMaxArray& bookMax,
                                   bool showDone);

// The book number that a line of List1 (List2) opens: the entry of List4 (List3) at that index,
// rounded down; 0 when there is no such entry or it is not a number.
int16_t bookOfLine(const QStringList& numbers, int index);

}  // namespace vl::client
