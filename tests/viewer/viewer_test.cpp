// The viewer of the typed-text files: the lists, the loaded file and its line count.
#include <QFontMetrics>
#include <QPlainTextEdit>

#include "client/typing/print_module.h"
#include "tests/viewer/viewer_fixture.h"

using namespace vl::typing;

namespace {

using Viewer = ViewerFixture;

// The match is a plain prefix of the file name: "kim" also takes in the files of "kim7", while
// "kim-notes.doc" stays out for its ending.
TEST_F(Viewer, OwnFilesAreTheNamesBeginningWithTheIdAndTheButtonsRefresh) {
  writeTxt("kim2024-05-01.txt", u("a"));
  writeTxt("kim72024-05-01.txt", u("b"));  // member "kim7" of the same PC
  writeTxt("lee2024-05-01.txt", u("c"));
  writeTxt("kim-notes.doc", u("d"));
  show();
  const QStringList own = {u("kim2024-05-01.txt"), u("kim72024-05-01.txt")};
  EXPECT_EQ(listed(), own);

  viewer_->Command3_Click();
  EXPECT_EQ(listed(), (QStringList{u("kim2024-05-01.txt"), u("kim72024-05-01.txt"), u("lee2024-05-01.txt")}));

  writeTxt("kim2024-05-02.txt", u("e"));
  viewer_->Command2_Click();
  // Command2 goes back from everybody's files to the member's own and reads the folder anew. The
  // order is by character: after "kim", '2' sorts before '7', so both files of 2024-05 precede
  // kim7's.
  EXPECT_EQ(listed(), (QStringList{u("kim2024-05-01.txt"), u("kim2024-05-02.txt"), u("kim72024-05-01.txt")}))
      << "a file made since is listed";
}

TEST_F(Viewer, AnIdHoldingASlashListsTheFilesItsNameWasWrittenUnder) {
  // A slash cannot stand in a file name, so the id is looked up in its percent-encoded form
  // "ki%2Fm". It is set before show() because opening the window fills the list.
  vl::client::M().G_MemberId = u("ki/m");
  writeTxt("ki%2Fm2024-05-01.txt", u("a"));
  writeTxt("kim2024-05-01.txt", u("b"));
  show();
  EXPECT_EQ(listed(), QStringList{u("ki%2Fm2024-05-01.txt")});
}

TEST_F(Viewer, MissingTxtFolderGivesAnEmptyList) {
  ASSERT_TRUE(QDir(program_ + u("/Txt")).removeRecursively());
  show();
  EXPECT_EQ(viewer_->File1.ListCount(), 0);
  viewer_->Command3_Click();
  EXPECT_EQ(viewer_->File1.ListCount(), 0);
}

// CrLf, a lone Lf and a lone Cr each count as one line end and are shown as CrLf; a last line
// without an end gets one, but an empty file stays empty. The count is the line ends plus one:
// "a\nb\rc" becomes three ended lines and counts 4.
TEST_F(Viewer, LoadedFileEndsEachLineWithCrLfAndCountsTheLineAfterTheLast) {
  const struct {
    const char* name;
    QByteArray bytes;
    const char* shown;
    const char* count;
  } cases[] = {
      {"kim1.txt", "a\r\nb\r\nc\r\n", "a\r\nb\r\nc\r\n", "4"},
      {"kim2.txt", "a\r\nb", "a\r\nb\r\n", "3"},
      {"kim3.txt", "", "", "1"},
      {"kim4.txt", "a\nb\rc", "a\r\nb\r\nc\r\n", "4"},
      {"kim5.txt", "\r\n\r\n", "\r\n\r\n", "3"},
  };
  for (const auto& c : cases) writeBytes(u(c.name), c.bytes);
  // These three syllables lie outside the basic KS X 1001 set, so they need the extended range of
  // code page 949.
  writeTxt("kim6.txt", u("2024-05-01 오후 3:04:05 kim  첫 로그인 하다\r\n\r\n[창세기 1장 1절]  똠 햏 뷁\r\n\r\n"));
  show();
  for (const auto& c : cases) {
    choose(u(c.name));
    EXPECT_EQ(viewer_->Text1.Text(), u(c.shown)) << c.name;
    EXPECT_EQ(viewer_->Label1.Caption(), u(c.count)) << c.name;
  }
  choose(u("kim6.txt"));
  EXPECT_EQ(viewer_->Text1.Text(), u("2024-05-01 오후 3:04:05 kim  첫 로그인 하다\r\n\r\n[창세기 1장 1절]  똠 햏 뷁\r\n\r\n"));
  EXPECT_EQ(viewer_->Label1.Caption(), u("5"));
}

TEST_F(Viewer, AFileThatCannotBeReadLeavesTheBoxAsItWas) {
  writeTxt("kim1.txt", u("첫 줄\r\n"));
  writeTxt("kim2.txt", u("둘째\r\n"));
  writeTxt("kim3.txt", u("셋째\r\n"));
  show();
  choose(u("kim1.txt"));
  const QString shown = viewer_->Text1.Text();
  // Removed after show(), so the name is still in the list and choose() can find it.
  ASSERT_TRUE(QFile::remove(txt(u("kim2.txt"))));
  choose(u("kim2.txt"));
  EXPECT_EQ(viewer_->Text1.Text(), shown) << "removed after it was listed";
  ASSERT_TRUE(QFile::remove(txt(u("kim3.txt"))));
  // A folder of the same name exists but does not open as a file, a different failure from the
  // missing one above.
  ASSERT_TRUE(QDir().mkdir(txt(u("kim3.txt"))));
  choose(u("kim3.txt"));
  EXPECT_EQ(viewer_->Text1.Text(), shown) << "a folder in its place";
  // Still the count of kim1.txt: one line end plus one.
  EXPECT_EQ(viewer_->Label1.Caption(), u("2"));
}

TEST_F(Viewer, EditingCountsAtOnceAndNeverChangesTheFile) {
  writeTxt("kim1.txt", u("하나\r\n둘\r\n셋\r\n"));
  show();
  choose(u("kim1.txt"));
  ASSERT_EQ(viewer_->Label1.Caption(), u("4"));
  QPlainTextEdit* edit = viewer_->Text1.textEdit();
  edit->moveCursor(QTextCursor::End);
  // The cursor stands on the empty fourth line; the inserted text fills it and its one break adds
  // a fifth.
  edit->insertPlainText(u("넷\n다섯"));
  EXPECT_EQ(viewer_->Label1.Caption(), u("5"));
  QFile f(txt(u("kim1.txt")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(vl::text::fromAnsi(f.readAll()), u("하나\r\n둘\r\n셋\r\n"));
}

TEST_F(Viewer, ALineWiderThanTheBoxShowsAndCountsAsSeveral) {
  QString verse;
  for (int i = 0; i < 12; ++i) verse += u("태초에 하나님이 천지를 창조하시니라 ");
  writeTxt("kim1.txt", u("[창세기 1장 1절]  ") + verse + u("\r\n"));
  show();
  choose(u("kim1.txt"));
  const QStringList lines = displayedLines(viewer_->Text1);
  ASSERT_GE(lines.size(), 4) << "wrapped, plus the empty line after the last";
  // The count follows the lines as wrapped in the box; going by line ends alone it would be 2.
  EXPECT_EQ(viewer_->Label1.Caption(), QString::number(lines.size()));
  // Joined without a separator the pieces must give the text back, so wrapping neither drops nor
  // adds a character, blanks included.
  EXPECT_EQ(lines.mid(0, lines.size() - 1).join(QString()), u("[창세기 1장 1절]  ") + verse);
  EXPECT_EQ(lines.last(), QString());
  const QFontMetrics fm(viewer_->Text1.textEdit()->font());
  const int room = viewer_->Text1.textEdit()->viewport()->width();
  // Blanks at a wrap stay on their line, so they are trimmed before measuring against the box
  // width.
  for (const QString& l : lines) EXPECT_LE(fm.horizontalAdvance(l.trimmed()), room) << l.toStdString();
}

TEST_F(Viewer, ASecondOpenOnlyBringsTheViewerToTheFront) {
  writeTxt("kim1.txt", u("a"));
  C_FrmTxt* v = openTextViewer();
  // TearDown deletes the viewer through viewer_, so the window may not do it itself.
  v->setDeleteOnUnload(false);
  viewer_ = v;
  ASSERT_EQ(listed(), QStringList{u("kim1.txt")});
  writeTxt("kim2.txt", u("b"));
  // The second call hands back the same window, and kim2.txt, written in between, does not show
  // up.
  EXPECT_EQ(openTextViewer(), v);
  EXPECT_EQ(listed(), QStringList{u("kim1.txt")}) << "the list is not read again";
  EXPECT_EQ(textViewer(), v);
}

}  // namespace
