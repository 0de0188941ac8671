// Verse, chapter and book progress, and the completion of a read-through.
#include "client/shell/client_state.h"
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
const char* kNextChapter = "다음 장으로 넘어갑니다\r잠시만 기다려 주십시요.";
const char* kNotStarted = "001001";

qint64 memberNum() { return static_cast<qint64>(M().G_MemberNum); }
}  // namespace

// Counts one accepted verse and works out the next position, but leaves both in memory: Book_Pos
// and the counters reach the member's progress row in Finish_Taza. Only the time spans of a
// finished chapter or book are written here.
void C_MainTaza::Save_ToJul(bool endsChapter) {
  auto& m = M();
  setScreenMousePointer(vbHourglass);
  vl::client::Open_MemberDB();
  // Cur_Jang is not advanced in this method, so the key still names the chapter just typed when
  // its span is closed below.
  const QString key = jangKey(m.G_BookNum, Cur_Jang);
  vl::client::Get_NowTime();
  Jang_End = false;
  QString p;
  // countVerse works on a copy of the counters and the two dates, with G_ServerTime as the current
  // time; the results are copied back field by field.
  Counters c{m.G_TotalCnt, m.G_WeekCnt, m.G_TodayCnt, m.G_WeekDate, m.G_LastDate};
  countVerse(c, m.G_ServerTime);
  m.G_TotalCnt = c.total;
  m.G_WeekCnt = c.week;
  m.G_TodayCnt = c.today;
  m.G_WeekDate = c.weekDate;
  m.G_LastDate = c.lastDate;

  // Within a chapter only the verse moves: after chapter 3 verse 5 the position is posCode(3, 6).
  if (!endsChapter) {
    ++Cur_Jul;
    setCaption(QString::number(Cur_Jul));
    p = posCode(Cur_Jang, Cur_Jul);
  } else {
    // At a chapter's end Cur_Jang stays as it is, since Set_Bible takes the new chapter from the
    // stored position. After chapter 3 of 5 that is posCode(4, 1); after chapter 5 it is "yes".
    Cur_Jul = 1;
    Jang_End = true;
    Book_End = QStringLiteral("no");
    const QString now = clientTime();
    if (Cur_Jang < Max_Jang) {
      p = posCode(Cur_Jang + 1, 1);
      Msg_Txt = QString::fromUtf8(kNextChapter);
      MSG_Set(Msg_Txt);
      yieldNoInput();
      setScreenMousePointer(vbHourglass);
      if (Sound_On) playSound("jang.wav");
    } else {
      Book_End = QStringLiteral("yes");
      p = QStringLiteral("yes");
      Label14.setCaption(Book_Ko.value(m.G_BookNum - 1));
      // The last chapter ends the book as well, so both spans get the same end time.
      m.G_Sql = sql::bookSpanEnd();
      runStatement(m.G_MemberConn, m.G_Sql, {now, m.G_Kind, int(m.G_ReadRound), memberNum(), int(m.G_BookNum)});
    }
    m.G_Sql = sql::chapterSpanEnd();
    runStatement(m.G_MemberConn, m.G_Sql, {now, m.G_Kind, int(m.G_ReadRound), key, memberNum()});
  }
  Book_Pos = p;
  Save_Txt();
  vl::client::Close_MemberDB();
  setScreenMousePointer(vbCustom);
}

// Has to run while Label1 and Typed_Jul still belong to the accepted verse: loading a chapter
// changes the title, and Display_Bible2 empties Typed_Jul.
void C_MainTaza::Save_Txt() { vl::client::Append_TxtRecord(Label1.Caption(), Typed_Jul); }

void C_MainTaza::Next_Jul(bool endsChapter) {
  Clear_TmpJul();
  Save_ToJul(endsChapter);
}

void C_MainTaza::Clear_TmpJul() { clearLineMarks(); }

// Goes by the Jang_End and Book_End that Save_ToJul left. Finish_Taza comes first because
// Set_Bible and Check_Complete both read the positions back from the database.
void C_MainTaza::Save_Complete() {
  if (Jang_End) Finish_Taza();
  if (Book_End != QLatin1String("yes")) {
    Display_Info();
    Set_Bible();
  } else {
    if (Sound_On) playSound("complete.wav");
    Check_Complete();
    // Reset so that a later call does not take the next book for a finished one.
    Book_End = QStringLiteral("no");
    Pic_Complete.setVisible(true);
    Pic_Complete.ZOrder(0);
  }
}

void C_MainTaza::Finish_Taza() {
  auto& m = M();
  vl::client::Get_NowTime();
  setScreenMousePointer(vbHourglass);
  vl::client::Open_MemberDB();
  // Without a chapter loaded in this window there is no position to store: the stored one stays.
  if (Book_Pos.isEmpty() && Chapter_Loaded) Book_Pos = posCode(Cur_Jang, Cur_Jul);
  const bool withPosition = Chapter_Loaded && !Book_Pos.isEmpty();
  // withPosition decides both the statement and the list, so the two stay in step: six values
  // without a position, seven with Book_Pos in fourth place.
  QVariantList params{m.G_TotalCnt, m.G_WeekCnt, int(m.G_TodayCnt)};
  if (withPosition) params << Book_Pos;
  params << int(m.G_WeekDate) << m.G_ServerTime << vl::client::memberNumText();
  m.G_Sql = sql::saveProgress(m.G_Kind, m.G_BookNum, withPosition);
  runStatement(m.G_MemberConn, m.G_Sql, params);
  vl::client::Close_MemberDB();
  setScreenMousePointer(vbCustom);
}

// The read-through is complete when none of the 66 books holds an unfinished position. If the row
// cannot be read, All_Complete keeps its earlier value.
void C_MainTaza::Check_Complete() {
  auto& m = M();
  setScreenMousePointer(vbHourglass);
  vl::client::Open_MemberDB();
  RecordsetPtr rs;
  m.G_Sql = sql::progressRow(m.G_Kind);
  if (!runStatement(m.G_MemberConn, m.G_Sql, {vl::client::memberNumText()}, &rs) || !rs || rs->eof()) {
    vl::client::Close_MemberDB();
    setScreenMousePointer(vbCustom);
    return;
  }
  All_Complete = true;
  QString v;  // a NULL keeps the value of the book before
  for (int n = 1; n <= 66; ++n) {
    const QVariant f = rs->field(sql::bookColumn(n));
    if (f.isValid() && !f.isNull()) v = f.toString();
    // An empty value counts as finished, and so do NULLs before the first filled column, as v
    // starts empty. With "yes" in book 5 and NULL in book 6, both count as finished.
    if (v != QLatin1String("yes") && !v.isEmpty()) All_Complete = false;
  }
  vl::client::Close_MemberDB();
  if (All_Complete) Update_Complete();
  setScreenMousePointer(vbCustom);
}

void C_MainTaza::Update_Complete() {
  auto& m = M();
  setScreenMousePointer(vbHourglass);
  vl::client::Open_MemberDB();
  m.G_ReadRound = static_cast<int16_t>(m.G_ReadRound + 1);
  m.G_TotalCnt = 0;
  // Stops at the first statement that fails; what was made before stays.
  [&] {
    // The order of the values is fixed by the statement: the round, 66 start positions, the server
    // time and the member number, 69 in all.
    QVariantList params{int(m.G_ReadRound)};
    for (int b = 1; b <= 66; ++b) params << QString::fromLatin1(kNotStarted);
    params << m.G_ServerTime << vl::client::memberNumText();
    m.G_Sql = sql::newReadThrough(m.G_Kind);
    if (!runStatement(m.G_MemberConn, m.G_Sql, params)) return;
    vl::client::Open_MainDB();
    m.G_Sql = sql::historyInsert(m.G_Kind);
    if (!runStatement(m.G_MainConn, m.G_Sql, {clientTime(), memberNum(), int(m.G_ReadRound)})) return;
    m.G_Sql = sql::readThroughEnd();
    // G_ReadRound was raised above, so the round being closed is one less: going from 2 to 3 ends
    // round 2, and the insert below opens round 3.
    if (!runStatement(m.G_MemberConn, m.G_Sql, {clientTime(), m.G_Kind, memberNum(), int(m.G_ReadRound) - 1})) return;
    m.G_Sql = sql::readThroughInsert();
    runStatement(m.G_MemberConn, m.G_Sql, {memberNum(), int(m.G_ReadRound), m.G_Kind, clientTime(), QString(QLatin1String(""))});
  }();
  vl::client::Close_MemberDB();
  vl::client::Close_MainDB();
  setScreenMousePointer(vbCustom);
}

// After a whole read-through the window stays open with Picture2 in front; after a single book it
// goes home and closes.
void C_MainTaza::Command1_Click() {
  Pic_Complete.setVisible(false);
  if (All_Complete) {
    Picture2.setVisible(true);
    Picture2.ZOrder(0);
    return;
  }
  guardHandler("Set_Home", typingHooks().setHome);
  closeSelf();
}

void C_MainTaza::Command2_Click() {
  guardHandler("Set_Home", typingHooks().setHome);
  closeSelf();
}

}  // namespace vl::typing
