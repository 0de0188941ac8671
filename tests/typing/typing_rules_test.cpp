// The line check and word repair, titles, keys, counters and scroll arithmetic.
#include <gtest/gtest.h>

#include "client/typing/typing_rules.h"

using namespace vl::typing;

// Runs tables of inputs through the pure rule functions behind the typing window, with no window
// and no database. The first test drives the check of a typed line against its model, where the
// key that ended the line decides how a repair treats it. The others cover title texts, the
// fixed-width position keys, the verse counters and the scroll arithmetic. The functions get
// everything as arguments, so no test needs another to run first.
TEST(LineCheck, AcceptanceAndWordRepair) {
  struct Case {
    const char* typed;
    TypedKey key;
    CheckResult::Kind kind;
    const char* text;  // repaired text
    bool swallow;
  };
  // The model ends in a blank, as laid-out lines do, yet "a b c d" without one is accepted.
  const QString model = "a b c d ";
  // When a repair keeps some words, Space goes through and parts the last kept word from the next.
  // When nothing is kept, Space is swallowed, or it would leave a leading blank. In "a x c" the c
  // goes too, although it matches the model's third word.
  const Case cases[] = {
      {"a b c d", TypedKey::Enter, CheckResult::Accepted, "", false},
      {"  a b c d  ", TypedKey::Space, CheckResult::Accepted, "", false},  // extra blanks around
      {"a b", TypedKey::Space, CheckResult::CorrectBeginning, "", false},
      {"", TypedKey::Space, CheckResult::CorrectBeginning, "", false},     // a leading blank enters
      {" ", TypedKey::Space, CheckResult::Repaired, "", true},             // ... and the next Space empties
      {"a x c", TypedKey::Space, CheckResult::Repaired, "a", false},
      {"x", TypedKey::Space, CheckResult::Repaired, "", true},
      {"x", TypedKey::Enter, CheckResult::Repaired, "", false},            // Enter is never swallowed
      {"a b c d e", TypedKey::Space, CheckResult::Repaired, "a b c d", false},  // cut to the model line
      {"a  b c d", TypedKey::Space, CheckResult::Repaired, "a", false},   // a double blank drops the rest
      {"a c d", TypedKey::Space, CheckResult::Repaired, "a", false},      // a dropped word shifts the rest
      {"A b c d", TypedKey::Enter, CheckResult::Repaired, "b c", false},  // case-sensitive, by position
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const CheckResult r = checkLine(c.typed, model, c.key);
    EXPECT_EQ(r.kind, c.kind);
    // The text and swallow columns count only for repaired rows; in the other rows they are
    // fillers and are not compared.
    if (c.kind == CheckResult::Repaired) {
      EXPECT_EQ(r.repairedText, c.text);
      EXPECT_EQ(r.swallowKey, c.swallow);
    }
  }
  // Korean words compare character for character.
  EXPECT_EQ(checkLine("태초에 하나님이 천지를", "태초에 하나님이 천지를 창조하시니라 ", TypedKey::Space).kind,
            CheckResult::CorrectBeginning);
  // The second word differs in its last syllable alone, which is enough to drop it and the
  // matching word after it.
  EXPECT_EQ(checkLine("태초에 하나님아 천지를", "태초에 하나님이 천지를 창조하시니라 ", TypedKey::Space).repairedText,
            "태초에");
}

TEST(Titles, KoreanPsalmsAndEnglishForms) {
  struct Case {
    bool niv;
    const char* ko;
    const char* en;
    int jang, jul, maxJang, maxJul;
    const char* start;
    const char* verse;
    const char* chapter;
    const char* verseCount;
  };
  // Psalms are counted with 편 instead of 장 in the Korean forms. In English the chapter's opening
  // title has a blank after the book name and the verse title has none, so the two functions can't
  // share one format.
  const Case cases[] = {
      {false, "창세기", "Genesis", 1, 1, 50, 31, "창세기 1장 1절", "창세기 1장 1절", "현재 1장/전체 50장",
       "현재 1절/전체 31절"},
      {false, "시편", "Psalms", 72, 19, 150, 19, "시편 72편 19절", "시편 72편 19절", "현재 72편/전체 150편",
       "현재 19절/전체 19절"},
      {true, "룻기", "Ruth", 1, 2, 4, 22, "Ruth 1:2", "Ruth1:2", "Chapter [1/4]", "Verse [2/22]"},
      {true, "시편", "Psalms", 23, 1, 150, 6, "Psalms 23:1", "Psalms23:1", "Chapter [23/150]", "Verse [1/6]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    const TitleInput t{c.niv, c.ko, c.en, c.jang, c.jul, c.maxJang, c.maxJul};
    EXPECT_EQ(chapterStartTitle(t), c.start);
    EXPECT_EQ(verseTitle(t), c.verse);
    EXPECT_EQ(chapterLine(t), c.chapter);
    EXPECT_EQ(verseLine(t), c.verseCount);
  }
}

TEST(Keys, PositionsAndChapterKeys) {
  // Chapter and verse take three digits each, padded with zeros. A chapter key has two digits for
  // the book and three for the chapter, so 19 and "072015" give "19072" and the verse is dropped.
  EXPECT_EQ(posCode(1, 1), "001001");
  EXPECT_EQ(posCode(23, 5), "023005");
  EXPECT_EQ(posCode(119, 176), "119176");
  EXPECT_EQ(posCode(4 + 1, 1), "005001");  // the next chapter's first verse
  EXPECT_EQ(jangKey(1, 1), "01001");
  EXPECT_EQ(jangKey(19, 72), "19072");
  EXPECT_EQ(jangKey(66, 22), "66022");
  EXPECT_EQ(jangKeyFromPos(19, "072015"), "19072");
  EXPECT_EQ(jangKeyFromPos(8, "004001"), "08004");

  struct Case { const char* stored; StoredPos::Kind kind; int jang, jul; };
  // Only the exact lower-case "yes" or an empty text means finished. A position needs six digits
  // and no zero chapter, and the row with a leading blank guards against number parsing that skips
  // blanks.
  const Case cases[] = {
      {"yes", StoredPos::Finished, 0, 0},    {"", StoredPos::Finished, 0, 0},
      {"001001", StoredPos::Position, 1, 1}, {"023105", StoredPos::Position, 23, 105},
      {"YES", StoredPos::Invalid, 0, 0},     {"12345", StoredPos::Invalid, 0, 0},
      {"0a1001", StoredPos::Invalid, 0, 0},  {"000000", StoredPos::Invalid, 0, 0},
      {" 01001", StoredPos::Invalid, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    const StoredPos p = parseStoredPos(c.stored);
    EXPECT_EQ(p.kind, c.kind);
    if (c.kind == StoredPos::Position) {
      EXPECT_EQ(p.jang, c.jang);
      EXPECT_EQ(p.jul, c.jul);
    }
  }
}

TEST(Counters, WeekOfYearStartsOnSunday) {
  struct Case { QDate d; int week; };
  // Week 1 holds January 1, however short it is. 2022 began on a Saturday, so January 2 is already
  // in week 2. 2000 also began on a Saturday and was a leap year: (365 days before December 31 + 6
  // weekday offset) / 7 + 1 = 54.
  const Case cases[] = {
      {{2023, 1, 1}, 1},  {{2023, 1, 7}, 1},   {{2023, 1, 8}, 2},    {{2022, 1, 1}, 1},
      {{2022, 1, 2}, 2},  {{2022, 12, 31}, 53}, {{2000, 12, 31}, 54}, {{2024, 3, 2}, 9},
      {{2024, 3, 3}, 10},
  };
  for (const Case& c : cases) EXPECT_EQ(weekOfYear(c.d), c.week) << c.d.toString().toStdString();
}

TEST(Counters, WeekRuleThenDayRulePerVerse) {
  struct Case {
    const char* name;
    Counters before;
    const char* server;
    int32_t week;
    int16_t today;
    int16_t weekDate;
    const char* lastDate;
  };
  const QString sat = "2024-03-02 오후 11:00:00";
  // The week count restarts at 1 when the week number or the year differs, and the day count when
  // the date does. A verse on the same day leaves lastDate at its earlier time. March 6, 2023 and
  // March 4, 2024 both fall in week 10, so only the year tells them apart. With an empty last date
  // or an unreadable server time the week count runs on and the day count restarts.
  const Case cases[] = {
      {"same day", {10, 5, 3, 9, sat}, "2024-03-02 오후 11:30:00", 6, 4, 9, "2024-03-02 오후 11:00:00"},
      {"next day same week", {10, 5, 3, 9, "2024-03-01 오전 9:00:00"}, "2024-03-02 오전 8:00:00", 6, 1, 9,
       "2024-03-02 오전 8:00:00"},
      {"sunday after saturday", {10, 5, 3, 9, sat}, "2024-03-03 오전 0:10:00", 1, 1, 10, "2024-03-03 오전 0:10:00"},
      {"new year", {10, 5, 3, 53, "2023-12-30 오후 1:00:00"}, "2024-01-01 오전 9:00:00", 1, 1, 1,
       "2024-01-01 오전 9:00:00"},
      {"same week number, year before", {10, 5, 3, 10, "2023-03-06 오전 9:00:00"}, "2024-03-04 오전 9:00:00", 1, 1, 10,
       "2024-03-04 오전 9:00:00"},
      {"stored week number stale", {10, 5, 3, 8, sat}, "2024-03-02 오후 11:30:00", 1, 4, 9, "2024-03-02 오후 11:00:00"},
      {"no last date", {10, 5, 3, 9, ""}, "2024-03-02 오후 1:00:00", 6, 1, 9, "2024-03-02 오후 1:00:00"},
      {"server time unreadable", {10, 5, 3, 9, sat}, "garbage", 6, 1, 9, "garbage"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // countVerse changes its argument in place, so each row works on a copy.
    Counters k = c.before;
    countVerse(k, c.server);
    EXPECT_EQ(k.total, 11);
    EXPECT_EQ(k.week, c.week);
    EXPECT_EQ(k.today, c.today);
    EXPECT_EQ(k.weekDate, c.weekDate);
    EXPECT_EQ(k.lastDate, c.lastDate);
  }
}

TEST(Scroll, RoundingMaximaAndSteps) {
  EXPECT_EQ(roundHalfEven(2.5), 2);
  EXPECT_EQ(roundHalfEven(3.5), 4);
  EXPECT_EQ(roundHalfEven(-0.5), 0);
  EXPECT_EQ(roundHalfEven(7.4999), 7);

  // The result is (larger of the first two arguments - third) / 10: here (10000 - 7000) / 10 =
  // 300, and in the next line (8000 - 7000) / 10 = 100.
  EXPECT_EQ(scrollMaximum(10000, 8000, 7000), 300);
  EXPECT_EQ(scrollMaximum(5000, 8000, 7000), 100);       // fits: the inner height
  EXPECT_EQ(scrollMaximum(1000005, 8000, 5), 100000);    // far past 32767
  EXPECT_EQ(scrollMaximum(7025, 1, 0), 702);             // 702.5 to the even neighbour

  // Move_Scroll with h = 300 twips at 15 twips per pixel: v = (top - 600 - 180) / 10.
  EXPECT_EQ(moveScrollValue(false, 90000, 300, 15, 500), 0);
  EXPECT_EQ(moveScrollValue(true, 5780, 300, 15, 1000), 500);
  // (90000 - 780) / 10 = 8922 is cut to the maximum, and the negative result of the next line is
  // raised to 0.
  EXPECT_EQ(moveScrollValue(true, 90000, 300, 15, 1000), 1000);
  EXPECT_EQ(moveScrollValue(true, 100, 300, 15, 1000), 0);

  // After an accepted line: v = (top - 57 px) / 10; negative leaves the value.
  EXPECT_EQ(acceptScrollValue(855 + 5000, 15, 7, 10000), 500);
  EXPECT_EQ(acceptScrollValue(855 + 5000, 15, 7, 400), 400);
  EXPECT_EQ(acceptScrollValue(500, 15, 7, 10000), 7);
  EXPECT_EQ(acceptScrollValue(684 + 4000, 12, 7, 10000), 400);

  struct Wheel { int64_t value, max; double twips; bool towards; int64_t result; };
  // A step is 10 times the twips per pixel, but it is taken only with 12 times that much room
  // left. At 15 that is a step of 150 with 180 of room: 820 + 180 = 1000 still moves, 821 doesn't,
  // and going back 180 moves while 179 stays.
  const Wheel wheels[] = {
      {0, 1000, 15, true, 150},    {150, 1000, 15, false, 150},    {821, 1000, 15, true, 821},
      {820, 1000, 15, true, 970},
      {819, 1000, 15, true, 969},  {179, 1000, 15, false, 179},  {180, 1000, 15, false, 30},
      {0, 1000, 12, true, 120},    {1000, 1000, 15, true, 1000}, {0, 1000, 15, false, 0},
      {2000000000, 2100000000, 15, true, 2000000150},
  };
  for (const Wheel& w : wheels) {
    EXPECT_EQ(wheelStep(w.value, w.max, w.twips, w.towards), w.result) << w.value << " " << w.towards;
  }
}
