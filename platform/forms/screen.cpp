/*
 * Converts between twips, pixels, colours, fonts and pointers for the windows. The twips-per-pixel
 * functions are the base: the pixel conversions and makeFont read them at call time, so a forced
 * value affects later results but nothing already computed. The pointer half keeps the current
 * number here and mirrors it into Qt's override cursor when a GUI application exists.
 */
#include "platform/forms/screen.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <cmath>

#include "platform/fonts/fonts.h"

namespace vl::forms {
namespace {
// Each axis is forced on its own; a value of 0 or less leaves that axis to the screen's DPI.
double g_forcedX = 0, g_forcedY = 0;
int g_screenPointer = vbDefault;
// Built on first use rather than at program load, when no application object exists yet.
QCursor& customCursor() {
  static QCursor c(Qt::PointingHandCursor);
  return c;
}

// Falls back to 96 DPI without a screen or with a useless reading, so callers can divide by it. 96
// DPI gives 15 twips per pixel, 120 gives 12.
double screenDpiX() {
  QScreen* s = QGuiApplication::primaryScreen();
  const double dpi = s ? s->logicalDotsPerInchX() : 96.0;
  return dpi > 0 ? dpi : 96.0;
}
double screenDpiY() {
  QScreen* s = QGuiApplication::primaryScreen();
  const double dpi = s ? s->logicalDotsPerInchY() : 96.0;
  return dpi > 0 ? dpi : 96.0;
}
}  // namespace

double twipsPerPixelX() { return g_forcedX > 0 ? g_forcedX : 1440.0 / screenDpiX(); }
double twipsPerPixelY() { return g_forcedY > 0 ? g_forcedY : 1440.0 / screenDpiY(); }
void setTwipsPerPixel(double tpp) { setTwipsPerPixel(tpp, tpp); }
void setTwipsPerPixel(double x, double y) {
  g_forcedX = x;
  g_forcedY = y;
}

// Halves round away from zero. The way back is not exact: at 15 twips per pixel, 100 twips become
// 7 pixels, and 7 pixels become 105 twips.
int toPixelsX(double twips) { return static_cast<int>(std::lround(twips / twipsPerPixelX())); }
int toPixelsY(double twips) { return static_cast<int>(std::lround(twips / twipsPerPixelY())); }
double toTwipsX(int pixels) { return pixels * twipsPerPixelX(); }
double toTwipsY(int pixels) { return pixels * twipsPerPixelY(); }

QColor toQColor(OleColor c) {
  // The top bit marks a system colour, and then only the low byte counts; an index not listed gets
  // the window colour.
  if (c & 0x80000000u) {
    const QPalette pal = QGuiApplication::palette();
    switch (c & 0xFF) {
      case 0x05: return pal.color(QPalette::Base);            // window background
      case 0x08: return pal.color(QPalette::Text);            // window text
      case 0x0D: return pal.color(QPalette::Highlight);
      case 0x0E: return pal.color(QPalette::HighlightedText);
      case 0x0F: return pal.color(QPalette::Button);          // button face
      case 0x10: return pal.color(QPalette::Dark);            // button shadow
      case 0x11: return pal.color(QPalette::Disabled, QPalette::Text);
      case 0x12: return pal.color(QPalette::ButtonText);
      case 0x14: return pal.color(QPalette::Light);
      case 0x18: return pal.color(QPalette::ToolTipBase);
      case 0x17: return pal.color(QPalette::ToolTipText);
      default: return pal.color(QPalette::Window);
    }
  }
  // Red sits in the low byte: 0xFF8000 is red 0, green 128, blue 255.
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

QFont makeFont(const QString& name, double points, bool bold, bool italic, bool underline) {
  // The Windows name resolves through the substitution table when the font is first used:
  // asking the font database here would fill it before the program has added its own font file,
  // and adding a file empties it again (a second pass over every installed font).
  vl::fonts::installSubstitutions();
  QFont f(name);
  // Points are twentieths of a twip-based inch: keep the pixel height the twips say.
  const double pixels = points * 20.0 / twipsPerPixelY();
  // At 96 DPI with 12 twips per pixel forced, 9 points are 15 pixels, so the font is set to 11.25
  // points. A size of 0 or less keeps Qt's default size.
  if (pixels > 0) f.setPointSizeF(pixels * 72.0 / screenDpiY());
  f.setBold(bold);
  f.setItalic(italic);
  f.setUnderline(underline);
  return f;
}

QCursor cursorFor(int pointer) {
  switch (pointer) {
    case vbArrow: return QCursor(Qt::ArrowCursor);
    case 2: return QCursor(Qt::CrossCursor);
    case 3: return QCursor(Qt::IBeamCursor);
    case vbHourglass: return QCursor(Qt::WaitCursor);
    case 13: return QCursor(Qt::BusyCursor);
    case vbCustom: return customCursor();
    default: return QCursor(Qt::ArrowCursor);
  }
}

void setCustomPointer(const QCursor& cursor) { customCursor() = cursor; }
QCursor customPointer() { return customCursor(); }

// Qt stacks override cursors, so the whole stack is emptied before one is pushed; otherwise 0
// would only uncover an earlier pointer. Without a GUI application just the number is kept.
void setScreenMousePointer(int pointer) {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    g_screenPointer = pointer;
    return;
  }
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
  g_screenPointer = pointer;
  if (pointer != vbDefault) QGuiApplication::setOverrideCursor(cursorFor(pointer));
}
int screenMousePointer() { return g_screenPointer; }

}  // namespace vl::forms
