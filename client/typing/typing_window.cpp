// The typing window's frame: controls, pictures, opening, closing, layout and the message panel.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QSaveFile>

#include "client/shell/client_state.h"
#include "client/typing/dictionary_window.h"
#include "client/typing/typed_text_viewer.h"
#include "client/typing/typing_window.h"
#include "client/typing/typing_window_internal.h"
#include "common/art.h"
#include "platform/forms/screen.h"
#include "platform/ime/hangul_input.h"
#include "platform/settings/settings.h"
#include "platform/sound/sound.h"

namespace vl::typing {

using namespace vl::forms;

namespace {
QPointer<C_MainTaza> g_window;

const char* kHint = "Space키를 클릭하시면 오타를 자동으로 구별하여 오타가 포함된 단어는 삭제처리 되어집니다";

// A picture of the program folder's art, or a plain stand-in of the same size with its name on it.
QPixmap art(const char* file, int w, int h, QColor fill, const QString& text = QString(), QColor ink = Qt::black) {
  // The program's art reader: on a HiDPI screen it gives the twice-as-large rendering.
  QPixmap p = vl::common::loadArt(QFileInfo(QString::fromLatin1(file)).completeBaseName());
  if (!p.isNull()) return p;
  p = QPixmap(w, h);
  p.fill(fill);
  if (!text.isEmpty()) {
    QPainter g(&p);
    g.setPen(ink);
    g.setFont(makeFont(QStringLiteral("굴림"), 9, true));
    g.drawText(p.rect(), Qt::AlignCenter, text);
  }
  return p;
}

// The skin number indexes both colour tables directly, so it must be 0 to 3. The bands imitate a
// header 60 pixels high and a footer from 560 to the sheet's end at 639.
QPixmap skinStandIn(int skin) {
  static const QColor band[4] = {QColor(0xD8, 0xE2, 0xEE), QColor(0x8A, 0x5A, 0x2B), QColor(0x20, 0x20, 0x20),
                                 QColor(0x5B, 0x9B, 0xD5)};
  static const QColor sheet[4] = {Qt::white, QColor(0xF3, 0xE6, 0xC4), QColor(0xF4, 0xF4, 0xF4),
                                  QColor(0xE3, 0xF1, 0xFB)};
  QPixmap p(1000, 639);
  p.fill(sheet[skin]);
  QPainter g(&p);
  g.fillRect(0, 0, 1000, 60, band[skin]);
  g.fillRect(0, 560, 1000, 79, band[skin]);
  return p;
}
}  // namespace

TypingHooks& typingHooks() {
  // One object for the whole program, made on first use; connectMainWindow fills it, and until
  // then its hooks are empty.
  static TypingHooks h;
  return h;
}

C_MainTaza* typingWindow() { return g_window.data(); }

C_MainTaza* openTypingWindow() {
  // One typing window at a time: a click that arrives again while it stands only raises it.
  if (C_MainTaza* open = g_window.data(); open && open->isLoaded()) {
    open->Show();
    return open;
  }
  auto* w = new C_MainTaza;
  g_window = w;
  w->Show();
  // The tracked pointer is returned and not w, because loading can already close the window again:
  // if the form was destroyed on the way, the caller gets null and no dangling pointer.
  return g_window.data();
}

C_MainTaza::C_MainTaza() : Form("C_MainTaza") {
  setCaption(QStringLiteral("Versalune 프로그램 - ") + vl::settings::current().domain + QStringLiteral(" -"));
  setBackColor(0xFFFFFF);
  setStartUpPosition(StartUpPosition::CenterScreen);
  Move(0, 0, 15300, 11400);
  setWindowState(vbMaximized);
  // Set during construction already, so typingWindow() finds this window while its pictures and
  // controls are still being made.
  g_window = this;
  loadPictures();
  buildControls();
}

vl::ime::HangulInput* C_MainTaza::hangul() const { return hangul_.data(); }

C_MainTaza::~C_MainTaza() {
  if (hangul_) hangul_->detach();  // before the box goes
  // Form_Unload does this too; the call here covers a window destroyed without having been
  // unloaded.
  unhook();
}

void C_MainTaza::loadPictures() {
  static const char* skins[4] = {"taza_skin0.png", "taza_skin1.png", "taza_skin2.png", "taza_skin3.png"};
  for (int i = 0; i < 4; ++i) {
    Tbg[i] = art(skins[i], 1000, 639, Qt::white);
    if (!QFile::exists(QDir(vl::settings::programFolder()).filePath(QStringLiteral("art/") + skins[i])))
      Tbg[i] = skinStandIn(i);
  }
  const QColor face(0xEE, 0xEE, 0xEE);
  Img_SmallFont = art("taza_font_small.png", 72, 40, face, QStringLiteral("작은글씨"));
  Img_BigFont = art("taza_font_big.png", 72, 40, face, QStringLiteral("큰글씨"));
  Img_Boldx = art("taza_bold_off.png", 72, 40, face, QStringLiteral("굵게"), Qt::gray);
  Img_Bold = art("taza_bold_on.png", 72, 40, face, QStringLiteral("굵게"));
  Img_SoundOff = art("taza_sound_off.png", 72, 40, face, QStringLiteral("소리 ×"));
  Img_SoundOn = art("taza_sound_on.png", 72, 40, face, QStringLiteral("소리 ○"));
  Img_Jul = art("taza_mode_jul.png", 72, 40, face, QStringLiteral("절단위"));
  Img_Jang = art("taza_mode_jang.png", 72, 40, face, QStringLiteral("장단위"));
}

void C_MainTaza::buildControls() {
  Twips_X = twipsPerPixelX();
  Twips_Y = twipsPerPixelY();
  Picture1.setBackColor(0xFFFFFF);
  // ZOrder(1) sends the sheet behind its siblings, while ZOrder(0) further down brings the panels
  // to the front.
  Picture1.ZOrder(1);
  Top_Menu.setPicture(art("taza_counter_bar.png", 992, 90, QColor(0x1F, 0x2F, 0x55)));
  Top_Menu.setAutoSize(true);
  for (Label* l : {&Label16, &Label18, &Label21, &Label20, &Label11, &Label12, &Label13, &Label4}) {
    l->setBackStyle(0);
    l->setAlignment(vbCenter);
  }
  Label11.setCaption(QStringLiteral("929"));
  Label12.setCaption(QStringLiteral("260"));
  Command3.setPicture(art("taza_dic_button.png", 78, 66, QColor(0xB8, 0x91, 0x3A), QStringLiteral("성경사전")));
  Command4.setPicture(art("taza_viewer_button.png", 78, 66, QColor(0xB8, 0x91, 0x3A), QStringLiteral("필사보기")));
  for (Label* l : {&Label1, &Label3, &Label2, &Label6}) l->setBackStyle(0);
  Label1.setAlignment(vbCenter);
  Label3.setAlignment(vbRightJustify);
  Label6.setCaption(QString::fromUtf8(kHint));
  Combo1.setSorted(true);
  Label_home.setPicture(art("taza_home.png", 100, 40, QColor(0xEE, 0xEE, 0xEE), QStringLiteral("처음으로")));

  Pic_MSG.setPicture(art("msg_panel.png", 309, 151, QColor(0xF6, 0xEE, 0xDC)));
  Pic_MSG.setAutoSize(true);
  LMSG.setBackStyle(0);
  LMSG.setAlignment(vbCenter);
  CMSG.setBackStyle(0);
  Pic_MSG.setVisible(false);
  Pic_Complete.setPicture(art("taza_complete.png", 480, 300, QColor(0xF6, 0xEE, 0xDC), QStringLiteral("\n\n\n\n\n\n확인")));
  // The panel takes its picture's size; Form_Resize centres it by its own Width and Height and so
  // relies on this.
  Pic_Complete.setAutoSize(true);
  Label14.setBackStyle(0);
  Label14.setAlignment(vbCenter);
  Label14.setForeColor(0xC0);
  Command1.setBackStyle(0);
  Pic_Complete.setVisible(false);
  Picture2.setPicture(art("taza_allcomplete.png", 520, 340, QColor(0xF6, 0xEE, 0xDC),
                          QStringLiteral("성경 전체를 통독하셨습니다\n\n\n\n\n확인")));
  Picture2.setAutoSize(true);
  Command2.setBackStyle(0);
  Picture2.setVisible(false);
  // Each call puts its panel on top of the one before, so the message panel ends up above both
  // completion panels.
  for (Control* c : std::initializer_list<Control*>{&Pic_Complete, &Picture2, &Pic_MSG}) c->ZOrder(0);

  VScroll1.setMin(0);
  VScroll1.setSmallChange(10);
  VScroll1.setLargeChange(100);
  Bible_Script1.setFont(QStringLiteral("굴림"), 11.25, false);

  TextBox& t = box();
  t.setVisible(false);
  t.setBorderStyle(0);
  // A line edit keeps 2 px of its own inside its edge; taken back so the typed text starts where
  // the model line above it starts.
  t.lineEdit()->setTextMargins(-2, 0, 0, 0);
  t.setBackColor(0xFFFFFF);
  guardTypingBox(this);
  // Attached last, so its commit happens before the box's own key handling sees Enter or Space.
  hangul_ = new vl::ime::HangulInput(t.lineEdit());
  holdTypingInput(this);  // after the composer, so it holds keys before they are composed

  // There is a single typing box, so its handlers, which expect an index, are given 0.
  t.onKeyPress = [this](int& k) { User_Typ_KeyPress(0, k); };
  t.onKeyDown = [this](int& k, int s) { User_Typ_KeyDown(0, k, s); };
  User_Typ.onMouseDown = [this](int i, int b, int s, double x, double y) { User_Typ_MouseDown(i, b, s, x, y); };
  t.onGotFocus = [this] { User_Typ_GotFocus(0); };
  t.onLostFocus = [this] { User_Typ_LostFocus(0); };
  Timer1.onTimer = [this] { Timer1_Timer(); };
  Timer2.onTimer = [this] { Timer2_Timer(); };
  VScroll1.onChange = [this] { VScroll1_Change(); };
  Combo1.onClick = [this] { Combo1_Click(); };
  Combo2.onClick = [this] { Combo2_Click(); };
  Label15.onClick = [this] { Label15_Click(); };
  Label22.onClick = [this] { Label22_Click(); };
  Label7.onClick = [this] { Label7_Click(); };
  Label9.onClick = [this] { Label9_Click(); };
  Label_home.onClick = [this] { Label_home_Click(); };
  Command1.onClick = [this] { Command1_Click(); };
  Command2.onClick = [this] { Command2_Click(); };
  Command3.onClick = [this] { Command3_Click(); };
  Command4.onClick = [this] { Command4_Click(); };
  CMSG.onClick = [this] { CMSG_Click(); };
}

// The stored size is meant for 15 twips per pixel and is rescaled to the screen: "12" stays 12 at
// 15 twips and becomes 9.6, before rounding, at 12. A text that is not a number counts as 0.
double C_MainTaza::displaySize() const {
  return static_cast<double>(roundHalfEvenPoints(vl::client::M().G_FontSize.toDouble() / 15.0 * Twips_X));
}

QString C_MainTaza::typingFontName() const {
  const auto& m = vl::client::M();
  return m.G_Kind == QLatin1String("niv") ? m.G_FontEng : m.G_FontKor;
}

// ---- Opening and closing

void C_MainTaza::Form_Load() {
  Set_Init();
  Set_Bible();
  if (!isLoaded() || unloading_) return;  // a failure path closed the window again
  // Comes last and only for a window that is still open: when Set_Bible has closed it, Form_Unload
  // has already run unhook, and hooking now would undo that.
  Set_Hook();
}

// The order matters. The closing flag goes up first, so that closeSelf does nothing from here on
// and the test dump reports the window as gone. Then the timers stop, so that no tick falls into
// the saving, and Clear_TmpJul and Finish_Taza run before the main window is shown. Each step has
// its own guardHandler call.
void C_MainTaza::Form_Unload(int&) {
  unloading_ = true;
  writeTestDump();
  Timer1.setEnabled(false);
  Timer2.setEnabled(false);
  guardHandler("Clear_TmpJul", [this] { Clear_TmpJul(); });
  // Skipped after the whole Bible has been completed, as All_Complete then stands.
  if (!All_Complete) guardHandler("Finish_Taza", [this] { Finish_Taza(); });
  auto& h = typingHooks();
  guardHandler("Show", h.showMainWindow);
  guardHandler("Display_LoginMode", h.displayLoginMode);
  if (!Failure_Msg.isEmpty() && h.mainMessage) {
    // The message goes to the main window because this window's own panel closes with it. The copy
    // keeps the text unchanged even if the hook's work touches Failure_Msg.
    const QString text = Failure_Msg;
    guardHandler("MSG_Set", [&] { h.mainMessage(text); });
  }
  unhook();
}

// For end-to-end tests (VERSALUNE_TEST_DUMP names the main window's file; this window writes
// beside it, ".typing" added): the window's X window, its title lines and counters, the line being
// typed and where the controls a test clicks stand, rewritten whenever the box is placed or moved.
void C_MainTaza::writeTestDump() {
  const QString base = qEnvironmentVariable("VERSALUNE_TEST_DUMP");
  if (base.isEmpty()) return;
  QString out;
  auto line = [&out](const char* key, const QString& value) {
    QString v = value;
    // Line feeds become blanks, since the reader of the dump expects one key and value per line.
    v.replace(QLatin1Char('\n'), QLatin1Char(' '));
    out += QLatin1String(key) + QLatin1Char('=') + v + QLatin1Char('\n');
  };
  // Form_Unload sets unloading_ before it writes the dump, so the last dump holds loaded=0 and
  // nothing else.
  const bool loaded = isLoaded() && !unloading_;
  line("loaded", loaded ? QStringLiteral("1") : QStringLiteral("0"));
  if (loaded && widget()) {
    line("winId", QString::number(widget()->winId()));
    line("box", box().Visible() ? QStringLiteral("1") : QStringLiteral("0"));
    line("Label1", Label1.Caption());
    line("Label3", Label3.Caption());
    line("Label18", Label18.Caption());
    line("Label21", Label21.Caption());
    line("Label20", Label20.Caption());
    line("Cur_Jul", QString::number(Cur_Jul));
    line("Cur_Line", QString::number(Cur_Line));
    line("line", B_Script.value(Cur_Line));
    line("Pic_Complete", Pic_Complete.Visible() ? QStringLiteral("1") : QStringLiteral("0"));
    line("systemImeTexts", QString::number(hangul_ ? hangul_->systemTexts() : 0));
    for (const auto& [name, c] : {std::pair<const char*, Control*>{"User_Typ", &box()}, {"Label_home", &Label_home},
                                  {"Command3", &Command3}, {"Command4", &Command4},
                                  {"VScroll1", &VScroll1}, {"Pic_Complete", &Pic_Complete}}) {
      const QWidget* w = c->widget();
      if (!w) continue;
      // Positions are in pixels from the top left corner of the top-level window, whatever
      // container the control sits in.
      const QPoint g = w->mapTo(w->window(), QPoint(0, 0));
      out += QStringLiteral("geom.%1=%2,%3,%4,%5\n")
                 .arg(QLatin1String(name)).arg(g.x()).arg(g.y()).arg(w->width()).arg(w->height());
    }
  }
  // QSaveFile writes to a temporary file and puts it in place on commit, so a test that polls the
  // file never reads half a dump.
  QSaveFile f(base + QStringLiteral(".typing"));
  if (!f.open(QIODevice::WriteOnly)) return;
  f.write(out.toUtf8());
  f.commit();
}

void C_MainTaza::closeSelf() {
  // Unloading can lead back here, for instance through a step that fails while closing; the flag
  // stops a second Unload.
  if (unloading_ || !isLoaded()) return;
  Unload();
}

void C_MainTaza::Label_home_Click() { closeSelf(); }

// Modeless beside this window; one that is open already only comes to the front.
void C_MainTaza::Command3_Click() { guardHandler("Command3", [] { openDictionaryWindow(); }); }
void C_MainTaza::Command4_Click() { guardHandler("Command4", [] { openTextViewer(); }); }

void C_MainTaza::playSound(const char* file) {
  vl::sound::play(QDir(vl::settings::programFolder()).filePath(QString::fromLatin1(file)));
}

// ---- Message panel

void C_MainTaza::MSG_Set(const QString& text) {
  // The panel stays until Timer2 ticks or CMSG is clicked. It is raised again each time, as
  // another panel may have come to the front since.
  LMSG.setCaption(text);
  Pic_MSG.setVisible(true);
  Pic_MSG.ZOrder(0);
  Timer2.setEnabled(true);
}

void C_MainTaza::Timer2_Timer() {
  // Switching the timer off at its first tick makes it run once per message.
  Timer2.setEnabled(false);
  Pic_MSG.setVisible(false);
}

void C_MainTaza::CMSG_Click() { Pic_MSG.setVisible(false); }

// ---- Layout

void C_MainTaza::Form_Resize() {
  // The scale is refreshed even for a minimized window, because displaySize and other methods read
  // it outside the layout.
  Twips_X = twipsPerPixelX();
  Twips_Y = twipsPerPixelY();
  // A minimized window has no useful inner size; going on would centre everything in it and also
  // start Timer1.
  if (WindowState() == vbMinimized) return;
  const double tx = Twips_X, ty = Twips_Y;
  const double W = ScaleWidth(), H = ScaleHeight();
  const double sheetW = 1000 * tx;
  CMD_AlertTop = (H - kAlertHeight) / 2;
  CMD_AlertLeft = (W - kAlertWidth) / 2;
  Pic_Complete.Move((W - Pic_Complete.Width()) / 2, (H - Pic_Complete.Height()) / 2);
  // The sheet is 1000 pixels wide and centred: at 15 twips per pixel and an inner width of 28800
  // it is 15000 wide and starts at 6900.
  const double sheetLeft = (W - sheetW) / 2;
  Top_Menu.Move(sheetLeft + 4, 0);
  Top_Pic.Move(sheetLeft, 88 * ty, sheetW, 60 * ty);
  Down_Pic.Move(sheetLeft, H - 80 * ty, sheetW, 80 * ty);
  // Everything that scrolls lies between this edge, 148 pixels down, and the footer's top. With an
  // inner height of 1000 pixels the footer starts at 920, which leaves 772 for the bar and the
  // visible sheet.
  const double barTop = Top_Pic.Top() + Top_Pic.Height();
  VScroll1.Move(sheetLeft + sheetW - 40 * tx, barTop, 17 * tx, Down_Pic.Top() - barTop);
  // The sheet shows between the header and the footer only, so scrolling it repaints no control of theirs.
  Picture1.clipTo(QRect(toPixelsX(sheetLeft), toPixelsY(barTop), toPixelsX(sheetW), toPixelsY(Down_Pic.Top() - barTop)));
  // The bar counts in units of 10 twips, so a value of 50 puts the sheet 500 twips above the bar's
  // top. The bar has to be moved first, because its new Top is the starting point.
  Picture1.Move(sheetLeft, VScroll1.Top() - VScroll1.Value() * 10.0, sheetW, Picture1.Height());
  // Only the size changes; the box keeps its place on the line being typed.
  box().Move(box().Left(), box().Top(), 771 * tx, 22 * ty);
  Picture2.Move((W - Picture2.Width()) / 2, (H - Picture2.Height()) / 2);
  Pic_MSG.Move(CMD_AlertLeft, CMD_AlertTop);

  // Positions and sizes are given in pixels and turned into twips, the font size through
  // basePoints. A base of 0 leaves the font alone, for picture buttons and for controls whose font
  // is set separately.
  auto place = [&](Control& c, double x, double y, double w, double h, double base) {
    c.Move(x * tx, y * ty, w * tx, h * ty);
    if (base > 0) c.setFontSize(basePoints(base));
  };
  place(Label16, 16, 44, 214, 30, 11);
  place(Label18, 252, 40, 140, 34, 16);
  place(Label21, 408, 44, 70, 28, 14);
  place(Label20, 494, 44, 70, 28, 14);
  place(Label11, 628, 14, 52, 26, 13);
  place(Label13, 708, 14, 76, 26, 13);
  place(Label12, 628, 50, 52, 26, 13);
  place(Label4, 708, 50, 76, 26, 13);
  place(Command3, 818, 12, 78, 66, 0);
  place(Command4, 902, 12, 78, 66, 0);
  // Only left, width and height are laid out; the present Top is passed back, and the same holds
  // for Label2 and Label3.
  Label1.Move(0, Label1.Top(), Top_Pic.ScaleWidth(), 40 * ty);
  Label1.setFontSize(basePoints(24));
  Label2.Move(16 * tx, Label2.Top(), 260 * tx, 26 * ty);
  Label3.Move(724 * tx, Label3.Top(), 260 * tx, 26 * ty);
  // These two copy Label20's size, so Label20 must have been placed before; Combo2 depends on
  // Combo1 in the same way.
  Label2.setFontSize(Label20.FontSize());
  Label3.setFontSize(Label20.FontSize());
  place(Label6, 10, 3, 980, 18, 11);
  place(Label15, 16, 30, 72, 40, 0);
  place(Combo1, 96, 30, 200, 26, 14);
  place(Combo2, 304, 30, 120, 26, 0);
  Combo2.setFontSize(Combo1.FontSize());
  place(Label22, 440, 30, 72, 40, 0);
  place(Label7, 520, 30, 72, 40, 0);
  place(Label9, 600, 30, 72, 40, 0);
  place(Label_home, 884, 30, 100, 40, 0);
  place(LMSG, 22, 26, 269, 53, 12);
  place(CMSG, 88, 82, 147, 45, 0);
  place(Label14, 40, 104, 400, 50, 0);
  // Set after place, which got a base of 0, and kept at 26.25 points whatever the screen scale.
  Label14.setFont(QStringLiteral("굴림"), 26.25, true);
  place(Command1, 165, 226, 150, 48, 0);
  place(Command2, 185, 266, 150, 48, 0);

  // Each layout of a window that is not minimized ends with Set_Skin and switches Timer1 on;
  // Form_Unload switches it off.
  guardHandler("Set_Skin", [this] { Set_Skin(); });
  Timer1.setEnabled(true);
}

}  // namespace vl::typing
