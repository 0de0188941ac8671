// The typing state without a window: accepting lines across verses, the marks, the typing slot and
// the end of the chapter.
#include <gtest/gtest.h>

#include "client/typing/typing_state.h"

using namespace vl::typing;

namespace {
// Two verses over four display lines: verse 1 on lines 0-1, verse 2 on lines 2-3.
TypingState fourLines() {
  TypingState s;
  s.List1 = {"a b c d", "e f g h"};
  s.B_Script = {"a b", "c d", "e f", "g h"};
  s.B_Script2 = {"1", "", "2", ""};
  s.B_Script3 = {100.7, 200.2, 300.9, 400.0};
  s.Last_Line = 3;
  s.Line_Done.assign(4, 0);
  s.Cur_Jul = 1;
  return s;
}
}  // namespace

TEST(TypingState, AcceptingLinesWalksTheLayoutAndStartsEachVerseAfresh) {
  TypingState s = fourLines();
  struct Step {
    const char* typed;
    bool verseBegins;  // on the line the acceptance moves to
    int verse;
    const char* typedJulBefore;  // the verse in progress once this line is marked
  };
  const Step steps[] = {
      {"a b", false, 0, " a b"},
      {"c d", true, 2, " a b c d"},
      {"e f", false, 0, " e f"},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.typed);
    ASSERT_FALSE(s.onLastLine());
    s.markTyped(QString::fromUtf8(st.typed));
    EXPECT_EQ(s.Typed_Jul, QString::fromUtf8(st.typedJulBefore));
    EXPECT_EQ(s.Line_Done[s.Cur_Line], -1);
    EXPECT_EQ(s.advanceLine(), st.verseBegins);
    if (st.verseBegins) {  // the window saves the verse, then moves on to the next
      EXPECT_EQ(s.verseOnLine(), st.verse);
      s.Cur_Jul = s.verseOnLine();
      s.Typed_Jul.clear();
    }
  }
  EXPECT_TRUE(s.onLastLine());
  EXPECT_EQ(s.firstUntypedLine(), 3);
  s.markTyped(QStringLiteral("g h"));
  EXPECT_EQ(s.firstUntypedLine(), -1);
  EXPECT_EQ(s.Typed_Jul, QStringLiteral(" e f g h"));
}

TEST(TypingState, MarksBeyondTheirListAndClearing) {
  TypingState s = fourLines();
  s.Line_Done = {-1, -1};  // fewer marks than lines: the missing ones count as not typed
  EXPECT_EQ(s.firstUntypedLine(), 2);
  s.Cur_Line = 3;
  s.markTyped(QStringLiteral("g h"));  // the list grows to the line typed
  ASSERT_EQ(s.Line_Done.size(), 4u);
  EXPECT_EQ(s.Line_Done[2], 0);
  EXPECT_EQ(s.firstUntypedLine(), 2);

  s.clearLineMarks();
  EXPECT_EQ(s.Cur_Line, 0);
  EXPECT_EQ(s.Line_Done, std::vector<int16_t>(4, 0));
  EXPECT_EQ(s.firstUntypedLine(), 0);
}

TEST(TypingState, SlotTopAndChapterEnd) {
  TypingState s = fourLines();
  struct Case {
    int line;
    double top;
  };
  for (const Case c : {Case{0, 100}, Case{2, 300}, Case{4, 55.5}}) {  // whole twips; past the list: fallback
    s.Cur_Line = c.line;
    EXPECT_EQ(s.slotTop(55.5), c.top) << c.line;
  }
  struct End {
    bool chapterMode;
    int verse;
    bool ends;
  };
  for (const End e : {End{true, 1, true}, End{false, 1, false}, End{false, 2, true}, End{false, 3, true}}) {
    s.Cur_Jul = e.verse;
    EXPECT_EQ(s.chapterEndsHere(e.chapterMode), e.ends) << e.chapterMode << " " << e.verse;
  }
}
