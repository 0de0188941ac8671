// Line breaking with a width function of known character widths.
#include <gtest/gtest.h>

#include "client/typing/line_breaking.h"

using namespace vl::typing;

namespace {

// Every character 10 px wide, a blank spacePx wide; returns twips.
WidthFn fixedWidth(double twipsX, double spacePx = 5) {
  return [=](const QString& s) {
    double px = 0;
    for (QChar c : s) px += c == QLatin1Char(' ') ? spacePx : 10;
    return px * twipsX;
  };
}

LayoutInput input(QStringList verses, const QString& mode, int curJul = 1, double twips = 15) {
  LayoutInput in;
  in.list1 = std::move(verses);
  in.typeMode = mode;
  in.curJul = curJul;
  in.twipsX = twips;
  in.modelWidth = fixedWidth(twips);
  in.transWidth = fixedWidth(twips);
  return in;
}

QString word(int n, int c = 'x') { return QString(n, QLatin1Char(static_cast<char>(c))); }

}  // namespace

// A 70-character word, then a 5-character one: the trial "A" + two blanks + "B" is 700 + 2 blanks + 50 px.
// With 5-px blanks that is exactly 760 px and breaks (one blank would not have reached it); with
// 4.5-px blanks it is 759 px and the word stays.
TEST(LineBreaking, ExactWidthBreaksAndTrialHoldsTwoBlanks) {
  struct Case { double twips; double spacePx; int lines; };
  for (const Case c : {Case{15, 5, 2}, Case{12, 5, 2}, Case{15, 4.5, 1}, Case{12, 4.5, 1}}) {
    SCOPED_TRACE(testing::Message() << "twips " << c.twips << " space " << c.spacePx);
    LayoutInput in = input({word(70) + " " + word(5, 'y')}, "jang", 1, c.twips);
    in.modelWidth = fixedWidth(c.twips, c.spacePx);
    std::vector<int16_t> done;
    const LayoutResult r = breakLines(in, done);
    ASSERT_FALSE(r.fatal);
    ASSERT_EQ(r.bScript.size(), c.lines);
    EXPECT_EQ(r.lastLine, c.lines - 1);
    if (c.lines == 2) {
      EXPECT_EQ(r.bScript, QStringList({word(70) + " ", word(5, 'y') + " "}));
      EXPECT_EQ(r.bScript2, QStringList({"1", "", "2"}));
    }
  }
}

TEST(LineBreaking, BlanksBecomeEmptyWords) {
  std::vector<int16_t> done;
  // Verse mode: the double blank adds one blank, the verse's final blank another at the end.
  LayoutResult r = breakLines(input({"ab  cd"}, "jul"), done);
  EXPECT_EQ(r.bScript, QStringList({"ab  cd  "}));
  EXPECT_EQ(r.layoutTxt, "ab  cd ");
  // Chapter mode: verses chained by the separator; every line ends with one blank.
  done.clear();
  r = breakLines(input({"ab cd", "ef"}, "jang"), done);
  EXPECT_EQ(r.layoutTxt, "ab cd # ef # ");
  EXPECT_EQ(r.bScript, QStringList({"ab cd ", "ef "}));
  EXPECT_EQ(r.bScript2, QStringList({"1", "2", "3"}));
  EXPECT_EQ(r.lastLine, 1);
}

TEST(LineBreaking, EmptyVerseInsideAChapterShiftsLaterNumbers) {
  std::vector<int16_t> done;
  const LayoutResult r = breakLines(input({"aa", "", "cc"}, "jang"), done);
  EXPECT_EQ(r.bScript, QStringList({"aa ", "cc "}));
  EXPECT_EQ(r.bScript2, QStringList({"1", "2", "3"}));
  EXPECT_EQ(r.lastLine, 1);
}

TEST(LineBreaking, ChapterModeMarksVersesBeforeTheCurrentOne) {
  QStringList verses;
  for (int v = 1; v <= 6; ++v) verses << word(50, 'a' + v) + " " + word(50, 'a' + v);  // two lines each
  for (int cur : {1, 5}) {
    SCOPED_TRACE(cur);
    std::vector<int16_t> done;
    const LayoutResult r = breakLines(input(verses, "jang", cur), done);
    ASSERT_EQ(r.lastLine, 11);
    ASSERT_GE(done.size(), 12u);
    for (int line = 0; line <= 11; ++line) {
      const int verse = line / 2 + 1;
      EXPECT_EQ(done[line], verse < cur ? -1 : 0) << "line " << line;
      EXPECT_EQ(r.bScript2[line], line % 2 == 0 ? QString::number(verse) : QString());
    }
  }
  // Verse mode never marks.
  std::vector<int16_t> done;
  breakLines(input(verses, "jul", 5), done);
  for (int16_t m : done) EXPECT_EQ(m, 0);
}

TEST(LineBreaking, WordWiderThanTheLineAtALineStartKeepsTheListsInStep) {
  for (const QString mode : {"jang", "jul"}) {
    SCOPED_TRACE(mode.toStdString());
    std::vector<int16_t> done;
    const LayoutResult r = breakLines(input({word(80) + " bb", "cc"}, mode, 1), done);
    EXPECT_EQ(r.bScript2.size(), r.bScript.size() + 1);
    EXPECT_EQ(r.bScript.value(0), word(80) + " ");
    EXPECT_EQ(r.bScript.value(1).trimmed(), "bb");
    EXPECT_EQ(r.bScript2.value(0), "1");
    EXPECT_EQ(r.bScript2.value(1), "");
    EXPECT_EQ(r.lastLine, r.bScript.size() - 1);
  }
}

TEST(LineBreaking, FatalTextAndOddModes) {
  std::vector<int16_t> done;
  EXPECT_TRUE(breakLines(input({"ab"}, "jul"), done).fatal);
  EXPECT_TRUE(breakLines(input({}, "jang"), done).fatal);
  EXPECT_TRUE(breakLines(input({"abc"}, "jul", 2), done).fatal);  // no such verse
  EXPECT_FALSE(breakLines(input({"ab"}, "jang"), done).fatal);    // "ab #" after trimming
  EXPECT_FALSE(breakLines(input({"abc"}, "jul"), done).fatal);
  // Neither mode (another case, a blank, junk): laid out as the default chapter mode, every line kept.
  const LayoutResult chapter = breakLines(input({"abc def", "ghi"}, "jang", 1), done);
  for (const char* odd : {"JUL", "Jang", "", "other"}) {
    SCOPED_TRACE(odd);
    const LayoutResult r = breakLines(input({"abc def", "ghi"}, odd, 1), done);
    EXPECT_EQ(r.layoutTxt, "abc def # ghi # ");
    EXPECT_EQ(r.bScript, QStringList({"abc def ", "ghi "}));
    EXPECT_EQ(r.bScript, chapter.bScript);
    EXPECT_EQ(r.lastLine, 1);
  }
}

TEST(LineBreaking, NivCountsTranslationLinesOfTheVerseThatBeginsNext) {
  // Translations of 2, 1 and 3 lines at 760 px: 1 + 3 + 1 (verse 1 is never counted; one after the last).
  LayoutInput in = input({"one", "two", "three"}, "jang");
  in.niv = true;
  const QString half = word(40);  // 400 px: two of them with blanks pass 760 px
  in.list2 = {half + " " + half, half, half + " " + half + " " + half};  // one half a line
  std::vector<int16_t> done;
  const LayoutResult r = breakLines(in, done);
  EXPECT_EQ(r.transLines, 5);
  // NIV lines are 560 px wide.
  in.list1 = {word(30) + " " + word(30)};
  EXPECT_EQ(breakLines(in, done).bScript.size(), 2);
  in.typeMode = "jul";
  EXPECT_EQ(breakLines(in, done).transLines, 0);
}

TEST(LineBreaking, TranslationWrapMeasuresEveryWordTheLastToo) {
  const WidthFn w = fixedWidth(15);
  struct Case { QString text; QStringList lines; };
  const Case cases[] = {
      {"", {""}},
      {"one", {"one"}},
      {"aa bb", {"aa bb"}},
      // The trial holds a leading blank: " " + 40 + " " + 37 characters is 780 px and breaks.
      {word(40) + " " + word(37), {word(40), word(37)}},
      {word(40) + " " + word(34), {word(40) + " " + word(34)}},  // 750 px: stays
      {"aa " + word(90), {"aa", word(90)}},
      {word(90), {word(90)}},  // one word wider than the line keeps it
      {word(40) + " " + word(40) + " z", {word(40), word(40) + " z"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(wrapTranslation(c.text, 760, 15, w), c.lines);
  }
}

TEST(LineBreaking, MoreThanFiveHundredLinesAreMarked) {
  QStringList verses;
  for (int v = 1; v <= 700; ++v) verses << "verse" + QString::number(v);
  std::vector<int16_t> done;
  const LayoutResult r = breakLines(input(verses, "jang", 650), done);
  ASSERT_EQ(r.lastLine, 699);
  ASSERT_GE(done.size(), 700u);
  EXPECT_EQ(done[648], -1);
  EXPECT_EQ(done[649], 0);
  EXPECT_EQ(r.bScript2[699], "700");
  EXPECT_EQ(r.bScript2[700], "701");
}
