// Loading the chapter of the member's position (Set_Bible).
#include "client/shell/client_state.h"
#include "client/typing/line_breaking.h"
#include "client/typing/typing_rules.h"
#include "client/typing/typing_sql.h"
#include "client/typing/typing_window.h"
#include "client/typing/typing_window_internal.h"
#include "platform/text/text.h"

namespace vl::typing {

using namespace vl::forms;
using vl::client::M;
using vl::data::RecordsetPtr;
using vl::data::Status;

namespace {
const char* kDataError = "Versalune 데이타에 오류가 발생하였습니다";
const char* kNoVerses = "검색된 성경구절이 없습니다";

// Inserts a time-span row when the query ran and found none.
void ensureSpan(const QString& exists, const QVariantList& key, const QString& insert, const QVariantList& row) {
  auto& m = M();
  RecordsetPtr rs;
  m.G_Sql = exists;
  if (runStatement(m.G_MemberConn, m.G_Sql, key, &rs) && rs && rs->eof()) {
    m.G_Sql = insert;
    runStatement(m.G_MemberConn, m.G_Sql, row);
  }
}
}  // namespace

// The opening's data error: the message, and back to the main window with the position kept.
void C_MainTaza::dataErrorToMainWindow() {
  Msg_Txt = QString::fromUtf8(kDataError);
  MSG_Set(Msg_Txt);
  vl::client::Close_MemberDB();
  setScreenMousePointer(vbCustom);
  Failure_Msg = Msg_Txt;
  guardHandler("Show", typingHooks().showMainWindow);
  closeSelf();
}

// The book's chapters and its stored position; false when either cannot be read.
bool C_MainTaza::readBookAndPosition() {
  auto& m = M();
  const int book = m.G_BookNum;
  RecordsetPtr rs;
  m.G_Sql = sql::bookRow();
  if (!runStatement(m.G_MemberConn, m.G_Sql, {book}, &rs) || !rs || rs->eof()) return false;
  Max_Jang = rs->field(QStringLiteral("book_max")).toInt();

  // A missing row, a failed query or a book with no column is a data error.
  m.G_Sql = sql::progressRow(m.G_Kind);
  rs.reset();
  if (!runStatement(m.G_MemberConn, m.G_Sql, {vl::client::memberNumText()}, &rs) || !rs || rs->eof() ||
      sql::bookColumn(book).isEmpty())
    return false;
  Book_Pos = rs->field(sql::bookColumn(book)).toString();
  return true;
}

// A book finished already: its panel instead of a chapter.
void C_MainTaza::showFinishedBook() {
  Label14.setCaption(Book_Ko.value(M().G_BookNum - 1));
  if (Sound_On) playSound("complete.wav");
  vl::client::Close_MemberDB();
  Check_Complete();
  Pic_Complete.setVisible(true);
  Pic_Complete.ZOrder(0);
  setScreenMousePointer(vbCustom);
}

// The title and chapter lines, and the verse count with its line; false when the chapter has no count.
bool C_MainTaza::showTitlesAndCount(const QString& key) {
  auto& m = M();
  const int book = m.G_BookNum;
  const bool niv = m.G_Kind == QLatin1String("niv");
  TitleInput t{niv, Book_Ko.value(book - 1), Book_En.value(book - 1), Cur_Jang, Cur_Jul, Max_Jang, Max_Jul};
  Label1.setCaption(chapterStartTitle(t));
  Label2.setCaption(chapterLine(t));

  // Verse count; three chapters count one verse less.
  m.G_Sql = sql::verseCount(m.G_BibleVersion);
  RecordsetPtr rs;
  if (runStatement(m.G_MemberConn, m.G_Sql, {key}, &rs) && rs && !rs->eof()) {
    Max_Jul = rs->field(0).toInt();
    if (countsOneVerseMore(key)) --Max_Jul;
    t.maxJul = Max_Jul;
    Label3.setCaption(verseLine(t));
    return true;
  }
  Label3.setVisible(false);
  return false;
}

// The chapter's text into List1 and the Korean text beside it into List2. A chapter without text
// closes the window with its message; false then.
bool C_MainTaza::loadChapterText(const QString& key) {
  auto& m = M();
  vl::client::Open_MainDB();
  m.G_Sql = sql::chapterText(m.G_BibleVersion);
  RecordsetPtr rs;
  if (!runStatement(m.G_MainConn, m.G_Sql, {key + QLatin1Char('%')}, &rs) || !rs || rs->eof()) {
    Msg_Txt = QString::fromUtf8(kNoVerses);
    MSG_Set(Msg_Txt);
    vl::client::Close_MainDB();
    Failure_Msg = Msg_Txt;
    closeSelf();
    vl::client::Close_MemberDB();
    setScreenMousePointer(vbCustom);
    return false;
  }
  List1.clear();
  for (; !rs->eof(); rs->moveNext()) List1 << trimBlanks(rs->field(0).toString());
  m.G_Sql = sql::chapterText(m.G_SubText);
  rs.reset();
  List2.clear();
  if (runStatement(m.G_MainConn, m.G_Sql, {key + QLatin1Char('%')}, &rs) && rs) {
    for (; !rs->eof(); rs->moveNext()) List2 << trimBlanks(rs->field(0).toString());
  }
  vl::client::Close_MainDB();
  return true;
}

// Time-span rows of the book and the chapter, once its text is there: a chapter that cannot be
// loaded was never begun.
void C_MainTaza::openTimeSpans(const QString& key) {
  auto& m = M();
  const int book = m.G_BookNum;
  const qint64 member = static_cast<qint64>(m.G_MemberNum);
  const QString now = clientTime();
  ensureSpan(sql::bookSpanExists(), {m.G_Kind, int(m.G_ReadRound), book, member}, sql::bookSpanInsert(),
             {member, int(m.G_ReadRound), m.G_Kind, book, now, QString(QLatin1String(""))});
  ensureSpan(sql::chapterSpanExists(), {m.G_Kind, int(m.G_ReadRound), key, member}, sql::chapterSpanInsert(),
             {member, int(m.G_ReadRound), m.G_Kind, key, now, QString(QLatin1String(""))});
}

void C_MainTaza::Set_Bible() {
  setScreenMousePointer(vbHourglass);
  vl::client::Open_MemberDB();
  if (!readBookAndPosition()) return dataErrorToMainWindow();
  // A value that is no position is a data error too.
  const StoredPos pos = parseStoredPos(Book_Pos);
  if (pos.kind == StoredPos::Invalid) return dataErrorToMainWindow();
  // "yes", and an empty position as every other reader counts it.
  if (pos.kind == StoredPos::Finished) return showFinishedBook();

  Cur_Jang = pos.jang;
  Cur_Jul = pos.jul;
  const QString key = jangKeyFromPos(M().G_BookNum, Book_Pos);
  const bool counted = showTitlesAndCount(key);
  if ((List1.isEmpty() || Cur_Jul == 1) && !loadChapterText(key)) return;
  openTimeSpans(key);
  // Without a verse count the chapter has as many verses as its text.
  if (!counted) Max_Jul = List1.size();
  Chapter_Loaded = true;

  vl::client::Close_MemberDB();
  Display_Bible();
  Timer1.setEnabled(true);
  setScreenMousePointer(vbCustom);
}

}  // namespace vl::typing
