// The dictionary window on the stand-in main server of a temporary folder.
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include "client/shell/client_state.h"
#include "client/typing/dictionary_window.h"
#include "platform/data/ado.h"
#include "platform/settings/settings.h"
#include "server/setup.h"
#include "tests/forms/qt_app.h"
#include "tests/support/servers_fixture.h"

using namespace vl::typing;

// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// The text is wrapped in % signs and nothing is escaped: 100% becomes %100%%. What the user types
// can therefore act as a LIKE pattern, which the window tests below rely on.
TEST(DictionaryText, ContainsPatternKeepsThePatternCharacters) {
  const struct {
    const char* text;
    const char* pattern;
  } cases[] = {
      {"", "%%"},
      {"사", "%사%"},
      {"100%", "%100%%"},
      {"a_b", "%a_b%"},
      {"[가]", "%[가]%"},
      {"O'Neil", "%O'Neil%"},
      {" 사 ", "% 사 %"},  // used as typed, blanks kept
  };
  for (const auto& c : cases) EXPECT_EQ(containsPattern(u(c.text)), u(c.pattern)) << c.text;
}

// Two steps in a fixed order: each CR LF becomes a blank, then a CR LF goes in after each "다.". So
// "도시이다.\r\n다윗" first becomes "도시이다. 다윗" and then "도시이다.\r\n 다윗". The other way round, the join
// would remove the new breaks.
TEST(DictionaryText, DescriptionJoinsCrLfAndBreaksAfterDa) {
  const struct {
    const char* bigo;
    const char* shown;
  } cases[] = {
      {"A\r\nB", "A B"},
      {"왕이다. 목동이었다.", "왕이다.\r\n 목동이었다.\r\n"},
      {"도시이다.\r\n다윗", "도시이다.\r\n 다윗"},
      {"A\rB\nC", "A\rB\nC"},                  // a lone CR or LF stays
      {"다.다.", "다.\r\n다.\r\n"},
      {"이다 .", "이다 ."},                     // only "다." itself
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(dictionaryDescription(u(c.bigo)), u(c.shown)) << c.bigo;
}

class DictionaryWindow : public ::testing::Test {
 protected:
  // The order matters: the servers must exist before the settings point to them, and exec opens
  // its connection from the current settings. The table is emptied so that the ten articles are
  // its only rows.
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    root_ = tmp_.filePath("servers");
    QString err;
    ASSERT_TRUE(vl::test::makeStandInServers(root_, &err)) << err.toStdString();
    vl::settings::setCurrent(vl::test::standInSettings(root_));
    vl::settings::setProgramFolder(tmp_.filePath("program"));
    vl::client::resetModule1();
    exec("DELETE FROM bibledic");
    const std::pair<const char*, const char*> articles[] = {
        {"사무엘", "선지자이다.\r\n사울과 다윗에게 기름을 부었다."},
        {"사울", "이스라엘의 첫 왕이다. 베냐민 지파 사람이다."},
        {"바사", "페르시아를 이른다."},
        {"100%", "백 퍼센트이다."},
        {"1000", "천이다."},
        {"a_b", "밑줄이다."},
        {"axb", "엑스이다."},
        {"[가]나", "괄호이다."},
        {"가나", "가나 땅이다."},
        {"O'Neil", "아포스트로피이다."},
    };
    for (const auto& a : articles) exec("INSERT INTO bibledic (WORD, BIGO) VALUES (?, ?)", {u(a.first), u(a.second)});
    dic_ = new C_FrmDic;
    // The fixture owns the window. Unloading must not free it, because TearDown deletes it.
    dic_->setDeleteOnUnload(false);
    dic_->Show();
  }
  // If SetUp stopped early, dic_ is still null and the delete does nothing.
  void TearDown() override {
    delete dic_;
    vl::client::resetModule1();
  }

  // Opens a connection of its own for each statement. A failed ASSERT leaves only this function,
  // so the calling test is marked as failed but runs on.
  void exec(const char* sql, const QVariantList& params = {}) {
    vl::data::Connection c;
    ASSERT_TRUE(c.open(vl::settings::mainConnectionText(vl::settings::current().server))) << c.lastError().toStdString();
    const auto st = c.execute(u(sql), params);
    ASSERT_TRUE(st.ok) << st.error.toStdString();
  }

  QStringList listed() const {
    QStringList l;
    for (int i = 0; i < dic_->List1.ListCount(); ++i) l << dic_->List1.List(i);
    return l;
  }
  // Calls the button's handler directly, so the search has finished when this returns.
  void search(const QString& text) {
    dic_->Text1.setText(text);
    dic_->Command1_Click();
  }

  // VL_TEST_TMP moves the test folders away from the system's temporary folder. The base is made
  // first because QTemporaryDir does not create missing parents; it replaces the XXXXXX with a
  // unique part. Static, since it runs while the members are still being initialized.
  static QString tmpTemplate() {
    const QString base = qEnvironmentVariable("VL_TEST_TMP", QDir::tempPath());
    QDir().mkpath(base);
    return QDir(base).filePath("dic-XXXXXX");
  }
  QTemporaryDir tmp_{tmpTemplate()};
  QString root_;
  C_FrmDic* dic_ = nullptr;
};

TEST_F(DictionaryWindow, SearchListsContainingHeadwordsAscendingAndShowsTheFirst) {
  search(u("사"));
  EXPECT_EQ(listed(), (QStringList{u("바사"), u("사무엘"), u("사울")}));
  EXPECT_EQ(dic_->List1.ListIndex(), 0);
  EXPECT_EQ(dic_->Text2.Text(), u("페르시아를 이른다.\r\n"));

  // Moving the selection from code is enough to show that entry's article; no click is needed.
  dic_->List1.setListIndex(1);
  EXPECT_EQ(dic_->Text2.Text(), u("선지자이다.\r\n 사울과 다윗에게 기름을 부었다.\r\n"));
}

TEST_F(DictionaryWindow, PatternCharactersActAsPatternsAndQuotesAsCharacters) {
  // In the order the window lists them. O'Neil comes after axb because letter case is ignored; by
  // character code the capital O would come before "[" and "a".
  const QStringList all = {u("100%"), u("1000"), u("[가]나"), u("a_b"), u("axb"), u("O'Neil"),
                           u("가나"), u("바사"), u("사무엘"), u("사울")};
  const struct {
    const char* text;
    QStringList words;
  } cases[] = {
      {"%", all},
      {"0%", {u("100%"), u("1000")}},
      {"a_b", {u("a_b"), u("axb")}},
      {"[%]", {u("100%")}},
      {"[가]", {u("[가]나"), u("가나")}},
      {"[[]", {u("[가]나")}},
      {"'", {u("O'Neil")}},
      {"O'N", {u("O'Neil")}},
      {"o'n", {u("O'Neil")}},  // the database's own comparison: letter case aside
  };
  // Each text is searched between two % signs. So 0% finds any word with a 0, and a_b also finds
  // axb because _ matches any character. [가] is a set of one character and finds 가나 as well as
  // [가]나, while [[] finds a real bracket.
  for (const auto& c : cases) {
    search(u(c.text));
    EXPECT_EQ(listed(), c.words) << c.text;
  }
}

TEST_F(DictionaryWindow, EmptyTextListsEveryHeadword) {
  search(QString());
  EXPECT_EQ(dic_->List1.ListCount(), 10);
  EXPECT_EQ(dic_->List1.List(0), u("100%"));
}

TEST_F(DictionaryWindow, NoHitEmptiesTheListAndKeepsTheDescription) {
  search(u("사울"));
  const QString shown = dic_->Text2.Text();
  // Stops here if no description was shown; otherwise the last check could pass by comparing two
  // empty texts.
  ASSERT_EQ(shown, u("이스라엘의 첫 왕이다.\r\n 베냐민 지파 사람이다.\r\n"));
  search(u("없는말"));
  EXPECT_EQ(dic_->List1.ListCount(), 0);
  EXPECT_EQ(dic_->Text2.Text(), shown);
}

TEST_F(DictionaryWindow, EnterInTheSearchBoxSearchesLikeTheButton) {
  dic_->Text1.setText(u("가나"));
  // The value returned is the key passed on to the control, and 13 is Enter.
  EXPECT_EQ(dic_->Text1.raiseKeyPress(13), 13) << "Enter is not swallowed";
  const QStringList byEnter = listed();
  const QString descByEnter = dic_->Text2.Text();
  // Clears what Enter left behind, so the comparison below sees only what the button produced.
  dic_->List1.Clear();
  dic_->Text2.setText(QString());
  dic_->Command1_Click();
  EXPECT_EQ(listed(), byEnter);
  EXPECT_EQ(dic_->Text2.Text(), descByEnter);
  // [가]나 is not found, because the bracket stands between the two syllables.
  EXPECT_EQ(byEnter, QStringList{u("가나")});

  EXPECT_EQ(dic_->Text1.raiseKeyPress('a'), 'a');
  EXPECT_EQ(listed(), byEnter) << "other keys do not search";
}

TEST_F(DictionaryWindow, OnlyCrLfBreaksALineOfTheDescription) {
  exec("INSERT INTO bibledic (WORD, BIGO) VALUES (?, ?)", {u("모세"), u("율법\r십계\n언약\r\n지도자이다.\n그는\r\n")});
  search(u("모세"));
  // Kept as stored: each CR LF one blank, a break after 다., the lone CR and LF as they were.
  EXPECT_EQ(dic_->Text2.Text(), u("율법\r십계\n언약 지도자이다.\r\n\n그는 "));
  // On screen two lines: a lone CR or LF breaks none.
  const QPlainTextEdit* shown = dic_->Text2.textEdit();
  // One break comes from the CR LF put in after "다."; the stored CR LFs have become blanks.
  // toPlainText joins the two blocks with a single LF.
  EXPECT_EQ(shown->document()->blockCount(), 2);
  EXPECT_EQ(shown->toPlainText(), u("율법십계언약 지도자이다.\n그는 "));
}

TEST_F(DictionaryWindow, NullValuesAndAnUnreachableServerLeaveTheWindowAsItWas) {
  // One row lacks the description and the other the headword. The first can be found and listed;
  // the second matches no search, since NULL satisfies no LIKE.
  exec("INSERT INTO bibledic (WORD, BIGO) VALUES (?, NULL)", {u("사마리아")});
  exec("INSERT INTO bibledic (WORD, BIGO) VALUES (NULL, ?)", {u("머리 없는 글이다.")});
  search(u("사울"));
  const QString shown = dic_->Text2.Text();
  search(u("사마리아"));
  EXPECT_EQ(listed(), QStringList{u("사마리아")});
  EXPECT_EQ(dic_->Text2.Text(), shown) << "a null description keeps the last one";

  search(u("사"));
  EXPECT_EQ(listed(), (QStringList{u("바사"), u("사마리아"), u("사무엘"), u("사울")})) << "a null headword is left out";

  // The main server's folder replaced by a file: nothing can be reached.
  const QString host = QDir(root_).filePath(QString::fromLatin1(vl::server::kMainHost));
  // With a file in place of the folder, the server cannot be reached and its folder cannot be made
  // again under that name.
  ASSERT_TRUE(QDir(host).removeRecursively());
  QFile blocker(host);
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  const QStringList before = listed();
  const QString desc = dic_->Text2.Text();
  search(u("가"));
  // Selecting an entry needs the server as well, so this covers the second way in which a failed
  // read could wipe the description.
  dic_->List1.setListIndex(0);
  EXPECT_EQ(listed(), before);
  EXPECT_EQ(dic_->Text2.Text(), desc);
}

TEST_F(DictionaryWindow, ActivationFocusesTheSearchBoxAndTheWindowOpensOnce) {
  // Moves the focus away first; otherwise the search box might already have it and the check would
  // prove nothing.
  dic_->Text2.SetFocus();
  dic_->raiseActivate();
  EXPECT_EQ(dic_->widget()->focusWidget(), dic_->Text1.widget());

  C_FrmDic* first = openDictionaryWindow();
  first->Text1.setText(u("사"));
  EXPECT_EQ(openDictionaryWindow(), first);
  EXPECT_EQ(first->Text1.Text(), u("사")) << "a second open only brings it to the front";
  EXPECT_EQ(dictionaryWindow(), first);
  // Keeps the object alive after Unload, so the test has to delete it itself at the end.
  first->setDeleteOnUnload(false);
  first->Unload();
  EXPECT_NE(openDictionaryWindow(), nullptr);
  EXPECT_TRUE(dictionaryWindow()->isLoaded()) << "a closed window is made anew";
  dictionaryWindow()->Unload();
  delete first;
}

}  // namespace
