// Loading the chapter of the member's position (Set_Bible).
#include "client/shell/module1.h"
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

void C_MainTaza::Set_Bible() {
  auto& m = M();
  setScreenMousePointer(vbHourglass);
  vl::client::Open_MemberDB();
  const int book = m.G_BookNum;
  const qint64 member = static_cast<qint64>(m.G_MemberNum);

  auto failureA = [&] {
    Msg_Txt = QString::fromUtf8(kDataError);
    MSG_Set(Msg_Txt);
    vl::client::Close_MemberDB();
    setScreenMousePointer(vbCustom);
    Failure_Msg = Msg_Txt;
    guardHandler("Show", typingHooks().showMainWindow);
    closeSelf();
  };

  // Book row.
  RecordsetPtr rs;
  m.G_Sql = sql::bookRow();
  if (!runStatement(m.G_MemberConn, m.G_Sql, {book}, &rs) || !rs || rs->eof()) return failureA();
  Max_Jang = rs->field(QStringLiteral("book_max")).toInt();

  // Position: a missing row, a failed query or a value that is no position is a data error.
  m.G_Sql = sql::progressRow(m.G_Kind);
  rs.reset();
  if (!runStatement(m.G_MemberConn, m.G_Sql, {vl::client::memberNumText()}, &rs) || !rs || rs->eof() ||
      sql::bookColumn(book).isEmpty())
    return failureA();
  Book_Pos = rs->field(sql::bookColumn(book)).toString();
  const StoredPos pos = parseStoredPos(Book_Pos);
  if (pos.kind == StoredPos::Invalid) return failureA();

  if (pos.kind == StoredPos::Finished) {  // "yes", and an empty position as every other reader counts it
    Label14.setCaption(Book_Ko.value(book - 1));
    if (Sound_On) playSound("complete.wav");
    vl::client::Close_MemberDB();
    Check_Complete();
    Pic_Complete.setVisible(true);
    Pic_Complete.ZOrder(0);
    setScreenMousePointer(vbCustom);
    return;
  }

  Cur_Jang = pos.jang;
  Cur_Jul = pos.jul;
  const bool niv = m.G_Kind == QLatin1String("niv");
  TitleInput t{niv, Book_Ko.value(book - 1), Book_En.value(book - 1), Cur_Jang, Cur_Jul, Max_Jang, Max_Jul};
  Label1.setCaption(chapterStartTitle(t));
  Label2.setCaption(chapterLine(t));

  // Verse count; three chapters count one verse less.
  const QString key = jangKeyFromPos(book, Book_Pos);
  m.G_Sql = sql::verseCount(m.G_BibleVersion);
  rs.reset();
  bool counted = false;
  if (runStatement(m.G_MemberConn, m.G_Sql, {key}, &rs) && rs && !rs->eof()) {
    counted = true;
    Max_Jul = rs->field(0).toInt();
    if (key == QLatin1String("09030") || key == QLatin1String("19072") || key == QLatin1String("47013")) --Max_Jul;
    t.maxJul = Max_Jul;
    Label3.setCaption(verseLine(t));
  } else {
    Label3.setVisible(false);
  }

  // Chapter text (and the Korean text beside it).
  if (List1.isEmpty() || Cur_Jul == 1) {
    vl::client::Open_MainDB();
    m.G_Sql = sql::chapterText(m.G_BibleVersion);
    rs.reset();
    if (!runStatement(m.G_MainConn, m.G_Sql, {key + QLatin1Char('%')}, &rs) || !rs || rs->eof()) {
      Msg_Txt = QString::fromUtf8(kNoVerses);
      MSG_Set(Msg_Txt);
      vl::client::Close_MainDB();
      Failure_Msg = Msg_Txt;
      closeSelf();
      vl::client::Close_MemberDB();
      setScreenMousePointer(vbCustom);
      return;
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
  }
  // Time-span rows of the book and the chapter, once its text is there: a chapter that cannot be
  // loaded was never begun.
  const QString now = clientTime();
  ensureSpan(sql::bookSpanExists(), {m.G_Kind, int(m.G_ReadRound), book, member}, sql::bookSpanInsert(),
             {member, int(m.G_ReadRound), m.G_Kind, book, now, QString(QLatin1String(""))});
  ensureSpan(sql::chapterSpanExists(), {m.G_Kind, int(m.G_ReadRound), key, member}, sql::chapterSpanInsert(),
             {member, int(m.G_ReadRound), m.G_Kind, key, now, QString(QLatin1String(""))});
  // Without a verse count the chapter has as many verses as its text.
  if (!counted) Max_Jul = List1.size();
  Chapter_Loaded = true;

  vl::client::Close_MemberDB();
  Display_Bible();
  Timer1.setEnabled(true);
  setScreenMousePointer(vbCustom);
}

}  // namespace vl::typing
