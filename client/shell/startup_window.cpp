#include "client/shell/startup_window.h"

#include <QDir>
#include <cmath>
#include <cstdint>

#include "client/shell/book_names.h"
#include "client/shell/client_state.h"
#include "common/art.h"
#include "platform/fonts/fonts.h"
#include "platform/settings/settings.h"
#include "platform/shell/shell.h"
#include "platform/text/text.h"

namespace vl::client {

ShowMainWindowFn showMainWindow = nullptr;

using namespace vl::common;
using namespace vl::forms;

namespace {
// Texts of the status line and the message panel.
const char* kStatusOnLoad = "[시작하기]를 클릭하여주세요";
const char* kStatusChecking = "인터넷 연결을 확인하고 있습니다";
const char* kStatusReady = "[시작하기]를 클릭하세요";
const char* kStatusFailed = "인터넷 연결이 되지 못하였습니다.";
const char* kStatusUpdate = "새로운 버젼으로 프로그램이 업데이트되었습니다";
const char* kStatusStarting = "프로그램을 실행합니다";
const char* kStatusFonts = "폰트를 불러오고 있습니다";
const char* kNoInternet1 = "인터넷이 연결되지 않았습니다.";
const char* kNoInternet2 = "다시한번 인터넷을 확인하여 주십시요";
const char* kDefaultVersion = "1.0.0";
const QSize kMsgPanelSize(309, 151);

QString u(const char* s) { return QString::fromUtf8(s); }

// The screen's twips per pixel as a whole number (half to even).
int wholeTpp(double tpp) { return static_cast<int>(std::nearbyint(tpp)); }

// A column value as text; false for NULL or a missing column.
bool textOf(const vl::data::RecordsetPtr& rs, int column, QString* out) {
  if (!rs || rs->eof() || column >= rs->fieldCount() || rs->isNull(column)) return false;
  const QVariant v = rs->field(column);
  *out = v.typeId() == QMetaType::QDateTime ? vl::text::generalDateTime(v.toDateTime()) : v.toString();
  return true;
}
}  // namespace

QString ownVersionText() {
  return QStringLiteral("%1.%2.%3").arg(VL_VERSION_MAJOR).arg(VL_VERSION_MINOR).arg(VL_VERSION_PATCH);
}

C_FrmLogin::C_FrmLogin() : Form("C_FrmLogin") {
  setCaption(QStringLiteral("Versalune - ") + vl::settings::current().domain + QStringLiteral(" -"));
  setBorderStyle(BorderStyle::FixedSingle);
  setMinButton(false);
  setMaxButton(false);
  setStartUpPosition(StartUpPosition::CenterScreen);
  setBackColor(0xFFFFFF);
  setPicture(artPicture(QStringLiteral("frmlogin_bg"), QSize(645, 500)));
  // Reading the icon's pictures waits until the window is on the screen.
  connect(this, &Form::firstPainted, this, [this] { setIcon(programIcon()); }, Qt::QueuedConnection);
  const int tx = wholeTpp(twipsPerPixelX()), ty = wholeTpp(twipsPerPixelY());
  Move(0, 0, 645.0 * tx, 500.0 * ty);

  lblVersion.setFont(u("굴림"), 11.25, true);
  lblVersion.setAlignment(vbCenter);
  lblVersion.setForeColor(0x404040);
  lblVersion.setBackStyle(0);

  Label3.setCaption(u("프로그램 테스트를 위한 버젼입니다"));
  Label3.setBackStyle(0);
  Label3.setForeColor(0x404040);

  Label1.setAlignment(vbCenter);
  Label1.setForeColor(0x404040);
  Label1.setBackStyle(0);
  Label1.setCaption(u(kStatusOnLoad));

  Command2.setStretch(true);
  Command2.setPicture(artPicture(QStringLiteral("frmlogin_start"), QSize(224, 128), u("시작하기")));
  Command2.setMousePointer(vbCustom);
  Command2.onClick = [this] { Command2_Click(); };

  Command1.setStyle(1);
  Command1.setBackColor(0xFFC0C0);
  Command1.setCaption(u("새 버젼 받아오기"));
  Command1.setVisible(false);
  Command1.onClick = [this] { Command1_Click(); };

  Label4.setBackColor(0x808080);
  Label4.setBackStyle(1);
  Label4.setVisible(false);

  for (int i = 0; i <= 4; ++i) {
    Lnum(i).setCaption(QString::number(i + 1) + QStringLiteral("."));
    Lnum(i).setBackStyle(0);
    Lnum(i).setVisible(false);
    Gong_list(i).setBackStyle(0);
    Gong_list(i).setForeColor(0x000000);
    Gong_list(i).setMousePointer(vbCustom);
  }

  // The panel's picture is read when the panel is first shown (a start that reaches its server
  // never shows it); until then the panel has the picture's size, so it is placed alike.
  Pic_MSG.setAutoSize(true);
  Pic_MSG.setVisible(false);
  Pic_MSG.Move(0, 0, toTwipsX(kMsgPanelSize.width()), toTwipsY(kMsgPanelSize.height()));
  LMSG.setFont(u("굴림"), 11.25, false);
  LMSG.setAlignment(vbCenter);
  LMSG.setForeColor(0x004080);
  LMSG.setBackStyle(0);
  CMSG.setBackStyle(0);
  CMSG.setMousePointer(vbCustom);
  CMSG.onClick = [this] { CMSG_Click(); };
}

void C_FrmLogin::Form_Load() {
  lblVersion.setCaption(QStringLiteral("버전 ") + ownVersionText());
  m_DBReady = false;
  M().G_MemberNum = 0;
  Load_Font();
}

void C_FrmLogin::Form_Activate() {
  Label1.setCaption(u(kStatusChecking));
  DB_Set();
  Check_REG();
}

void C_FrmLogin::Load_Font() {
  QString folder = vl::settings::programFolder();
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  m_FontFile = folder + QStringLiteral("h2gtre.ttf");
  vl::fonts::addFontFile(m_FontFile);
}

void C_FrmLogin::DB_Set() {
  Module1State& m = M();
  setScreenMousePointer(vbHourglass);
  m.G_Rs = std::make_shared<vl::data::Recordset>();
  m.G_Cmd = std::make_shared<vl::data::Command>();
  Open_MainDB();
  if (!m.G_MainConn || !m.G_MainConn->isOpen()) return DB_Fail();

  // Newest version
  m.G_Sql = QStringLiteral("SELECT * FROM Update_Info ORDER BY num DESC");
  if (!m.G_MainConn->execute(m.G_Sql, {}, &m.G_Rs)) return DB_Fail();
  m_NewVersion = u(kDefaultVersion);
  if (!m.G_Rs->eof() && !textOf(m.G_Rs, 1, &m_NewVersion)) return DB_Fail();

  // The five newest notices
  m.G_Sql = QStringLiteral("SELECT TOP 5 * FROM Gongi ORDER BY num DESC");
  if (!m.G_MainConn->execute(m.G_Sql, {}, &m.G_Rs)) return DB_Fail();
  for (int i = 0; i <= 4 && !m.G_Rs->eof(); ++i) {
    Lnum(i).setVisible(true);
    QString title;
    if (!textOf(m.G_Rs, 2, &title)) return DB_Fail();
    Gong_list(i).setCaption(title);
    m.G_Rs->moveNext();
  }

  // Server time
  m.G_Cmd->activeConnection = m.G_MainConn;
  m.G_Cmd->commandText = QStringLiteral("Now_Time");
  m.G_Cmd->commandTimeout = 15;
  if (!m.G_Cmd->execute(&m.G_Rs)) return DB_Fail();
  QString now;
  if (!textOf(m.G_Rs, 0, &now)) return DB_Fail();
  m.G_ServerTime = now;
  m.G_Rs.reset();
  m.G_Cmd.reset();

  Close_MainDB();
  setScreenMousePointer(vbDefault);

  m_DBReady = true;
  Command2.setVisible(true);
  m.G_BookNamesKo = u(kBookNamesKo);
  m.G_BookNamesEn = u(kBookNamesEn);
  Label1.setCaption(u(kStatusReady));
  DoEvents();
}

void C_FrmLogin::DB_Fail() {
  Module1State& m = M();
  setScreenMousePointer(vbDefault);
  Command2.setVisible(false);
  LMSG.setCaption(u(kNoInternet1) + QStringLiteral("\r\n") + u(kNoInternet2));
  if (Pic_MSG.Picture().isNull()) {
    Pic_MSG.setPicture(artPicture(QStringLiteral("msg_panel"), kMsgPanelSize, u("확인")));
    centreMsgPanel();
  }
  Pic_MSG.setVisible(true);
  Label1.setCaption(u(kStatusFailed));
  if (m.G_MainConn && m.G_MainConn->isOpen()) Close_MainDB();
  m.G_Rs.reset();
  m.G_Cmd.reset();
  DoEvents();
}

void C_FrmLogin::Check_REG() {
  if (!m_DBReady) return;
  if (ownVersionText() == m_NewVersion) return;
  Label1.setCaption(u(kStatusUpdate));
  DoEvents();
  Command1.setVisible(true);
}

void C_FrmLogin::Command1_Click() {
  // The outcome is not examined: the client ends either way.
  vl::shell::startProgram(vl::settings::programFolder(), QStringLiteral("VersaluneUpdater.exe"));
  EndProgram(0);
}

void C_FrmLogin::Command2_Click() {
  if (!m_DBReady || m_Starting) return;
  m_Starting = true;
  Label1.setCaption(u(kStatusStarting));
  DoEvents();
  M().G_LoggedIn = false;
  Save_Font();
  if (showMainWindow) showMainWindow();
  Unload();
}

// The bar's step is held wide: with fewer than 15 fonts a 16-bit step (309 px x 15 x 100 / N)
// would overflow and stop the collection with an empty list.
void C_FrmLogin::Save_Font() {
  setScreenMousePointer(vbHourglass);
  Label1.setCaption(u(kStatusFonts));
  Label4.setVisible(true);
  const QStringList names = vl::fonts::fontNames();
  const int n = static_cast<int>(names.size());
  if (n == 0) {
    setScreenMousePointer(vbDefault);
    return;
  }
  const double step = std::nearbyint(Label4.Width() * 100.0 / n);
  QString list = names.at(0);
  for (int i = 1; i < n; ++i) {
    if (!names.at(i).contains(QLatin1Char('@'))) list += QLatin1Char(',') + names.at(i);
    Label4.setWidth(step / 100.0 * i);
    DoEvents();
  }
  M().G_FontList = list;
  setScreenMousePointer(vbDefault);
}

void C_FrmLogin::centreMsgPanel() {
  Pic_MSG.Move((ScaleWidth() - Pic_MSG.Width()) / 2, (ScaleHeight() - Pic_MSG.Height()) / 2);
}

void C_FrmLogin::CMSG_Click() { Pic_MSG.setVisible(false); }

void C_FrmLogin::Form_Resize() {
  if (WindowState() == vbMinimized) return;
  const int tx = wholeTpp(twipsPerPixelX()), ty = wholeTpp(twipsPerPixelY());
  if (Width() != 645.0 * tx || Height() != 500.0 * ty) Move(Left(), Top(), 645.0 * tx, 500.0 * ty);
  auto place = [&](Control& c, int top, int left, int width, int height) {
    c.Move(double(left) * tx, double(top) * ty, double(width) * tx, double(height) * ty);
  };
  const double small = 0.6 * ty;
  place(lblVersion, 3, 442, 190, 20);
  place(Label3, 102, 35, 260, 16);
  Label3.setFontSize(small);
  place(Command2, 96, 354, 224, 128);
  place(Label1, 240, 340, 280, 15);
  Label1.setFontSize(small);
  place(Command1, 255, 496, 124, 26);
  place(Label4, 286, 311, 309, 10);
  for (int i = 0; i <= 4; ++i) {
    place(Lnum(i), 170 + 44 * i, 58, 18, 16);
    Lnum(i).setFontSize(small);
    // As wide as the notice board's rules (77 to 286): a longer title stays inside the board.
    Gong_list(i).Move(77.0 * tx, Lnum(i).Top(), 209.0 * tx, 30.0 * tx);
    Gong_list(i).setFontSize(small);
  }
  centreMsgPanel();
  place(LMSG, 26, 22, 269, 53);
  place(CMSG, 82, 88, 147, 45);
}

}  // namespace vl::client
