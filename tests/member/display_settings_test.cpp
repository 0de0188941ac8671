// Loading and saving the member's display settings on the stand-in main server.
#include <gtest/gtest.h>

#include "client/shell/display_settings.h"
#include "member_fixture.h"

using namespace vl::client;

namespace {

// Put into the statements with arg(), because a table name cannot be bound as a parameter; the
// values are bound.
const char* kChookie = "NUV.nuv2013.dbo.Chookie_info";

// Values that no row and no default has, so a value that was kept shows.
void seedState() {
  auto& m = M();
  m.G_Skin = 3;
  m.G_FontSize = QStringLiteral("99");
  m.G_FontKor = QStringLiteral("before-kor");
  m.G_FontEng = QStringLiteral("before-eng");
  m.G_BibleKind = QStringLiteral("before");
  m.G_Bold = 7;
  m.G_TypeMode = QStringLiteral("before");
  m.G_ShowDone = 5;
  m.G_ConfirmExit = 5;
  m.G_Sound = 5;
  // Both start as true, so the reset that comes with the defaults can be told from a load that
  // leaves them alone.
  m.G_SaveID = true;
  m.G_SavePW = true;
  m.G_MCode = QStringLiteral("before-code");
}

// Filled by position, so current(), kDefaults and the expected values in the cases must all keep
// this order. Two neighbouring texts swapped by mistake would still compile.
struct Settings10 {
  int skin;
  QString fontSize, fontKor, fontEng, bibleKind;
  int bold;
  QString typeMode;
  int showDone, confirmExit, sound;
};
Settings10 current() {
  const auto& m = M();
  return {m.G_Skin, m.G_FontSize, m.G_FontKor, m.G_FontEng, m.G_BibleKind, m.G_Bold, m.G_TypeMode,
          m.G_ShowDone, m.G_ConfirmExit, m.G_Sound};
}
// Compares field by field, so a failure names the setting that is wrong.
void expectSettings(const Settings10& want) {
  const Settings10 got = current();
  EXPECT_EQ(got.skin, want.skin);
  EXPECT_EQ(got.fontSize, want.fontSize);
  EXPECT_EQ(got.fontKor, want.fontKor);
  EXPECT_EQ(got.fontEng, want.fontEng);
  EXPECT_EQ(got.bibleKind, want.bibleKind);
  EXPECT_EQ(got.bold, want.bold);
  EXPECT_EQ(got.typeMode, want.typeMode);
  EXPECT_EQ(got.showDone, want.showDone);
  EXPECT_EQ(got.confirmExit, want.confirmExit);
  EXPECT_EQ(got.sound, want.sound);
}
// Each value differs from the one seedState() puts there, so a default that was not applied shows
// up.
const Settings10 kDefaults{1, "11", "굴림", "Vernada", "hrv", 0, "jang", 1, 1, 1};

}  // namespace

class DisplaySettings : public MemberFixture {
 protected:
  // Runs Set_MDB and records the box states it hands on, with whether MainDB was still open then.
  void load() {
    // Cleared on each load, so the size afterwards tells how often the callback ran for this load
    // alone.
    boxes_.clear();
    Set_MDB([this](int16_t showDone, int16_t confirmExit) {
      boxes_.push_back({showDone, confirmExit});
      // Must be looked at inside the callback; once Set_MDB has returned, nothing tells whether
      // the connection was closed before or after it.
      mainOpenAtBoxes_ = M().G_MainConn && M().G_MainConn->isOpen();
    });
  }
  std::vector<std::pair<int, int>> boxes_;
  // Starts as true, so the check for a closed connection also fails if the callback never ran.
  bool mainOpenAtBoxes_ = true;
};

TEST_F(DisplaySettings, RowValuesAreEachConvertedByThemselves) {
  const QVariant null;
  struct Case {
    const char* what;
    QVariantList row;  // hskin, hfsize, hfnt, efnt, hbkind, hboval, htkind, bigo
    Settings10 want;
  };
  // A value that is Null or cannot be converted leaves the seeded one, without stopping the
  // columns after it. Numbers are cut, so 2.9 becomes 2 and 16.7 becomes "16"; 70000 is above
  // 32767 and keeps 3. The kinds are trimmed, font names keep their blanks. The parts of bigo are
  // show done, confirm exit and sound, each read alone: "1;x;0" gives 1, the kept 5, and 0.
  const std::vector<Case> cases = {
      {"plain row", {2, 16, "나눔고딕", "Arial", "heb", "1", "jul", "0;0;0"},
       {2, "16", "나눔고딕", "Arial", "heb", 1, "jul", 0, 0, 0}},
      {"2.9 rounds down, blanks trimmed", {2.9, 16.7, " 궁서 ", "Arial", "niv   ", "1", "  jul ", "1;0;1"},
       {2, "16", " 궁서 ", "Arial", "niv", 1, "jul", 1, 0, 1}},
      {"numbers as text", {"2.9", "11", "굴림", "Arial", "hev", " 1 ", "jang", "1;1;0"},
       {2, "11", "굴림", "Arial", "hev", 1, "jang", 1, 1, 0}},
      {"Null columns keep their values", {null, null, null, "Arial", null, null, null, null},
       {3, "99", "before-kor", "Arial", "before", 7, "before", 5, 5, 5}},
      {"unconvertible values keep theirs, the others are read", {"abc", "big", "굴림", "Arial", "hrv", "x", "jang", "1;1;1"},
       {3, "99", "굴림", "Arial", "hrv", 7, "jang", 1, 1, 1}},
      {"bigo with two parts leaves the sound", {1, 11, "굴림", "Arial", "hrv", "0", "jang", "0;1"},
       {1, "11", "굴림", "Arial", "hrv", 0, "jang", 0, 1, 5}},
      {"bigo with four parts ignores the fourth", {1, 11, "굴림", "Arial", "hrv", "0", "jang", "0;0;1;0"},
       {1, "11", "굴림", "Arial", "hrv", 0, "jang", 0, 0, 1}},
      {"a bad bigo part keeps that one", {1, 11, "굴림", "Arial", "hrv", "0", "jang", "1;x;0"},
       {1, "11", "굴림", "Arial", "hrv", 0, "jang", 1, 5, 0}},
      {"hskin out of 16-bit range", {70000, 11, "굴림", "Arial", "hrv", "0", "jang", "1;1;1"},
       {3, "11", "굴림", "Arial", "hrv", 0, "jang", 1, 1, 1}},
      {"a name with a quote", {0, 11, "O'Font", "Arial", "hrv", "0", "jang", "1;1;1"},
       {0, "11", "O'Font", "Arial", "hrv", 0, "jang", 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous case's row has to go first, so that the load finds just this one.
    onMain(QStringLiteral("DELETE FROM %1").arg(kChookie));
    QVariantList params{kMember};
    params += c.row;
    // Bound parameters carry the quote in "O'Font" and the Null columns as they are, with no
    // quoting in the statement.
    onMain(QStringLiteral("INSERT INTO %1 (num, hskin, hfsize, hfnt, efnt, hbkind, hboval, htkind, bigo) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(kChookie),
           params);
    // Seeded again for each case, or a kept value could be one that the case before had loaded.
    seedState();
    load();
    expectSettings(c.want);
    // A member with a row keeps the login panel's remembered choices; the demo's code is read.
    EXPECT_TRUE(M().G_SaveID && M().G_SavePW);
    EXPECT_EQ(M().G_MCode, QString::fromLatin1(vl::server::kDemoMcode));
    ASSERT_EQ(boxes_.size(), 1u);
    // The callback gets the values as they stand after the load, kept ones included: the row with
    // a Null bigo hands on 5 and 5.
    EXPECT_EQ(boxes_[0], std::make_pair(c.want.showDone, c.want.confirmExit));
    EXPECT_FALSE(mainOpenAtBoxes_);
  }
}

TEST_F(DisplaySettings, MissingRowIsCreatedAndDefaultsApply) {
  auto& m = M();
  // seedState() does not touch the member number, so it stays 4242 through the load.
  m.G_MemberNum = 4242;  // no Login_Log row either
  seedState();
  load();
  expectSettings(kDefaults);
  // The opposite of a member with a row: a missing row also forgets the remembered login choices.
  EXPECT_FALSE(m.G_SaveID);
  EXPECT_FALSE(m.G_SavePW);
  // Without a login row there is no code to read, and the old one stays instead of being emptied.
  EXPECT_EQ(m.G_MCode, QStringLiteral("before-code"));
  EXPECT_EQ(boxes_, (std::vector<std::pair<int, int>>{{1, 1}}));
  // Counting all rows as well shows that the new row is the only one in the table.
  EXPECT_EQ(onMain(QStringLiteral("SELECT num FROM %1").arg(kChookie)).size(), 1u);
  EXPECT_EQ(onMain(QStringLiteral("SELECT num FROM %1 WHERE num = 4242").arg(kChookie)).size(), 1u);
}

TEST_F(DisplaySettings, UnreachableMainServerAppliesDefaults) {
  // Broken before the load, so not even the first statement gets through.
  breakServer(vl::server::kMainHost);
  seedState();
  load();
  expectSettings(kDefaults);
  EXPECT_FALSE(M().G_SaveID);
  EXPECT_FALSE(M().G_SavePW);
  EXPECT_EQ(M().G_MCode, QStringLiteral("before-code"));
  // The boxes are still handed on once, so the window gets their states even without the server.
  EXPECT_EQ(boxes_.size(), 1u);
}

TEST_F(DisplaySettings, SaveCreatesAMissingRowFirstThenWritesEverything) {
  seedState();
  auto& m = M();
  m.G_Skin = 3;
  m.G_FontSize = QStringLiteral("16");
  m.G_FontKor = QStringLiteral("O'Font");
  m.G_FontEng = QStringLiteral("Arial");
  m.G_BibleKind = QStringLiteral("heb");
  m.G_Bold = 1;
  m.G_TypeMode = QStringLiteral("jul");
  m.G_ShowDone = 0;
  m.G_ConfirmExit = 1;
  m.G_Sound = 0;
  // Taken before the first save and compared twice: after it, to show the state is untouched, and
  // after the last load, to show the round trip.
  const Settings10 saved = current();
  // The results are read by position below: column 0 is hskin and column 7 is bigo.
  const QString select =
      QStringLiteral("SELECT hskin, hfsize, hfnt, efnt, hbkind, hboval, htkind, bigo FROM %1 WHERE num = ?").arg(kChookie);

  // With no row yet, this call inserts one holding the defaults, so the table has skin 1 while the
  // state has 3. The state's values are not written until the next call.
  Save_Chookie();
  auto rows = onMain(select, {kMember});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0].toInt(), 1) << "the first save only creates the row";
  EXPECT_EQ(rows[0][7].toString(), QStringLiteral("1;1;1"));
  expectSettings(saved);  // nothing in the process changes

  Save_Chookie();
  rows = onMain(select, {kMember});
  ASSERT_EQ(rows.size(), 1u);
  // Compared as text, so the type a column comes back in does not matter. The bigo text "0;1;0" is
  // made from show done 0, confirm exit 1 and sound 0.
  const QVariantList want{3, 16, "O'Font", "Arial", "heb", "1", "jul", "0;1;0"};
  for (int i = 0; i < want.size(); ++i) EXPECT_EQ(rows[0][i].toString(), want[i].toString()) << "column " << i;

  // What was saved comes back at the next load.
  seedState();
  load();
  expectSettings(saved);
}

TEST_F(DisplaySettings, SaveWithTheServerUnreachableChangesNothing) {
  seedState();
  breakServer(vl::server::kMainHost);
  // The call has to return normally and leave the state as seeded; the two checks below sample a
  // number and a text.
  Save_Chookie();
  EXPECT_EQ(M().G_Skin, 3);
  EXPECT_EQ(M().G_FontKor, QStringLiteral("before-kor"));
}

TEST_F(DisplaySettings, BoxesAndBibleButtonsSave) {
  // The row must exist beforehand, because a save without one would just create it with defaults
  // and the first change would be lost.
  onMain(QStringLiteral("INSERT INTO %1 (num, hskin, hfsize, hfnt, efnt, hbkind, hboval, htkind, bigo) "
                        "VALUES (?, 1, 11, '굴림', 'Vernada', 'hrv', '0', 'jang', '1;1;1')").arg(kChookie),
         {kMember});
  // Brings the row's values into the state, so the later saves write back 1 for the parts of bigo
  // that were not changed.
  load();
  const QString select = QStringLiteral("SELECT hbkind, bigo FROM %1 WHERE num = ?").arg(kChookie);

  ShowDone_Changed(0);
  EXPECT_EQ(onMain(select, {kMember})[0][1].toString(), QStringLiteral("0;1;1"));
  // Builds on the change before it: "0;1;1" becomes "0;0;1", so the earlier choice is not undone
  // by the new save.
  ConfirmExit_Changed(0);
  EXPECT_EQ(onMain(select, {kMember})[0][1].toString(), QStringLiteral("0;0;1"));

  // The result tells whether the press was accepted; it is true here as the member is logged in.
  EXPECT_TRUE(BibleButton_Pressed(QStringLiteral("niv")));
  EXPECT_EQ(M().G_BibleKind, QStringLiteral("niv"));
  EXPECT_EQ(onMain(select, {kMember})[0][0].toString(), QStringLiteral("niv"));

  // Nobody logged in: neither the value nor the row changes.
  M().G_LoggedIn = false;
  EXPECT_FALSE(BibleButton_Pressed(QStringLiteral("heb")));
  // Still "niv" from the accepted press, so the refused one changed neither the state nor, as the
  // next check shows, the row.
  EXPECT_EQ(M().G_BibleKind, QStringLiteral("niv"));
  EXPECT_EQ(onMain(select, {kMember})[0][0].toString(), QStringLiteral("niv"));
}

TEST(DisplaySettingsText, BigoText) {
  EXPECT_EQ(composeBigo(1, 1, 1), QStringLiteral("1;1;1"));
  EXPECT_EQ(composeBigo(0, 1, 0), QStringLiteral("0;1;0"));
  // The three numbers are written as they come, with no limit to 0 and 1, so -1 and 10 pass
  // through unchanged.
  EXPECT_EQ(composeBigo(-1, 10, 2), QStringLiteral("-1;10;2"));
}
