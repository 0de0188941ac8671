// The dashboard and the Bible choice: the Bible buttons' Click, Set_Home and the book lists' Click.
#include <QStringList>

#include "client/shell/client_state.h"
#include "client/shell/dashboard_model.h"
#include "client/shell/main_window.h"
#include "client/shell/progress_mark.h"

namespace vl::client {

using namespace vl::forms;

namespace {

struct BibleChoice {
  const char* version;
  const char* subText;  // null: unchanged (NIV keeps the Korean text last chosen)
  const char* kind;
};

QStringList itemsOf(const ListBox& list) {
  QStringList out;
  for (int i = 0; i < list.ListCount(); ++i) out << list.List(i);
  return out;
}

void fill(ListBox& list, const QStringList& lines) {
  for (const QString& l : lines) list.AddItem(l);
}

}  // namespace

void C_FrmMain::Bible_Click(Image& button) {
  if (!loggedInOrAsk()) return;
  Module1State& m = M();
  BibleChoice c{"HRV", "hrv", "hrv"};
  if (&button == &Command6) c = {"HEV", "hev", "hrv"};
  else if (&button == &Command7) c = {"HEB", "heb", "heb"};
  else if (&button == &Command2) c = {"NIV", nullptr, "niv"};
  m.G_BibleVersion = QString::fromLatin1(c.version);
  if (c.subText) m.G_SubText = QString::fromLatin1(c.subText);
  m.G_Kind = QString::fromLatin1(c.kind);
  Send_Data();
  Set_Home();
  WB1.setVisible(false);
  Pic_Home.setVisible(true);
}

void C_FrmMain::Set_Home() {
  Module1State& m = M();
  for (int pass = 0; pass < 2; ++pass) {
    setScreenMousePointer(vbHourglass);
    Label9.setCaption(totalsText(m.G_TotalCnt, m.G_WeekCnt, m.G_TodayCnt));
    if (const auto t = versionTexts(m.G_BibleVersion)) {
      Label4.setCaption(t->label4);
      Label16.setCaption(t->label16);
      Label13.setCaption(t->label13);
      Label14.setCaption(t->label14);
    }
    Label8.setCaption(greetingText(m.G_MemberId));
    const std::optional<QVariantList> books = Read_HomeRows(m_BookMax);
    const QStringList names = bookNames(m.G_BibleVersion, m.G_BookNamesKo, m.G_BookNamesEn);
    Label17.setCaption(QString());
    List1.Clear();
    List2.Clear();
    List3.Clear();
    List4.Clear();
    if (!books) {
      // No row yet: Send_Data creates it, and the fill starts once more.
      if (pass == 0) {
        Send_Data();
        continue;
      }
      break;
    }
    const DashboardLists lists = buildDashboardLists(books, names, m_BookMax, CCB.Value() == 1);
    Label17.setCaption(lists.label17);
    fill(List1, lists.list1);
    fill(List4, lists.list4);
    fill(List2, lists.list2);
    fill(List3, lists.list3);
    break;
  }
  setScreenMousePointer(vbCustom);
  writeTestDump();
}

void C_FrmMain::List_Click(bool inProgressList) {
  Module1State& m = M();
  const ListBox& list = inProgressList ? List2 : List1;
  const ListBox& numbers = inProgressList ? List3 : List4;
  m.G_BookNum = bookOfLine(itemsOf(numbers), list.ListIndex());
  if (m.G_Sound == 1) playSound("start.wav");
  if (!openTypingWindow) return;
  if (inProgressList) setScreenMousePointer(vbHourglass);
  // A book that cannot open closes its window again at once, and that window's closing has shown
  // this one with the message: it stays, or the program would be left without a window.
  if (!openTypingWindow()) return;
  // The program's own unload: no question, the login mark stays.
  Unload();
}

}  // namespace vl::client
