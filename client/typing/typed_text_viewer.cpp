/*
 * Lists the typed-text files by a name pattern, shows the clicked one in an edit box and prints
 * what the box displays. A click runs Load_Txt, which reads through readTypedText and replaces the
 * box's text; the box's change event then refreshes the line count. Printing starts from the box
 * and not from the file. It advances a print position shared with the print module, so Set_Print
 * has to set the margins before the first line goes out.
 */
#include "client/typing/typed_text_viewer.h"

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <cmath>

#include "client/shell/client_state.h"
#include "client/typing/print_module.h"
#include "client/typing/side_window.h"
#include "common/art.h"
#include "platform/print/printer.h"
#include "platform/settings/settings.h"
#include "platform/text/text.h"

namespace vl::typing {

using namespace vl::forms;
using vl::client::M;

namespace {
const char* kCaption = "성경통독 내용보기";
const char* kLinesCaption = "총 라인 :";
const char* kTxtFolder = "Txt";
const QString kPatternTail = QStringLiteral("*.txt");

// Printing: the field of each line and the line pitch, in twips.
constexpr int32_t kPrintField = 11000;
constexpr int32_t kLinePitch = 300;

// The pointer clears itself when the form is destroyed, so openTextViewer and textViewer never
// hand out a deleted window.
QPointer<C_FrmTxt> g_window;
}  // namespace

QString typedTextFolder() { return QDir(vl::settings::programFolder()).filePath(QString::fromLatin1(kTxtFolder)); }

// Turns CR LF, a lone CR and a lone LF alike into CR LF and ends the last line too: "a\nb" becomes
// "a\r\nb\r\n", and an empty file gives an empty text. The output parameter is written only on
// success, which lets Load_Txt leave the box untouched on failure.
bool readTypedText(const QString& path, QString* text) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = f.readAll();
  if (f.error() != QFileDevice::NoError) return false;
  // A byte outside the code page shows as a replacement character; the file is only shown.
  const QString all = vl::text::fromAnsi(bytes);
  QString out;
  out.reserve(all.size() + all.size() / 16);
  qsizetype start = 0;
  const qsizetype n = all.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = all.at(i);
    if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
    out += QStringView(all).mid(start, i - start);
    out += QStringLiteral("\r\n");
    // The LF of a CR LF pair is stepped over here; otherwise it would count as a second break and
    // add an empty line after every line.
    if (c == QLatin1Char('\r') && i + 1 < n && all.at(i + 1) == QLatin1Char('\n')) ++i;
    start = i + 1;
  }
  // Only a last line without a break of its own gets here; a text that already ends in a break
  // gains no extra line.
  if (start < n) {
    out += QStringView(all).mid(start);
    out += QStringLiteral("\r\n");
  }
  *text = out;
  return true;
}

C_FrmTxt::C_FrmTxt() : Form("C_FrmTxt") {
  dressSideWindow(*this, QString::fromUtf8(kCaption), 0xAFD0E1,
                  vl::common::artPicture(QStringLiteral("txt_bg"), QSize(796, 616)));

  File1.onClick = [this] { File1_Click(); };

  downScrollingText(Text1);
  Text1.onChange = [this] { Text1_Change(); };

  for (Label* l : {&Label2, &Label1}) {
    l->setForeColor(0xFFFFFF);
    l->setBackStyle(0);
  }
  Label2.setCaption(QString::fromUtf8(kLinesCaption));

  Command2.setPicture(vl::common::artPicture(QStringLiteral("txt_own"), QSize(150, 40), QStringLiteral("내 파일")));
  Command3.setPicture(vl::common::artPicture(QStringLiteral("txt_all"), QSize(150, 40), QStringLiteral("전체 파일")));
  Command1.setPicture(vl::common::artPicture(QStringLiteral("txt_print"), QSize(150, 60), QStringLiteral("인쇄하기")));
  Command2.onClick = [this] { Command2_Click(); };
  Command3.onClick = [this] { Command3_Click(); };
  Command1.onClick = [this] { Command1_Click(); };

  const PixelGrid g;
  Move(0, 0, 802.0 * g.tx, 648.0 * g.ty);
}

void C_FrmTxt::Form_Load() {
  File1.setPattern(vl::client::fileNamePart(M().G_MemberId) + kPatternTail);
  File1.setPath(typedTextFolder());
}

void C_FrmTxt::Form_Resize() {
  if (WindowState() == vbMinimized) return;
  const PixelGrid g;
  g.keepSize(*this, 802, 648);
  auto placePicture = [&](Image& c, int top, int left) {
    g.place(c, top, left, vl::forms::pictureSize(c.Picture()).width(), vl::forms::pictureSize(c.Picture()).height());
  };
  g.place(Label2, 16, 581, 80, 18);
  g.place(Label1, 16, 662, 110, 18);
  placePicture(Command2, 68, 275);
  placePicture(Command3, 68, 434);
  placePicture(Command1, 48, 626);
  g.place(File1, 119, 22, 197, 482);
  g.place(Text1, 123, 229, 544, 470);
  // The size follows the screen scale: 11 points at 15 twips per pixel, and at 12 twips 8.8,
  // rounded to 9.
  const double points = std::nearbyint(11.0 / 15.0 * g.tx);
  for (Control* c : std::initializer_list<Control*>{&Label1, &Label2, &File1, &Text1}) c->setFontSize(points);
}

void C_FrmTxt::Command2_Click() {
  File1.setPattern(vl::client::fileNamePart(M().G_MemberId) + kPatternTail);
  File1.Refresh();
}

void C_FrmTxt::Command3_Click() {
  File1.setPattern(kPatternTail);
  File1.Refresh();
}

void C_FrmTxt::File1_Click() { Load_Txt(); }

// The chosen file into the box; one that cannot be read leaves the box as it was.
void C_FrmTxt::Load_Txt() {
  const QString name = File1.FileName();
  if (name.isEmpty()) return;
  QString text;
  if (!readTypedText(QDir(typedTextFolder()).filePath(name), &text)) return;
  Text1.setText(text);
}

void C_FrmTxt::Text1_Change() { Label1.setCaption(QString::number(Get_LineCount(Text1))); }

// Margins are half an inch on the left and one inch at top and bottom, in twips. A page 16838
// twips high gives a bottom of 15398. The clamp comes before the cast because G_PrtBottom is
// filled from 16 bits, and a very tall page would not fit them.
void C_FrmTxt::Set_Print() {
  G_PrtLeft = 720;
  G_PrtTop = 1440;
  const double bottom = std::nearbyint(vl::print::printer().Height()) - 1440;
  G_PrtBottom = static_cast<int16_t>(std::clamp(bottom, -32768.0, 32767.0));
}

// The box's lines on the default printer, at once; with no printer or a failing one the run stops
// where it stands and nothing is reported.
void C_FrmTxt::Command1_Click() {
  auto& p = vl::print::printer();
  // Drops a job still pending on the shared printer object, so that these lines do not join it.
  p.KillDoc();
  if (!p.ready()) {
    p.KillDoc();
    return;
  }
  Set_Print();
  G_PrtY = G_PrtTop;
  const QStringList lines = displayedLines(Text1);
  for (const QString& line : lines) {
    G_PrtX = G_PrtLeft;
    Print_Text(kPrintField, printLine(line), QStringLiteral("좌"));
    G_PrtY += kLinePitch;
    // Tested after the line is out: with a bottom of 15398 the 47th line moves the position to
    // 15540, and the next line starts a new page.
    if (G_PrtY > G_PrtBottom) {
      p.NewPage();
      G_PrtY = G_PrtTop;
    }
    if (p.failed()) break;
  }
  // EndDoc is tried only when no line failed; if it fails itself, the job is dropped as well.
  if (p.failed() || !p.EndDoc()) p.KillDoc();
}

C_FrmTxt* openTextViewer() {
  // A form object can outlive its unloading, so isLoaded is asked too and an unloaded one is
  // replaced.
  if (!g_window || !g_window->isLoaded()) g_window = new C_FrmTxt;
  g_window->Show();
  return g_window;
}

C_FrmTxt* textViewer() { return g_window; }

}  // namespace vl::typing
