#include "client/typing/dictionary_window.h"

#include <QPlainTextEdit>
#include <QPointer>

#include "client/shell/client_state.h"
#include "client/typing/side_window.h"
#include "common/art.h"

namespace vl::typing {

using namespace vl::forms;
using vl::client::M;

namespace {
const char* kCaption = "Versalune 성경사전";
const char* kFont = "굴림";

// The casts keep the statements as the servers know them (text parameters travel as NVARCHAR anyway).
// The search text keeps its pattern characters ("%", "_", "[set]"): the member may search with them.
const char* kSearchSql = "SELECT WORD FROM bibledic WHERE WORD LIKE CAST(? AS NVARCHAR(4000)) ORDER BY WORD";
const char* kDescriptionSql = "SELECT BIGO FROM bibledic WHERE WORD = CAST(? AS NVARCHAR(4000))";

QPointer<C_FrmDic> g_window;

// Runs one query of the window on a fresh MainDB connection; false when it did not run.
bool query(const QString& sql, const QString& value) {
  vl::client::Open_MainDB();
  M().G_Sql = sql;
  M().G_Rs.reset();  // never read rows left over from another statement
  bool ok = false;
  if (M().G_MainConn) ok = M().G_MainConn->execute(M().G_Sql, {value}, &M().G_Rs).ok && M().G_Rs;
  return ok;
}
}  // namespace

QString containsPattern(const QString& text) { return QLatin1Char('%') + text + QLatin1Char('%'); }

QString dictionaryDescription(const QString& bigo) {
  QString d = bigo;
  d.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  d.replace(QStringLiteral("다."), QStringLiteral("다.\r\n"));
  return d;
}

C_FrmDic::C_FrmDic() : Form("C_FrmDic") {
  dressSideWindow(*this, QString::fromUtf8(kCaption), 0xADCFE0,
                  vl::common::artPicture(QStringLiteral("dic_bg"), QSize(670, 412)));

  // The band behind the search box keeps its design place in twips.
  Image1.setPicture(vl::common::artPicture(QStringLiteral("dic_search_band"), QSize(538, 38)));
  Image1.Move(555, 720, 8070, 570);

  Text1.setBorderStyle(0);
  Text1.setFontName(QString::fromUtf8(kFont));
  Text1.onKeyPress = [this](int& k) { Text1_KeyPress(k); };

  Command1.setPicture(vl::common::artPicture(QStringLiteral("dic_search_button"), QSize(49, 38), QStringLiteral("검색")));
  Command1.setMousePointer(vbCustom);
  Command1.onClick = [this] { Command1_Click(); };

  List1.setFontName(QString::fromUtf8(kFont));
  List1.onClick = [this] { List1_Click(); };

  downScrollingText(Text2);
  Text2.setFontName(QString::fromUtf8(kFont));

  const PixelGrid g;
  Move(0, 0, 670.0 * g.tx, 412.0 * g.ty);
}

void C_FrmDic::Form_Activate() { Text1.SetFocus(); }

void C_FrmDic::Form_Resize() {
  if (WindowState() == vbMinimized) return;
  const PixelGrid g;
  g.keepSize(*this, 670, 412);
  auto font = [&](Control& c, double base) { c.setFontSize(base / 15.0 * g.ty); };
  g.place(Text1, 53, 216, 351, 27);
  font(Text1, 18);
  Command1.Move(585.0 * g.tx, 60.0 * g.ty, 735, 570);
  g.place(List1, 98, 26, 143, 245);
  font(List1, 11);
  g.place(Text2, 100, 172, 465, 252);
  font(Text2, 14);
}

void C_FrmDic::Command1_Click() { Search(); }

void C_FrmDic::Text1_KeyPress(int& keyAscii) {
  if (keyAscii == 13) Search();
}

// The headwords that contain the text, as typed; a failed query leaves the window as it was.
void C_FrmDic::Search() {
  if (!query(QString::fromUtf8(kSearchSql), containsPattern(Text1.Text()))) {
    vl::client::Close_MainDB();
    return;
  }
  List1.Clear();
  for (auto& rs = M().G_Rs; rs && !rs->eof(); rs->moveNext())
    if (!rs->isNull(0)) List1.AddItem(rs->field(0).toString());
  vl::client::Close_MainDB();
  if (List1.ListCount() > 0) List1.setListIndex(0);
}

void C_FrmDic::List1_Click() {
  const QString word = List1.Text();
  if (query(QString::fromUtf8(kDescriptionSql), word) && !M().G_Rs->eof() && !M().G_Rs->isNull(0))
    Text2.setText(dictionaryDescription(M().G_Rs->field(0).toString()));
  vl::client::Close_MainDB();
}

C_FrmDic* openDictionaryWindow() {
  if (!g_window || !g_window->isLoaded()) g_window = new C_FrmDic;
  g_window->Show();
  return g_window;
}

C_FrmDic* dictionaryWindow() { return g_window; }

}  // namespace vl::typing
