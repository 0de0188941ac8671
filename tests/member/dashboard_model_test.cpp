// The dashboard's lines from a progress row: lists, their hidden book numbers, finished books, names.
#include <gtest/gtest.h>

#include "client/shell/dashboard_model.h"
#include "server/books.h"

using namespace vl::client;

namespace {

// Korean names "창세기", "출애굽기", "레위기", then "권4" ... "권66", each followed by ";" as the
// start-up window keeps them; English names joined by ";".
QString koreanNames() {
  QString s = QStringLiteral("창세기;출애굽기;레위기;");
  // The made-up names carry the book number, so an expected line such as "권19" shows at once which
  // book it belongs to.
  for (int i = 4; i <= kBooks; ++i) s += QStringLiteral("권%1;").arg(i);
  return s;
}
QString englishNames() {
  QStringList l;
  // Books are numbered from 1 in the server's table, while the joined list, like the arrays below,
  // starts at 0.
  for (int i = 1; i <= kBooks; ++i) l << QString::fromLatin1(vl::server::bookInfo(i)->fileName);
  return l.join(QLatin1Char(';'));
}
BookMaxArray realChapters() {
  BookMaxArray a{};
  // Book n sits at index n - 1, so Genesis with its 50 chapters is a[0].
  for (int i = 1; i <= kBooks; ++i) a[i - 1] = static_cast<int16_t>(vl::server::bookInfo(i)->chapters);
  return a;
}
QVariantList newRow() {
  QVariantList v;
  // Three digits of chapter and three of verse: "001001" is 1:1, the place where a book not yet
  // begun stands.
  for (int i = 0; i < kBooks; ++i) v << QStringLiteral("001001");
  return v;
}
QStringList numbers(std::initializer_list<int> books) {
  QStringList l;
  // The hidden number lists hold text, so expected numbers are turned into text as well.
  for (int b : books) l << QString::number(b);
  return l;
}

}  // namespace

TEST(DashboardModel, NewRowListsEveryBookWithAllChaptersLeft) {
  const QStringList names = bookNames("HRV", koreanNames(), englishNames());
  // With no finished book in the row, the switch must make no difference.
  for (bool showDone : {true, false}) {
    const auto out = buildDashboardLists(newRow(), names, realChapters(), showDone);
    ASSERT_EQ(out.list1.size(), kBooks);
    ASSERT_EQ(out.list4.size(), kBooks);
    // Chapters left count the current one: at chapter 1 of 50 that is 50 - 1 + 1 = 50. Index 18 is
    // book 19, which has 150 chapters.
    EXPECT_EQ(out.list1[0], QStringLiteral("[50/50] 창세기"));
    EXPECT_EQ(out.list1[18], QStringLiteral("[150/150] 권19"));
    EXPECT_EQ(out.list1[65], QStringLiteral("[22/22] 권66"));
    EXPECT_EQ(out.list4[65], QStringLiteral("66"));
    // A book at 1:1 counts as not begun, so it appears neither among the books in progress nor
    // among the finished names.
    EXPECT_TRUE(out.list2.isEmpty());
    EXPECT_TRUE(out.list3.isEmpty());
    EXPECT_TRUE(out.label17.isEmpty());
  }
}

TEST(DashboardModel, RowsWithProgressAndFinishedBooks) {
  const QStringList names = bookNames("HEV", koreanNames(), englishNames());
  // Describes one row by the columns that differ from a new row. Comparing the first lines is
  // enough for the two long lists, as list1Size covers the rest.
  struct Case {
    const char* what;
    std::vector<std::pair<int, QVariant>> columns;  // book, value (others "001001")
    bool showDone;
    QStringList list1Head;  // the first lines of List1
    QStringList list4Head;
    QStringList list2, list3;
    QString label17;
    int list1Size;
  };
  const QVariant null;  // a Null column
  // Chapters left are total - chapter + 1: "003007" gives 50 - 3 + 1 = 48, "050012" gives 1. Both
  // "yes" and an empty text mean finished. A Null takes over the state of the book before it, so
  // with book 4 at "002001" the Nulls in 5 and 6 also stand at 2:1, leaving 33 of 34 and 23 of 24.
  // Book 1 has none before it, and its Null counts as finished. Finished names go to label17
  // whether or not their lines are shown.
  const std::vector<Case> cases = {
      {"book 1 at 3:7", {{1, "003007"}}, true,
       {"[48/50] 창세기", "[40/40] 출애굽기"}, numbers({1, 2}), {"창세기(3:7)"}, numbers({1}), "", 66},
      {"finished books listed while ticked", {{2, "yes"}, {3, ""}}, true,
       {"[50/50] 창세기", "[완료/40] 출애굽기", "[완료/27] 레위기", "[36/36] 권4"}, numbers({1, 2, 3, 4}), {}, {},
       "출애굽기   레위기   ", 66},
      {"finished books left out while clear", {{2, "yes"}, {3, ""}}, false,
       {"[50/50] 창세기", "[36/36] 권4", "[34/34] 권5"}, numbers({1, 4, 5}), {}, {}, "출애굽기   레위기   ", 64},
      {"Null book 1 counts as finished", {{1, null}}, false,
       {"[40/40] 출애굽기"}, numbers({2}), {}, {}, "창세기   ", 65},
      {"Null takes the book before it", {{4, "002001"}, {5, null}, {6, QVariant()}}, true,
       {"[50/50] 창세기", "[40/40] 출애굽기", "[27/27] 레위기", "[35/36] 권4", "[33/34] 권5", "[23/24] 권6"},
       numbers({1, 2, 3, 4, 5, 6}), {"권4(2:1)", "권5(2:1)", "권6(2:1)"}, numbers({4, 5, 6}), "", 66},
      {"a Null after a finished book is finished", {{2, "yes"}, {3, null}}, true,
       {"[50/50] 창세기", "[완료/40] 출애굽기", "[완료/27] 레위기"}, numbers({1, 2, 3}), {}, {},
       "출애굽기   레위기   ", 66},
      {"last chapter, verse 12", {{1, "050012"}}, true, {"[1/50] 창세기"}, numbers({1}), {"창세기(50:12)"},
       numbers({1}), "", 66},
      // A damaged position stays listed, marked as having no place, line for line with the numbers.
      {"a position that is no number is listed without a place", {{2, "abc"}}, true,
       {"[50/50] 창세기", "[?/40] 출애굽기", "[27/27] 레위기"}, numbers({1, 2, 3}), {"출애굽기(?)"}, numbers({2}), "", 66},
      {"chapter or verse 0 is no place", {{2, "000000"}, {3, "001000"}, {4, "000005"}}, false,
       {"[50/50] 창세기", "[?/40] 출애굽기", "[?/27] 레위기", "[?/36] 권4"}, numbers({1, 2, 3, 4}),
       {"출애굽기(?)", "레위기(?)", "권4(?)"}, numbers({2, 3, 4}), "", 66},
      {"\"YES\" is not finished text", {{2, "YES"}}, true, {"[50/50] 창세기", "[?/40] 출애굽기"}, numbers({1, 2}),
       {"출애굽기(?)"}, numbers({2}), "", 66},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVariantList row = newRow();
    // The cases name books from 1, the row's columns start at 0.
    for (const auto& [book, value] : c.columns) row[book - 1] = value;
    const auto out = buildDashboardLists(row, names, realChapters(), c.showDone);
    // Hidden finished books shorten the list: two of them leave 66 - 2 = 64 lines. This must hold
    // before the heads are compared.
    ASSERT_EQ(out.list1.size(), c.list1Size);
    // A line's book is looked up at the same index in list4, so the two lists must stay equally
    // long.
    ASSERT_EQ(out.list4.size(), out.list1.size());
    EXPECT_EQ(out.list1.mid(0, c.list1Head.size()), c.list1Head);
    EXPECT_EQ(out.list4.mid(0, c.list4Head.size()), c.list4Head);
    EXPECT_EQ(out.list2, c.list2);
    EXPECT_EQ(out.list3, c.list3);
    EXPECT_EQ(out.label17, c.label17);
  }
}

TEST(DashboardModel, NoRowLeavesEverythingEmpty) {
  // No row at all differs from a new row: it yields no lines, where a new row yields 66.
  const auto out = buildDashboardLists(std::nullopt, bookNames("HRV", koreanNames(), englishNames()),
                                       realChapters(), true);
  EXPECT_TRUE(out.list1.isEmpty() && out.list2.isEmpty() && out.list3.isEmpty() && out.list4.isEmpty());
  EXPECT_TRUE(out.label17.isEmpty());
}

TEST(DashboardModel, NamesFollowTheVersion) {
  // An unknown code such as "xyz" falls back to the Korean names; of the codes tried here, NIV
  // alone takes the English ones.
  for (const char* v : {"HRV", "HEV", "HEB", "NIV", "xyz"}) {
    SCOPED_TRACE(v);
    const QStringList names = bookNames(v, koreanNames(), englishNames());
    // The Korean text ends in ";", so splitting it plainly would give a 67th, empty part. The
    // result must still have one name per book.
    ASSERT_EQ(names.size(), kBooks);
    const bool english = QLatin1String(v) == QLatin1String("NIV");
    EXPECT_EQ(names[0], english ? QStringLiteral("Genesis") : QStringLiteral("창세기"));
    EXPECT_EQ(names[65], english ? QStringLiteral("Revelation") : QStringLiteral("권66"));
  }
  QVariantList row = newRow();
  // Book 1 at 3:7, to show that the chosen names reach both the line and the progress text.
  row[0] = QStringLiteral("003007");
  const auto out = buildDashboardLists(row, bookNames("NIV", koreanNames(), englishNames()), realChapters(), true);
  EXPECT_EQ(out.list1[0], QStringLiteral("[48/50] Genesis"));
  EXPECT_EQ(out.list2, QStringList{QStringLiteral("Genesis(3:7)")});
  // Fewer names than books: the missing names are empty, the lines are still there.
  EXPECT_EQ(bookNames("HRV", QStringLiteral("창세기;"), {}).value(1), QString());
}

TEST(DashboardModel, TotalsAndVersionTexts) {
  EXPECT_EQ(totalsText(1234, 56, 7), QStringLiteral("총 통독절수  1234절\r\n\r\n금주 56절  오늘 7절"));
  // Zero totals are written out as 0 and not left blank.
  EXPECT_EQ(totalsText(0, 0, 0), QStringLiteral("총 통독절수  0절\r\n\r\n금주 0절  오늘 0절"));
  EXPECT_EQ(greetingText(QStringLiteral("demo")), QStringLiteral("demo님~!"));
  struct V { const char* code; const char* label4; const char* label16; const char* label13; const char* label14; };
  const V table[] = {
      {"HRV", "한글개역 성경통독 총 절수", "한글 개역 성경", "23144", "7957"},
      {"HEV", "개역개정 성경통독 총 절수", "개역 개정 성경", "23145", "7957"},
      {"HEB", "쉬운성경 성경통독 총 절수", "쉬운 성경", "23145", "7959"},
      {"NIV", "NIV 성경통독 총 절수", "NIV 성경", "23145", "7957"},
  };
  for (const V& v : table) {
    const auto t = versionTexts(QString::fromLatin1(v.code));
    // Stops here when there is no text, since the lines below dereference the result.
    ASSERT_TRUE(t) << v.code;
    EXPECT_EQ(t->label4, QString::fromUtf8(v.label4));
    EXPECT_EQ(t->label16, QString::fromUtf8(v.label16));
    EXPECT_EQ(t->label13, QString::fromUtf8(v.label13));
    EXPECT_EQ(t->label14, QString::fromUtf8(v.label14));
  }
  // Codes must match exactly, case included: "hrv" in small letters has no texts, though "HRV"
  // has.
  for (const char* other : {"hrv", "", "KJV"}) EXPECT_FALSE(versionTexts(QString::fromLatin1(other))) << other;
}

TEST(DashboardModel, BookOfLine) {
  // Entries are read as numbers and cut to whole ones, so "7.9" gives 7. Text that is no number
  // and an index outside the list, such as 5 or -1, both give 0, which is no book.
  const QStringList list4 = {"1", "4", "66", "7.9", "x"};
  EXPECT_EQ(bookOfLine(list4, 0), 1);
  EXPECT_EQ(bookOfLine(list4, 2), 66);
  EXPECT_EQ(bookOfLine(list4, 3), 7);
  EXPECT_EQ(bookOfLine(list4, 4), 0);
  EXPECT_EQ(bookOfLine(list4, 5), 0);
  EXPECT_EQ(bookOfLine(list4, -1), 0);
}
