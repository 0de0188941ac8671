// The dashboard in the window: the book lines, the finished books, the Bible buttons, the lists'
// Click and the return from the typing window.
#include "client/shell/display_settings.h"
#include "mainwin_fixture.h"
#include "server/books.h"

using namespace vl::client;
using namespace vl::forms;
using mwtest::MainWinTest;
using mwtest::u;

namespace {

// Cutting at 66 drops whatever the split yields past the last book, so entry b - 1 is the name of
// book b.
QStringList koreanNames() { return u(kBookNamesKo).split(u(";")).mid(0, 66); }
QStringList englishNames() { return u(kBookNamesEn).split(u(";")); }
// The result of bookInfo is dereferenced unchecked, so the number must be one it knows; the caller
// here passes 1 to 66.
int chapters(int book) { return vl::server::bookInfo(book)->chapters; }

class DashboardTest : public MainWinTest {
 protected:
  // The member's hrv row with some books set, then a fresh login.
  void loginWithBooks(const std::vector<std::pair<int, const char*>>& books, bool showDone = true) {
    // The login has to come before the loop, because an UPDATE changes nothing while member 1001
    // has no row in hrv_taza.
    open();
    loginDemo();
    for (const auto& [book, pos] : books) {
      // The column name goes in through arg, as a placeholder can't stand for a column; only the
      // position is bound. Book 4 gives "SET b4 = ?".
      onMember(u("UPDATE hrv_taza SET b%1 = ? WHERE idx = 1001").arg(book), {u(pos)});
    }
    w().CCB.setValue(showDone ? 1 : 0);  // its Click refills the dashboard
    // Command1 chooses the kind hrv, the table the loop has just written, so the dashboard now
    // shows these positions.
    w().Command1.raiseClick();
  }
};

// On an untouched row the count left equals the count in all, so book 1 reads "[50/50] 창세기". List4
// runs beside List1 and holds the book number of each line.
TEST_F(DashboardTest, ANewRowListsEveryBookWithItsChaptersOnBothSides) {
  open();
  loginDemo();
  const QStringList names = koreanNames();
  const QStringList l1 = items(w().List1), l4 = items(w().List4);
  ASSERT_EQ(l1.size(), 66);
  for (int b = 1; b <= 66; ++b) {
    EXPECT_EQ(l1[b - 1], u("[%1/%1] ").arg(chapters(b)) + names[b - 1]);
    EXPECT_EQ(l4[b - 1], QString::number(b));
  }
  EXPECT_EQ(w().List2.ListCount(), 0);
  EXPECT_EQ(w().List3.ListCount(), 0);
  EXPECT_TRUE(w().Label17.Caption().isEmpty());
  EXPECT_EQ(w().Label16.Caption(), u("한글 개역 성경"));
  EXPECT_EQ(w().Label13.Caption(), u("23144"));
  // m_BookMax counts from 0, so book b sits at b - 1: 50 chapters for the first book and 22 for
  // the last.
  EXPECT_EQ(w().m_BookMax[0], 50);
  EXPECT_EQ(w().m_BookMax[65], 22);
}

// A position is six digits, three for the chapter and three for the verse: "003007" is 3:7. The
// chapter under way still counts as left, so 50 - 3 + 1 gives 48. List3 holds the book number for
// the line of the same index in List2.
TEST_F(DashboardTest, ABookAtChapterThreeVerseSevenOfFifty) {
  loginWithBooks({{1, "003007"}});
  EXPECT_EQ(w().List1.List(0), u("[48/50] 창세기"));
  EXPECT_EQ(items(w().List2), QStringList{u("창세기(3:7)")});
  EXPECT_EQ(items(w().List3), QStringList{u("1")});
}

// Books 2 and 3 both show as finished, and Label17 names them whether or not the box is ticked.
// The box only decides whether List1 and List4 carry them too.
TEST_F(DashboardTest, FinishedBooksAreListedOnlyWhileTheBoxIsTicked) {
  for (const bool ticked : {true, false}) {
    loginWithBooks({{2, "yes"}, {3, ""}, {4, "010002"}}, ticked);
    EXPECT_EQ(w().Label17.Caption(), u("출애굽기   레위기   "));
    const QStringList l1 = items(w().List1), l4 = items(w().List4);
    if (ticked) {
      ASSERT_EQ(l1.size(), 66);
      EXPECT_EQ(l1[1], u("[완료/40] 출애굽기"));
      EXPECT_EQ(l1[2], u("[완료/27] 레위기"));
      EXPECT_EQ(l4[1], u("2"));
    } else {
      // Two finished books leave 66 - 2 = 64 lines, so book 4 moves up to index 1. At 10:2 of 36
      // chapters it has 36 - 10 + 1 = 27 left. List4 moves with it, which is how a line still
      // finds its book.
      ASSERT_EQ(l1.size(), 64);
      EXPECT_EQ(l1[1], u("[27/36] 민수기"));
      EXPECT_EQ(l4[1], u("4"));
    }
    EXPECT_EQ(items(w().List2), QStringList{u("민수기(10:2)")});
    // The box is the member's setting.
    EXPECT_EQ(M().G_ShowDone, ticked ? 1 : 0);
    // Only the first of the three fields in bigo follows the box; the other two keep their 1.
    EXPECT_EQ(onMain(u("SELECT bigo FROM NUV.nuv2013.dbo.Chookie_info WHERE num = 1001"))[0][0].toString(),
              ticked ? u("1;1;1") : u("0;1;1"));
  }
}

TEST_F(DashboardTest, EachBibleButtonSetsItsTextsNamesAndKind) {
  struct Case {
    // A plain function pointer is enough because the lambdas capture nothing; each picks its
    // button from the window it is given.
    Image* (*button)(C_FrmMain&);
    const char* kindStored;
    const char* version;
    const char* subText;
    const char* kind;
    const char* label4;
    const char* label16;
    const char* label13;
    const char* label14;
    bool english;
  };
  open();
  loginDemo();
  // The order of the rows matters. NIV expects the subtext "heb" because the row before it chose
  // heb; placed after HEV it would have to expect "hev".
  const Case cases[] = {
      {[](C_FrmMain& f) { return &f.Command7; }, "heb", "HEB", "heb", "heb", "쉬운성경 성경통독 총 절수", "쉬운 성경",
       "23145", "7959", false},
      // NIV keeps the Korean text chosen last.
      {[](C_FrmMain& f) { return &f.Command2; }, "niv", "NIV", "heb", "niv", "NIV 성경통독 총 절수", "NIV 성경", "23145",
       "7957", true},
      {[](C_FrmMain& f) { return &f.Command6; }, "hev", "HEV", "hev", "hrv", "개역개정 성경통독 총 절수",
       "개역 개정 성경", "23145", "7957", false},
      {[](C_FrmMain& f) { return &f.Command1; }, "hrv", "HRV", "hrv", "hrv", "한글개역 성경통독 총 절수",
       "한글 개역 성경", "23144", "7957", false},
  };
  for (const Case& c : cases) {
    Image* b = c.button(w());
    // The web view is shown by hand first, so finding it hidden below proves that this very click
    // hid it.
    w().WB1.setVisible(true);
    b->raiseMouseDown(vbRightButton, 1);  // any button, any shift state
    b->raiseClick();
    const Module1State& m = M();
    EXPECT_EQ(m.G_BibleKind, u(c.kindStored));
    EXPECT_EQ(m.G_BibleVersion, u(c.version));
    EXPECT_EQ(m.G_SubText, u(c.subText));
    EXPECT_EQ(m.G_Kind, u(c.kind));
    EXPECT_EQ(w().Label4.Caption(), u(c.label4));
    EXPECT_EQ(w().Label16.Caption(), u(c.label16));
    EXPECT_EQ(w().Label13.Caption(), u(c.label13));
    EXPECT_EQ(w().Label14.Caption(), u(c.label14));
    EXPECT_EQ(w().Label11.Caption(), u("929"));
    EXPECT_EQ(w().Label12.Caption(), u("260"));
    const QString first = c.english ? englishNames()[0] : koreanNames()[0];
    EXPECT_EQ(w().List1.List(0), u("[50/50] ") + first) << c.version;
    EXPECT_FALSE(w().WB1.Visible());
    EXPECT_TRUE(w().Pic_Home.Visible());
    EXPECT_EQ(onMain(u("SELECT hbkind FROM NUV.nuv2013.dbo.Chookie_info WHERE num = 1001"))[0][0].toString(),
              u(c.kindStored));
    // HEV and HRV share the kind hrv and so one table. A count of exactly 1 shows that choosing
    // the second of them adds no second row.
    EXPECT_EQ(onMember(u("SELECT COUNT(*) FROM %1_taza WHERE idx = 1001").arg(u(c.kind)))[0][0].toInt(), 1);
  }
}

TEST_F(DashboardTest, TotalsComeFromTheRowOfTheChosenKind) {
  open();
  loginDemo();
  w().Command7.raiseClick();  // makes the heb row
  onMember(u("UPDATE heb_taza SET total_cnt = 1234 WHERE idx = 1001"));
  // The UPDATE went past the window, so the button is clicked again to make it read the new total.
  w().Command7.raiseClick();
  EXPECT_EQ(w().Label9.Caption(), u("총 통독절수  1234절\r\n\r\n금주 0절  오늘 0절"));
}

TEST_F(DashboardTest, AMissingRowIsCreatedAndTheFillRunsOnceMore) {
  open();
  loginDemo();
  onMember(u("DELETE FROM hrv_taza WHERE idx = 1001"));
  // The first pass finds no row and makes one; the 66 lines below show that the fill was then run
  // again on the new row.
  w().Set_Home();
  EXPECT_EQ(w().List1.ListCount(), 66);
  EXPECT_EQ(onMember(u("SELECT COUNT(*) FROM hrv_taza WHERE idx = 1001"))[0][0].toInt(), 1);
}

TEST_F(DashboardTest, ARowThatCannotBeMadeLeavesTheListsEmptyAfterOneRestart) {
  open();
  loginDemo();
  // Progress database gone: the lists stay empty, the texts are still shown.
  M().G_MemberConnStr.clear();
  // With no database to read, a 5 in Label9 can only be this value, so the label falls back on the
  // total already held in memory.
  M().G_TotalCnt = 5;
  w().Set_Home();
  EXPECT_EQ(w().List1.ListCount(), 0);
  EXPECT_TRUE(w().Label17.Caption().isEmpty());
  EXPECT_EQ(w().Label9.Caption(), u("총 통독절수  5절\r\n\r\n금주 0절  오늘 0절"));
  EXPECT_EQ(w().Label8.Caption(), u("demo님~!"));
}

TEST_F(DashboardTest, ABookClickSetsTheBookPlaysTheSoundAndStopsWithoutATypingWindow) {
  loginWithBooks({{2, "yes"}, {5, "002001"}}, false);
  // Sounds played up to here are dropped, so the list below holds only what the click itself
  // plays.
  sounds_.clear();
  // The second line of List1 is book 3 once book 2 is left out.
  w().List1.setListIndex(1);
  EXPECT_EQ(M().G_BookNum, 3);
  EXPECT_EQ(sounds_, QStringList{u("start.wav")});
  EXPECT_TRUE(w().isLoaded());
  w().List2.setListIndex(0);
  EXPECT_EQ(M().G_BookNum, 5);
}

TEST_F(DashboardTest, ABookClickOpensTheTypingWindowAndUnloadsWithoutTheQuestionOrClearingTheMark) {
  loginWithBooks({{1, "003007"}});
  int opened = 0;
  // The stub counts its calls and returns true, which tells the click that the typing window is
  // open and the main window may unload.
  openTypingWindow = [&opened] { return ++opened > 0; };
  w().List2.setListIndex(0);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(M().G_BookNum, 1);
  EXPECT_FALSE(w().isLoaded());
  EXPECT_FALSE(w().Pic_YESNO.Visible());
  // The mark stays 1 because the member is still logged in while typing; a member's real exit
  // would set it to 0.
  EXPECT_EQ(onMain(u("SELECT OK FROM Ing_Member WHERE Uidx = 1001"))[0][0].toInt(), 1);
  EXPECT_EQ(loadedMainWindow(), nullptr);
  // The pointer shape belongs to the whole screen, not to the window, so it is put back for the
  // tests that follow.
  setScreenMousePointer(vbDefault);
}

TEST_F(DashboardTest, TheTypingWindowHandsBackToAFreshMainWindowInTheLoggedInMode) {
  loginWithBooks({{1, "003007"}});
  openTypingWindow = [] { return true; };
  w().List1.setListIndex(0);
  ASSERT_EQ(loadedMainWindow(), nullptr);
  M().G_ReadRound = 2;  // the typing window advanced the member

  // What the typing window does when it closes.
  C_FrmMain& again = mainWindow();
  // The test holds a reference to this window and deletes it at the end, so an unload must not
  // delete it first.
  again.setDeleteOnUnload(false);
  again.Show();
  again.Display_LoginMode();
  EXPECT_EQ(loadedMainWindow(), &again);
  EXPECT_EQ(again.Txt_ID.Text(), u("demo"));  // the logged-in member, not the member file
  EXPECT_TRUE(again.Picture2.Visible());
  EXPECT_FALSE(again.Picture1.Visible());
  EXPECT_TRUE(again.Pic_Home.Visible());
  EXPECT_FALSE(again.WB1.Visible());
  // The position comes from the member's row, since this window is new and has nothing of the old
  // one's lists.
  EXPECT_EQ(again.List2.List(0), u("창세기(3:7)"));
  EXPECT_FALSE(again.Image11.Visible());
  // While a window is loaded, mainWindow hands out that same one and makes no second.
  EXPECT_EQ(&mainWindow(), &again);
  delete &again;
  setScreenMousePointer(vbDefault);
}

}  // namespace
