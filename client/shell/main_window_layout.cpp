// The main window's layout: every place is a pixel constant times the screen's twips per pixel,
// relative to the control's container; font sizes are a base size / 15 x the twips per pixel.
#include <QFile>
#include <QListWidget>
#include <QPainter>
#include <QSaveFile>
#include <cmath>

#include "client/shell/client_state.h"
#include "client/shell/main_window.h"

namespace vl::client {

using namespace vl::forms;

namespace {
int16_t wholeTwips(double tpp) { return static_cast<int16_t>(std::nearbyint(tpp)); }

const QColor kNavy(0x1F, 0x2F, 0x55);
const QColor kGold(0xB8, 0x91, 0x3A);
const QColor kMuted(0x6B, 0x5A, 0x3C);
}  // namespace

void C_FrmMain::layout() {
  m_TppX = wholeTwips(twipsPerPixelX());
  m_TppY = wholeTwips(twipsPerPixelY());
  if (WindowState() == vbMinimized) return;
  const double X = m_TppX, Y = m_TppY;
  const double iw = ScaleWidth(), ih = ScaleHeight();
  const double outerHeight = toTwipsY(widget()->frameGeometry().height());

  // Sizes the layout keeps as they are; the window is designed with them.
  if (Left_Menu.Width() == 0) {
    Left_Menu.Move(0, 0, 239 * X, 750 * Y);
    Pic_Home.Move(0, 0, 765 * X, 877 * Y);
    Top_Menu.Move(0, 0, Left_Menu.Width() + Pic_Home.Width(), 100 * Y);
    Picture1.Move(0, 0, 211 * X, 129 * Y);
    Picture2.Move(0, 0, 211 * X, 129 * Y);
    CMD_Alert.Move(0, 0, 319 * X, 169 * Y);
    Pic_Support.Move(0, 0, 531 * X, 416 * Y);
    Pic_Support2.Move(0, 0, 370 * X, 200 * Y);
  }

  Picture3.Move(0, 0, iw, 54 * Y);
  Top_Menu.Move((iw - Top_Menu.Width()) / 2, 54 * Y, Left_Menu.Width() + Pic_Home.Width(), 100 * Y);
  LinkSite(0).Move((iw - 1010 * X) / 2, 0);
  for (int i = 1; i <= 14; ++i) LinkSite(i).Move(LinkSite(i - 1).Left() + LinkSite(i - 1).Width(), LinkSite(i).Top());
  Left_Menu.Move(Top_Menu.Left(), Top_Menu.Top() + Top_Menu.Height());
  Pic_Home.Move(Left_Menu.Left() + Left_Menu.Width(), Top_Menu.Top() + Top_Menu.Height());
  WB1.Move(Left_Menu.Left() + Left_Menu.Width() - 2 * Y, Pic_Home.Top() - 2 * Y,
           Top_Menu.Width() - Left_Menu.Width(), outerHeight - Top_Menu.Height());
  // Centred with the size they have now.
  CMD_Alert.Move((iw - CMD_Alert.Width()) / 2, (ih - CMD_Alert.Height()) / 2, 319 * X, 169 * Y);
  Pic_MSG.Move(CMD_Alert.Left(), CMD_Alert.Top(), 309 * X, 151 * Y);
  Pic_YESNO.Move(CMD_Alert.Left(), CMD_Alert.Top(), 309 * X, 151 * Y);
  Pic_Support.Move((iw - Pic_Support.Width()) / 2, (ih - Pic_Support.Height()) / 2, 531 * X, 416 * Y);
  Pic_Support2.Move(Pic_Support2.Left(), Pic_Support.Top() + 226 * Y, 370 * X, 200 * Y);

  const int rowLeft[8] = {235, 330, 425, 520, 615, 710, 805, 900};
  Image* row[8] = {&Command1, &Command6, &Command7, &Command2, &Command3, &Command4, &Command5, &Image11};
  for (int i = 0; i < 8; ++i) row[i]->Move(rowLeft[i] * X, 11 * Y);

  Picture1.Move(0, 6 * Y);
  Picture2.Move(0, 6 * Y);
  Image12.Move(1 * X, 138 * Y);
  Image1.Move(1 * X, 206 * Y);
  Image7.Move(1 * X, 274 * Y);
  Image8.Move(1 * X, 340 * Y);
  Image6.Move(20 * X, 410 * Y);
  Image4.Move(1 * X, 458 * Y);

  placeInner();
}

void C_FrmMain::placeInner() {
  const double X = m_TppX, Y = m_TppY;
  const double fx = m_TppX / 15.0, fy = m_TppY / 15.0;

  // Link bar: the confirm-exit box and its caption at the right end (never shown).
  Label18.Move(Picture3.Width() - 60 * X, 18 * Y, 56 * X, 18 * Y);
  Check_End.Move(Label18.Left() - 13 * X, 18 * Y, 13 * X, 13 * Y);

  // Login panel
  Label19.Move(10 * X, 33 * Y, 44 * X, 18 * Y);
  Label20.Move(10 * X, 59 * Y, 44 * X, 18 * Y);
  Txt_ID.Move(56 * X, 30 * Y, 92 * X, 21 * Y);
  Txt_PW.Move(56 * X, 56 * Y, 92 * X, 21 * Y);
  Label1.Move(151 * X, 29 * Y);
  ID_Save.Move(8 * X, 82 * Y, 92 * X, 18 * Y);
  PW_Save.Move(104 * X, 82 * Y, 92 * X, 18 * Y);
  Label2.Move(8 * X, 104 * Y);
  Label3.Move(101 * X, 104 * Y);
  Label19.setFontSize(10 * fx);
  Label20.setFontSize(Label19.FontSize());
  Txt_ID.setFontSize(Label19.FontSize());
  Txt_PW.setFontSize(Label19.FontSize());
  ID_Save.setFontSize(8 * fx);
  PW_Save.setFontSize(ID_Save.FontSize());

  // Member panel
  Image2.Move(11 * X, 10 * Y);
  Label8.Move(42 * X, 12 * Y, 160 * X, 22 * Y);
  Label9.Move(8 * X, 42 * Y, 195 * X, 54 * Y);
  Label6.Move(12 * X, 100 * Y);
  Label7.Move(107 * X, 100 * Y);
  Label8.setFontSize(11 * fx);
  Label9.setFontSize(10 * fx);

  // Dashboard, from top to bottom
  Image5.Move(2 * X, 2 * Y);
  Image9.Move(651 * X, 12 * Y);
  Image13.Move(16 * X, 10 * Y);
  Label4.Move(26 * X, 14 * Y, 440 * X, 26 * Y);
  Label11.Move(80 * X, 63 * Y, 70 * X, 28 * Y);
  Label13.Move(202 * X, 63 * Y, 190 * X, 28 * Y);
  Label16.Move(496 * X, 92 * Y, 250 * X, 32 * Y);
  Label12.Move(80 * X, 119 * Y, 70 * X, 28 * Y);
  Label14.Move(202 * X, 119 * Y, 190 * X, 28 * Y);
  CCB.Move(262 * X, 180 * Y, 112 * X, 22 * Y);
  List1.Move(20 * X, 236 * Y, 355 * X, 233 * Y);
  List2.Move(390 * X, 236 * Y, 355 * X, 233 * Y);
  const int banner1Left[3] = {20, 265, 510};
  for (int i = 0; i <= 2; ++i) Banner1(i).setTop(476 * Y), Banner1(i).setLeft(banner1Left[i] * X);
  Image10.Move(20 * X, 564 * Y);
  Label17.Move(20 * X, 598 * Y, 725 * X, 188 * Y);
  const int banner2Left[4] = {20, 203, 386, 569};
  for (int i = 0; i <= 3; ++i) Banner2(i).setTop(792 * Y), Banner2(i).setLeft(banner2Left[i] * X);
  Label4.setFontSize(14 * fx);
  Label16.setFontSize(18 * fx);
  for (Label* l : {&Label11, &Label12, &Label13, &Label14}) l->setFontSize(13 * fx);
  CCB.setFontSize(9 * fx);
  List1.setFontSize(16 * fx);
  List2.setFontSize(16 * fx);

  // Sponsorship panel
  for (int i = 0; i <= 2; ++i) Label_Sup(i).Move((176 * i + 10) * X, 151 * Y, 164 * X, 88 * Y);

  // Message and question panels
  LMSG.Move(22 * X, 26 * Y, 269 * X, 53 * Y);
  CMSG.Move(88 * X, 82 * Y, 147 * X, 45 * Y);
  LYESNO.Move(3 * X, 23 * Y, 301 * X, 63 * Y);
  CYESNO(1).Move(54 * X, 82 * Y, 67 * X, 45 * Y);
  CYESNO(0).Move(198 * X, 82 * Y, 67 * X, 45 * Y);
  LMSG.setFontSize(11 * fy);
  LYESNO.setFontSize(11 * fy);
}

// The captions over the two book lists, drawn on the dashboard itself.
void C_FrmMain::paintListCaptions(QPainter& p) {
  // In the dashboard's own pixels, with the fonts scaled as the layout scales them.
  const QFont head = makeFont(QStringLiteral("돋움"), 11 * m_TppX / 15.0, true);
  const QFont note = makeFont(QStringLiteral("돋움"), 8.5 * m_TppX / 15.0, false);
  p.setRenderHint(QPainter::TextAntialiasing);
  struct Caption {
    int left;
    const char* title;
    const char* hint;
  };
  for (const Caption& c : {Caption{20, "■ 통독할 성경", "[남은 장/전체 장]  책을 누르면 필사를 시작합니다"},
                           Caption{390, "■ 진행 중인 성경", "책 이름(장:절)  이어서 필사합니다"}}) {
    p.setFont(head);
    p.setPen(kNavy);
    p.drawText(QRectF(c.left, 180, 240, 22), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(c.title));
    p.setFont(note);
    p.setPen(kMuted);
    p.drawText(QRectF(c.left, 206, 355, 24), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(c.hint));
    p.fillRect(QRectF(c.left, 231, 355, 2), kGold);
  }
}

// For end-to-end tests (VERSALUNE_TEST_DUMP names the file): the mode, the dashboard's lists
// and where the login controls are in the window's client area, rewritten after every change
// that matters.
void C_FrmMain::writeTestDump() {
  const QString path = qEnvironmentVariable("VERSALUNE_TEST_DUMP");
  if (path.isEmpty()) return;
  QString out;
  auto line = [&out](const QString& key, const QString& value) {
    QString v = value;
    v.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    out += key + QLatin1Char('=') + v + QLatin1Char('\n');
  };
  line(QStringLiteral("loggedIn"), M().G_LoggedIn ? QStringLiteral("1") : QStringLiteral("0"));
  line(QStringLiteral("Picture1"), Picture1.Visible() ? QStringLiteral("1") : QStringLiteral("0"));
  line(QStringLiteral("Pic_Home"), Pic_Home.Visible() ? QStringLiteral("1") : QStringLiteral("0"));
  line(QStringLiteral("Label9"), Label9.Caption());
  line(QStringLiteral("Label17"), Label17.Caption());
  line(QStringLiteral("Pic_MSG"), Pic_MSG.Visible() ? QStringLiteral("1") : QStringLiteral("0"));
  line(QStringLiteral("LMSG"), LMSG.Caption());
  line(QStringLiteral("ID_Save"), QString::number(ID_Save.Value()));
  line(QStringLiteral("PW_Save"), QString::number(PW_Save.Value()));
  for (int i = 0; i < List1.ListCount(); ++i) line(QStringLiteral("List1"), List1.List(i));
  for (int i = 0; i < List2.ListCount(); ++i) line(QStringLiteral("List2"), List2.List(i));
  const std::pair<const char*, Control*> places[] = {
      {"Txt_ID", &Txt_ID}, {"Txt_PW", &Txt_PW}, {"ID_Save", &ID_Save}, {"PW_Save", &PW_Save},
      {"Label1", &Label1}, {"Label7", &Label7}, {"CYESNO1", &CYESNO(1)}, {"CYESNO0", &CYESNO(0)}};
  for (const auto& [name, c] : places) {
    const QWidget* w = c->widget();
    if (!w) continue;
    const QPoint g = w->mapTo(w->window(), QPoint(0, 0));
    line(QStringLiteral("geom.") + QString::fromLatin1(name),
         QStringLiteral("%1,%2,%3,%4").arg(g.x()).arg(g.y()).arg(w->width()).arg(w->height()));
  }
  // The first line of each book list (lines below it follow at its height), so a test can click a book.
  for (const auto& [name, list] : {std::pair<const char*, ListBox*>{"List1", &List1}, {"List2", &List2}}) {
    const QListWidget* v = list->view();
    if (!v || v->count() == 0) continue;
    const QPoint g = v->viewport()->mapTo(v->window(), QPoint(0, 0));
    line(QStringLiteral("geom.") + QString::fromLatin1(name) + QStringLiteral(".row0"),
         QStringLiteral("%1,%2,%3,%4").arg(g.x()).arg(g.y()).arg(v->viewport()->width()).arg(v->sizeHintForRow(0)));
  }
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return;
  f.write(out.toUtf8());
  f.commit();
}

}  // namespace vl::client
