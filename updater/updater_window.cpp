#include "updater/updater_window.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>

#include "common/reg_module.h"
#include "platform/net/download.h"
#include "platform/settings/settings.h"
#include "platform/shell/shell.h"
#include "updater/art.h"
#include "updater/update_entry.h"
#include "updater/updater_state.h"

namespace vl::updater {

using namespace vl::common;
using namespace vl::forms;

std::function<void()> endUpdater = [] { EndProgram(0); };

namespace {

const char* kStatusChecking = "업데이트 정보를 점검하고 있습니다";
const char* kVersionUnknown = "1.0.0";  // the newest version while no row has named one
const char* kClientProgram = "Scribewell";
const char* kVersionValue = "Version";
const char* kLocationValue = "Location";

// The window's inner area as designed, in twips.
constexpr double kInnerWidth = 10470;
constexpr double kInnerHeight = 3000;
constexpr OleColor kBarColour = 0x800000;  // navy

QString u(const char* s) { return QString::fromUtf8(s); }

QString textAt(const vl::data::RecordsetPtr& rs, int column) {
  if (!rs || rs->eof() || column >= rs->fieldCount() || rs->isNull(column)) return {};
  return rs->field(column).toString();
}

// Makes the folders of a relative path under the program folder one by one; an existing part
// must be a real folder (a link could lead out of the program folder). The folders it made are
// added to *made, outermost first.
bool makeFolders(const QString& relativeFolder, QStringList* made) {
  QString path = vl::settings::programFolder();
  for (const QString& part : relativeFolder.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    path = QDir(path).filePath(part);
    struct stat st {};
    const QByteArray p = QFile::encodeName(path);
    if (::lstat(p.constData(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) return false;
    } else if (::mkdir(p.constData(), 0777) != 0) {
      return false;
    } else {
      made->append(path);
    }
  }
  return true;
}

// Folders made for a file that did not arrive go again, innermost first (only while empty).
void removeFolders(const QStringList& made) {
  for (auto it = made.crbegin(); it != made.crend(); ++it) ::rmdir(QFile::encodeName(*it).constData());
}

// The window reports nothing; a skipped entry leaves one line for whoever reads stderr.
void note(const QString& entry, const char* why) {
  std::fprintf(stderr, "VersaluneUpdater: entry %s skipped: %s\n", entry.toLocal8Bit().constData(), why);
}

}  // namespace

QString ownVersionText() {
  return QStringLiteral("%1.%2.%3").arg(VL_VERSION_MAJOR).arg(VL_VERSION_MINOR).arg(VL_VERSION_PATCH);
}

FrmMain::FrmMain() : Form("FrmMain") {
  setCaption(vl::settings::current().domain + u(" 업데이트"));
  setBorderStyle(BorderStyle::FixedDialog);
  setMinButton(false);
  setMaxButton(false);
  setStartUpPosition(StartUpPosition::CenterScreen);
  setBackColor(0xFFFFFF);
  setIcon(programIcon());
  // Not shown in the taskbar: a tool window.
  widget()->setWindowFlag(Qt::Tool, true);
  Move(0, 0, kInnerWidth, kInnerHeight);

  Image1.setStretch(true);
  Image1.setPicture(bannerPicture());
  Image1.Move(60, 150, 10350, 1650);

  Frame1.setBackColor(0xFFFFFF);
  Frame1.setBorderStyle(1);
  Frame1.Move(60, 1860, 10335, 1035);

  Label1.setBackStyle(0);
  Label1.setFont(u("굴림"), 12, false);
  Label1.Move(120, 180, 10125, 285);

  Label2.setBackStyle(0);
  Label2.setFont(u("굴림"), 12, false);
  Label2.setAlignment(vbRightJustify);
  Label2.Move(6360, 360, 3855, 285);

  PB1.setBackStyle(1);
  PB1.setBackColor(kBarColour);
  PB1.Move(150, 660, 10005, 225);

  List1.setVisible(false);

  Timer2.onTimer = [this] { Timer2_Timer(); };
  Timer1.onTimer = [this] { Timer1_Timer(); };
}

void FrmMain::Form_Load() {
  Check_REG();
  DB_Set();
  // The second counts from the end of the load, which may have waited for the server.
  Timer2.setEnabled(true);
}

// The designed size is the inner area: the outer size grows by what the window manager's frame takes.
void FrmMain::Form_Resize() {
  if (WindowState() != vbNormal) return;
  const double dw = kInnerWidth - ScaleWidth(), dh = kInnerHeight - ScaleHeight();
  if (std::abs(dw) >= toTwipsX(1) || std::abs(dh) >= toTwipsY(1)) Move(Left(), Top(), Width() + dw, Height() + dh);
}

// The close box ends the updater as its end does (the client started); a fetch under way has
// finished, since the window only handles events between files.
void FrmMain::Form_QueryUnload(int& cancel, UnloadMode mode) {
  if (!isUserClose(mode)) return;
  cancel = 1;
  Timer1.setEnabled(false);
  Timer2.setEnabled(false);
  if (mode == UnloadMode::ControlMenu) Start_Client();
  endUpdater();
}

void FrmMain::Check_REG() {
  Module1State& m = M();
  const QString value = Read_REG(HKEY_CURRENT_USER, QString::fromLatin1(kClientRegistryKey), QString::fromLatin1(kVersionValue));
  if (value == QLatin1String(kErrorKey)) {
    Write_REG(HKEY_CURRENT_USER, QString::fromLatin1(kClientRegistryKey), QString::fromLatin1(kLocationValue),
              vl::settings::programFolder());
    Write_REG(HKEY_CURRENT_USER, QString::fromLatin1(kClientRegistryKey), QString::fromLatin1(kVersionValue),
              ownVersionText());
    m.G_RegVersion = ownVersionText();
  } else {
    QString v = value;
    v.remove(QChar(0));
    m.G_RegVersion = v.left(7);
  }
}

void FrmMain::DB_Set() {
  Module1State& m = M();
  m.G_Rs = std::make_shared<vl::data::Recordset>();
  Open_MainDB();
  m.G_Sql = QStringLiteral("SELECT * FROM Update_Info ORDER BY num DESC");
  List1.Clear();
  QString newest = u(kVersionUnknown);
  if (m.G_MainConn->isOpen() && m.G_MainConn->execute(m.G_Sql, {}, &m.G_Rs)) {
    while (!m.G_Rs->eof()) {
      Row_Version = textAt(m.G_Rs, 1);
      if (newest == QLatin1String(kVersionUnknown)) newest = Row_Version;
      if (Row_Version != newest || countsAsInstalled(Row_Version, m.G_RegVersion)) break;
      List1.AddItem(textAt(m.G_Rs, 2));
      m.G_Rs->moveNext();
    }
  }
  m.G_Rs.reset();
  Close_MainDB();
}

void FrmMain::Timer2_Timer() {
  Timer2.setEnabled(false);
  Run_Update();
}

void FrmMain::Run_Update() {
  setScreenMousePointer(vbHourglass);
  Label1.setCaption(u(kStatusChecking));
  DoEvents();
  // What a killed run left behind: its half-fetched temporary files.
  vl::net::removeLeftoverDownloads(vl::settings::programFolder());
  const int n = List1.ListCount();
  if (n > 0) {
    // Recorded before any file is fetched.
    Update_REG(HKEY_CURRENT_USER, QString::fromLatin1(kClientRegistryKey), QString::fromLatin1(kVersionValue), Row_Version);
    PB1.setWidth(0);
    Label2.setCaption(QStringLiteral("0/%1").arg(n));
    const int step = barStep(n);
    DoEvents();
    for (int k = 1; k <= n; ++k) {
      Fetch_Entry(List1.List(k - 1));
      PB1.setWidth(PB1.Width() + step);
      Label2.setCaption(QStringLiteral("%1/%2").arg(k).arg(n));
      DoEvents();
    }
  }
  Timer1.setEnabled(true);
  setScreenMousePointer(vbDefault);
}

void FrmMain::Fetch_Entry(const QString& text) {
  UpdateEntry e;
  if (!parseUpdateEntry(text, &e)) return;
  Label1.setCaption(e.remotePath);
  const QString place = targetRelativePath(e);
  if (place.isEmpty()) {
    note(text, "the target would lie outside the program folder");
    return;
  }
  if (!remotePathStaysInPub(e.remotePath)) {
    note(text, "the remote path would leave /pub/");
    return;
  }
  const QString target = QDir(vl::settings::programFolder()).filePath(place);
  if (isSettingsFile(target)) {
    note(text, "the settings file is never updated");
    return;
  }
  QStringList made;
  const bool placed = makeFolders(place.section(QLatin1Char('/'), 0, -2), &made);
  const QString url = QStringLiteral("http://") + vl::settings::current().web.typing + QStringLiteral("/pub/") + e.remotePath;
  if (!placed || !Download_File(url, target)) removeFolders(made);
}

void FrmMain::Timer1_Timer() {
  Timer1.setEnabled(false);
  Start_Client();
  endUpdater();  // also when the start failed
}

void FrmMain::Start_Client() { vl::shell::startProgram(vl::settings::programFolder(), QString::fromLatin1(kClientProgram)); }

}  // namespace vl::updater
