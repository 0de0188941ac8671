// Line breaking, drawing the typing sheet and scrolling it.
#include <cmath>

#include "client/shell/client_state.h"
#include "client/typing/line_breaking.h"
#include "client/typing/typing_rules.h"
#include "client/typing/typing_window.h"
#include "client/typing/typing_window_internal.h"
#include "platform/forms/msgbox.h"

namespace vl::typing {

using namespace vl::forms;
using vl::client::M;

namespace {
const char* kFatalLayout =
    "이전 버젼의 프로그램과 충돌이 됩니다\r\n[제어판]에서 Versalune을 모두 삭제하신 후\r\n다시 새롭게 다운로드 하여 주십시요";
constexpr uint32_t kVerseLabelColour = 0x80;
constexpr uint32_t kTranslationColour = 0x8080;
constexpr uint32_t kTypedColour = 0xB3CCB5;
constexpr uint32_t kWhite = 0xFFFFFF;

// An index outside the marks reads as 0, a line not yet typed, so Line_Done may be shorter than
// B_Script.
int16_t markOf(const std::vector<int16_t>& marks, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < marks.size() ? marks[i] : 0;
}
}  // namespace

// Reached when breakLines reports a result that cannot be used; the program ends after the
// message.
void C_MainTaza::fatalLayout() {
  MsgBox(QString::fromUtf8(kFatalLayout));
  EndProgram();
}

// Breaks the chapter into lines and sizes the sheet, but prints nothing: the callers start Timer1
// for that. List1, Cur_Jul and Twips_X must be set before.
void C_MainTaza::Display_Bible() {
  const auto& m = M();
  const bool niv = m.G_BibleVersion == QLatin1String("NIV");
  LayoutInput in;
  in.list1 = List1;
  in.list2 = List2;
  in.curJul = Cur_Jul;
  in.typeMode = m.G_TypeMode;
  in.niv = niv;
  in.twipsX = Twips_X;
  // The measuring label: the typing font's name, regular weight, the model size unrounded.
  const QString font = niv ? m.G_FontEng : m.G_FontKor;
  // A size of 16 gives 16 points at 15 twips per pixel and 12.8 at 12.
  Bible_Script1.setFont(font, m.G_FontSize.toDouble() / 15.0 * Twips_X, false);
  // The translation lines are counted in the font they are drawn in, so the sheet is as tall as
  // the lines the drawing makes.
  vl::forms::MeasureLabel trans;
  trans.setFont(QStringLiteral("굴림"), basePoints(11), true);
  in.modelWidth = [this](const QString& s) { return Bible_Script1.widthOf(s); };
  in.wordPx = [this](const QString& w) { return Bible_Script1.wordPixels(w); };
  // Measured at once, unlike the widths, which are measured when breakLines calls for them, so the
  // font must already be set.
  in.blankPx = Bible_Script1.blankPixels();
  // Holds trans by reference, so the input must not be used after this method returns.
  in.transWidth = [&trans](const QString& s) { return trans.widthOf(s); };
  const LayoutResult r = breakLines(in, Line_Done);
  if (r.fatal) return fatalLayout();
  Layout_Txt = r.layoutTxt;
  B_Script = r.bScript;
  B_Script2 = r.bScript2;
  Last_Line = r.lastLine;
  Trans_Lines = r.transLines;
  PIC_Resize();
  setScreenMousePointer(vbCustom);
}

void C_MainTaza::PIC_Resize() {
  const auto& m = M();
  Bible_Script0.setFont(typingFontName(), m.G_FontSize.toDouble() / 15.0 * Twips_X, m.G_Bold != 0);
  Bible_Script0.setCaption(QStringLiteral("가나다"));
  const double h = Bible_Script0.Height();
  // Each line takes its printed text, a typing slot of the same height and 13 pixels, the same
  // pitch as in Display_Bible2, and 160 pixels are added once. With h 300, 15 twips per pixel and
  // 10 lines that is 795 * 10 + 2400 = 10350; 4 translation lines add 375 * 4 = 1500.
  Pic_Height = (2 * h + 13 * Twips_Y) * Last_Line + 160 * Twips_Y;
  if (m.G_BibleVersion == QLatin1String("NIV")) Pic_Height += (5 * Twips_Y + h) * Trans_Lines;
  const double inner = ScaleHeight();
  // The sheet is at least as high as the window's inner area, so a short chapter still fills it.
  Picture1.setHeight(static_cast<float>(Pic_Height) > inner ? Pic_Height : inner);
  VScroll1.setMax(static_cast<int>(std::max<int64_t>(0, scrollMaximum(Pic_Height, inner, VScroll1.Height()))));
}

// Prints the wrapped translation and moves the caller's y below it. Picture1 is left with the
// translation's size and colour, so the caller puts the typing font back.
void C_MainTaza::drawTranslation(const QString& text, double wrapPx, double finalAdvancePx, double& y) {
  Picture1.setForeColor(kTranslationColour);
  // Measured bold, as the lines are printed: a line measured regular passes the width once printed.
  Bible_Script1.setFont(QStringLiteral("굴림"), basePoints(11), true);
  Picture1.setFontSize(basePoints(11));
  const double lineH = Bible_Script1.Height();
  const QStringList lines =
      wrapTranslation(text, wrapPx, Twips_X, [this](const QString& s) { return Bible_Script1.widthOf(s); });
  for (int i = 0; i < lines.size(); ++i) {
    Picture1.setCurrentX(120 * Twips_X);
    Picture1.setCurrentY(y);
    Picture1.Print(lines[i]);
    // One pixel follows each line but the last, which gets finalAdvancePx: two lines of height 200
    // with a final 3, at 15 twips per pixel, move y by 215 + 245 = 460.
    y += lineH + (i + 1 < lines.size() ? 1 : finalAdvancePx) * Twips_Y;
  }
  // Keeps the last line but one; with fewer than two lines this is empty.
  Wrap_Txt = lines.value(lines.size() - 2);
}

// Redraws the whole sheet from B_Script and Line_Done. The first line without a mark gets the box,
// later ones a white slot, and marked ones a filled slot with their text. Whatever stood in the
// box is dropped.
void C_MainTaza::Display_Bible2() {
  const auto& m = M();
  // Comes before any printing, because it clears Picture1 through Set_BG.
  guardHandler("Set_Skin", [this] { Set_Skin(); });
  const double tx = Twips_X, ty = Twips_Y;
  Bible_Script0.setCaption(QStringLiteral("가나다"));
  Bible_Script0.setFont(typingFontName(), m.G_FontSize.toDouble() / 15.0 * tx, m.G_Bold != 0);
  const double h = Bible_Script0.Height();
  const double pitch = 2 * h + 13 * ty;
  TextBox& t = box();
  // Hidden first, since the loop takes a visible box to mean that the line to type has been found.
  t.setVisible(false);
  Bible_Script1.setFontName(QStringLiteral("굴림"));
  B_Script3.clear();
  double y = 12 * ty;
  const bool chapterMode = isChapterMode(m.G_TypeMode);
  const bool nivText = m.G_BibleVersion == QLatin1String("NIV");
  const bool nivKind = m.G_Kind == QLatin1String("niv");
  auto restoreTypingFont = [&] {
    // Bold was switched on for the label; it stays on only with the bold setting.
    Picture1.setFont(typingFontName(), m.G_FontSize.toDouble() / 15.0 * tx, m.G_Bold != 0);
  };
  for (int i = 0; i < B_Script.size(); ++i) {
    // Filled only on lines that carry a verse number; the others get neither label nor
    // translation.
    const QString verse = B_Script2.value(i);
    if (!verse.isEmpty()) {
      if (chapterMode) {
        Picture1.setForeColor(kVerseLabelColour);
        Picture1.setFont(QStringLiteral("굴림"), basePoints(12), true);
        Picture1.setCurrentX((nivKind ? 3 : 10) * tx);
        Picture1.setCurrentY(y);
        Picture1.Print(nivKind ? QStringLiteral("Verse") + verse : verse + QStringLiteral("절"));
        // Verses count from 1 and List2 from 0, so verse 7 reads entry 6; a missing entry gives an
        // empty text. y moves on, so the verse's first line is printed below its translation.
        if (nivText) drawTranslation(List2.value(static_cast<int>(verse.toDouble()) - 1), 760, 1, y);
        restoreTypingFont();
      } else if (nivText) {
        Picture1.setFont(QStringLiteral("굴림"), basePoints(11), true);
        drawTranslation(List2.value(Cur_Jul - 1), 750, 3, y);
        restoreTypingFont();
      }
    }
    B_Script3.push_back(h + y);
    Picture1.setForeColor(kSysButtonText);
    Picture1.setCurrentX(120 * tx);
    Picture1.setCurrentY(y);
    Picture1.Print(B_Script[i]);
    // The slot starts 3 pixels under the printed line: with h 300, y 180 and 15 twips per pixel it
    // is at 525, and the next line is printed at 975.
    const double slotTop = h + y + 3 * ty;
    if (markOf(Line_Done, i) == 0 && !t.Visible()) {
      // The box is emptied, moved and focused before the held keys are released, so that they land
      // in the new line.
      setBoxText(QString());
      t.Move(120 * tx, slotTop, t.Width(), h);
      Cur_Line = i;
      Typed_Jul.clear();
      t.setVisible(true);
      t.SetFocus();
      releaseHeldInput();  // what was typed while the last line was accepted
    } else if (markOf(Line_Done, i) == 0) {
      Picture1.setForeColor(kWhite);
      Picture1.FillBox(120 * tx, slotTop, t.Width(), h);
    } else {
      Picture1.setForeColor(kTypedColour);
      Picture1.FillBox(120 * tx, slotTop, t.Width(), h);
      Picture1.setForeColor(kWhite);
      Picture1.setCurrentX(120 * tx);
      Picture1.setCurrentY(slotTop);
      // Prints the line of the text itself, not what was typed.
      Picture1.Print(B_Script[i]);
    }
    y += pitch;
  }
  setScreenMousePointer(vbCustom);
}

// Goes to the top unless the first line is marked -1. Otherwise the value comes from the box's
// place and the scroll maximum, so Display_Bible2 and PIC_Resize must have run.
void C_MainTaza::Move_Scroll() {
  int64_t v = 0;
  if (markOf(Line_Done, 0) == -1) {
    v = moveScrollValue(true, box().Top(), Bible_Script0.Height(), Twips_Y, VScroll1.Max());
  }
  VScroll1.setValue(static_cast<int>(v));
}

void C_MainTaza::Timer1_Timer() {
  // Switched off first, so each start draws the sheet once.
  Timer1.setEnabled(false);
  PIC_Resize();
  Display_Bible2();
  Move_Scroll();
  writeTestDump();
}

// One scroll unit moves the sheet by 10: a value of 30 puts its top 300 above the bar's top.
void C_MainTaza::VScroll1_Change() { Picture1.setTop(VScroll1.Top() - VScroll1.Value() * 10.0); }

}  // namespace vl::typing
