// Display options and skins: setting the window up from the settings, the skins, and the handlers
// of the font, skin, size, bold, sound and mode controls, each saved at once.
#include <cmath>

#include "client/shell/client_state.h"
#include "client/shell/display_settings.h"
#include "client/typing/line_breaking.h"
#include "client/typing/typing_window.h"
#include "client/typing/typing_window_internal.h"
#include "platform/fonts/fonts.h"

namespace vl::typing {

using namespace vl::forms;
using vl::client::M;

namespace {
// One translation's captions. The version is matched against G_BibleVersion in Set_Init, and the
// verse counts are text because they go straight into labels.
struct BibleText {
  const char* version;
  const char* name;
  const char* oldVerses;
  const char* newVerses;
};
const BibleText kBibleTexts[] = {
    {"HRV", "한글 개역 성경", "23144", "7957"},
    {"HEV", "개역 개정 성경", "23145", "7957"},
    {"HEB", "쉬운 성경", "23145", "7959"},
    {"NIV", "NIV 성경", "23145", "7957"},
};
// The order is part of the stored setting: Combo2_Click saves the list index as G_Skin, and the
// same number picks the entry of kSkinLooks and the picture in Tbg. Moving a name means moving all
// three.
const char* kSkinNames[4] = {"웹Skin", "두루마리", "흑백Skin", "하늘색"};
// The tops are in pixels; Set_Skin multiplies them by Twips_Y.
struct SkinLook {
  uint32_t colour;
  int titleTop, lineTop;
};
const SkinLook kSkinLooks[4] = {{0x40, 6, 12}, {0x40C0, 12, 20}, {0x0, 12, 20}, {0x400000, 12, 20}};

bool validSkin(int s) { return s >= 0 && s <= 3; }
// A stored skin outside the four paints the second one.
int paintedSkin() { return validSkin(M().G_Skin) ? M().G_Skin : 1; }
}  // namespace

// Runs the settings through to the controls. Set_Font comes near the end, and Display_Info last,
// because it sets the option pictures and then paints the skin through Set_Skin.
void C_MainTaza::Set_Init() {
  auto& m = M();
  guardHandler("Set_Init", [&] {
    // The lists count from 0 and books from 1, so the other methods read value(G_BookNum - 1).
    Book_Ko = m.G_BookNamesKo.split(QLatin1Char(';'));
    Book_En = m.G_BookNamesEn.split(QLatin1Char(';'));
  });
  for (const BibleText& b : kBibleTexts) {
    // A version outside the table leaves the three labels as they are.
    if (m.G_BibleVersion != QLatin1String(b.version)) continue;
    Label16.setCaption(QString::fromUtf8(b.name));
    Label13.setCaption(QString::fromLatin1(b.oldVerses));
    Label4.setCaption(QString::fromLatin1(b.newVerses));
  }
  Combo2.Clear();
  for (const char* n : kSkinNames) Combo2.AddItem(QString::fromUtf8(n));
  // With a stored skin outside 0 to 3 no entry is selected here, although paintedSkin still paints
  // the second skin.
  if (validSkin(m.G_Skin)) guardHandler("Combo2", [&] { Combo2.setListIndex(m.G_Skin); });
  const double size = displaySize();
  const bool bold = m.G_Bold != 0;
  Picture1.setFont(Picture1.FontName(), size, bold);
  Bible_Script0.setFont(Bible_Script0.FontName(), size, bold);
  box().setFont(box().FontName(), size, bold);
  Cur_Line = 0;
  guardHandler("Set_Font", [this] { Set_Font(); });
  guardHandler("Display_Info", [this] { Display_Info(); });
}

// Fills Combo1 with the configured names first and the substitution names after them, then selects
// the font now used for typing.
void C_MainTaza::Set_Font() {
  const auto& m = M();
  const QString current = typingFontName();
  Combo1.Clear();
  QStringList names;
  for (const QString& n : m.G_FontList.split(QLatin1Char(','), Qt::SkipEmptyParts)) names << n;
  // The Windows names of the substitution table, so a stored "굴림" is found and kept.
  for (const QString& n : vl::fonts::windowsNames())
    if (!names.contains(n)) names << n;
  for (const QString& n : names) Combo1.AddItem(n);
  if (Combo1.ListCount() == 0) return;
  // The first entry is the choice when the current font is not listed. The loop runs to the end,
  // so of two equal names the later one wins.
  int pick = 0;
  for (int i = 0; i < Combo1.ListCount(); ++i)
    if (Combo1.List(i) == current) pick = i;
  Combo1.setListIndex(pick);
}

// Besides the captions and pictures this sets Big_Font and Sound_On, the states that Label15_Click
// and Label7_Click flip, so it must run before either is clicked.
void C_MainTaza::Display_Info() {
  const auto& m = M();
  Label18.setCaption(QString::number(m.G_TotalCnt));
  Label21.setCaption(QString::number(m.G_WeekCnt));
  Label20.setCaption(QString::number(m.G_TodayCnt));
  // Only a size of 16 counts as big. Any other stored size shows as small, and the next click on
  // Label15 goes to 16.
  Big_Font = m.G_FontSize.toDouble() == 16;
  Label15.setPicture(Big_Font ? Img_BigFont : Img_SmallFont);
  Label22.setPicture(m.G_Bold == 1 ? Img_Bold : Img_Boldx);
  const double size = displaySize();
  Bible_Script0.setFont(Bible_Script0.FontName(), size, m.G_Bold == 1);
  box().setFont(box().FontName(), size, m.G_Bold == 1);
  Sound_On = m.G_Sound == 1;
  Label7.setPicture(Sound_On ? Img_SoundOn : Img_SoundOff);
  Label9.setPicture(isChapterMode(m.G_TypeMode) ? Img_Jul : Img_Jang);
  guardHandler("Set_Skin", [this] { Set_Skin(); });
}

// Cuts three parts from one picture: the top strip from row 0, the tiled middle from row 60 in
// Set_BG, and the bottom strip. Set_BG clears Picture1, so the verses have to be printed again
// afterwards.
void C_MainTaza::Set_Skin() {
  Twips_X = twipsPerPixelX();
  Twips_Y = twipsPerPixelY();
  const QPixmap& skin = Tbg[paintedSkin()];
  const QSize skinSize = vl::forms::pictureSize(skin);
  Top_Pic.ShowPicture(skin, 0, 0, Top_Pic.ScaleWidth(), Top_Pic.ScaleHeight(), 0, 0, skinSize.width(), 60);
  Set_BG();
  // Converts the strip's height to pixels to find where it starts in the picture: 1200 twips at 15
  // per pixel are 80 pixels, so a picture 640 pixels high is read from row 560.
  const double footerPx = Down_Pic.ScaleHeight() / Twips_Y;
  Down_Pic.ShowPicture(skin, 0, 0, Down_Pic.ScaleWidth(), Down_Pic.ScaleHeight(), 0, skinSize.height() - footerPx,
                       skinSize.width(), 80);
  // A stored skin outside the four gets the second one's title lines with its picture.
  const SkinLook& look = kSkinLooks[paintedSkin()];
  for (Label* l : {&Label1, &Label3, &Label2}) l->setForeColor(look.colour);
  // At 15 twips per pixel the first skin puts Label1 at 90 and the other two labels at 180.
  Label1.setTop(look.titleTop * Twips_Y);
  Label3.setTop(look.lineTop * Twips_Y);
  Label2.setTop(look.lineTop * Twips_Y);
}

void C_MainTaza::Set_BG() {
  const QPixmap& skin = Tbg[paintedSkin()];
  Picture1.Cls();
  // Tiles the sheet in steps of 500 pixels: at 15 twips per pixel a sheet of 20000 gets tiles at
  // 0, 7500 and 15000. Twips_Y must be set first, as Set_Skin does, because a step of zero would
  // never reach the end.
  const double band = std::round(500 * Twips_Y);
  for (double y = 0; y < Picture1.Height(); y += band) {
    Picture1.PaintPicture(skin, 0, y, Picture1.Width(), 500 * Twips_Y, 0, 60, vl::forms::pictureSize(skin).width(), 500);
  }
  Picture1.Refresh();
}

// The font is kept apart for the "niv" kind and for the others. The sheet is only redrawn; the
// line breaks stay those of the last Display_Bible.
void C_MainTaza::Combo1_Click() {
  auto& m = M();
  const QString name = Combo1.Text();
  if (m.G_Kind == QLatin1String("niv")) m.G_FontEng = name;
  else m.G_FontKor = name;
  Bible_Script0.setFontName(name);
  box().setFontName(name);
  Picture1.setFontName(name);
  Display_Bible2();
  vl::client::Save_Chookie();
}

void C_MainTaza::Combo2_Click() {
  // Stored before painting, because Set_Skin finds its picture through G_Skin.
  M().G_Skin = static_cast<int16_t>(Combo2.ListIndex());
  Set_Skin();
  Display_Bible2();
  vl::client::Save_Chookie();
}

void C_MainTaza::Label15_Click() {
  auto& m = M();
  // Big_Font still holds the old size here, and the picture below depends on that too, so it is
  // flipped only after both are chosen.
  const int size = Big_Font ? 11 : 16;
  Label15.setPicture(Big_Font ? Img_SmallFont : Img_BigFont);
  m.G_FontSize = QString::number(size);
  Big_Font = !Big_Font;
  const double points = displaySize();
  Picture1.setFontSize(points);
  Bible_Script0.setFontSize(points);
  box().setFontSize(points);
  // The order matters: PIC_Resize sets the sheet height that the background is tiled over and the
  // scroll maximum, Display_Bible2 places the box, and Move_Scroll needs both the box's top and
  // that maximum.
  guardHandler("PIC_Resize", [this] { PIC_Resize(); });
  guardHandler("Display_Bible2", [this] { Display_Bible2(); });
  guardHandler("Save_Chookie", [] { vl::client::Save_Chookie(); });
  guardHandler("Move_Scroll", [this] { Move_Scroll(); });
}

void C_MainTaza::Label22_Click() {
  auto& m = M();
  // Any stored value but 1 counts as not bold, so the click turns bold on.
  const bool bold = m.G_Bold != 1;
  Label22.setPicture(bold ? Img_Bold : Img_Boldx);
  m.G_Bold = bold ? 1 : 0;
  Bible_Script0.setFontBold(bold);
  box().setFontBold(bold);
  Picture1.setFontBold(bold);
  guardHandler("Display_Bible2", [this] { Display_Bible2(); });
  guardHandler("Save_Chookie", [] { vl::client::Save_Chookie(); });
}

void C_MainTaza::Label7_Click() {
  auto& m = M();
  Label7.setPicture(Sound_On ? Img_SoundOff : Img_SoundOn);
  m.G_Sound = Sound_On ? 0 : 1;
  Sound_On = !Sound_On;
  guardHandler("Save_Chookie", [] { vl::client::Save_Chookie(); });
}

void C_MainTaza::Label9_Click() {
  auto& m = M();
  if (isChapterMode(m.G_TypeMode)) {
    m.G_TypeMode = QStringLiteral("jul");
    Label9.setPicture(Img_Jang);
  } else {
    m.G_TypeMode = QStringLiteral("jang");
    Label9.setPicture(Img_Jul);
  }
  vl::client::Save_Chookie();
  // The marks belong to the lines of the old mode, so they go before Display_Bible breaks the text
  // anew with Line_Done.
  Clear_TmpJul();
  if (List1.isEmpty()) return;  // no chapter loaded (a finished book): nothing to lay out
  Display_Bible();
  // Display_Bible only breaks and measures; the drawing follows in Timer1_Timer.
  Timer1.setEnabled(true);
}

}  // namespace vl::typing
