// Screen-wide facts the windows lay themselves out with: twips per pixel, colours, fonts in
// points, the screen-wide mouse pointer and the custom pointer image.
#pragma once

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QString>
#include <cstdint>

namespace vl::forms {

// Twips per pixel of the screen (1440 / logical DPI), horizontal and vertical. Tests force a
// value (12 and 15 both matter); 0 goes back to the screen's own.
double twipsPerPixelX();
double twipsPerPixelY();
void setTwipsPerPixel(double tpp);
void setTwipsPerPixel(double x, double y);

// Twips to whole pixels and back.
int toPixelsX(double twips);
int toPixelsY(double twips);
double toTwipsX(int pixels);
double toTwipsY(int pixels);

// Colours are &HBBGGRR; values from &H80000000 name system colours (low byte = the index).
using OleColor = uint32_t;
QColor toQColor(OleColor c);
constexpr OleColor kSysButtonFace = 0x8000000F;
constexpr OleColor kSysButtonText = 0x80000012;
constexpr OleColor kSysWindow = 0x80000005;
constexpr OleColor kSysWindowText = 0x80000008;

// The font every control starts with.
inline const char* kDefaultFontName = "굴림";
constexpr double kDefaultFontSize = 9.0;

// A font by its Windows name (through the substitution table), size in points and weight.
// The size keeps its pixel height at the forced twips per pixel: pt * 20 / tpp pixels.
QFont makeFont(const QString& name, double points, bool bold, bool italic = false,
               bool underline = false);

// Mouse pointers by their numbers.
enum PointerKind : int { vbDefault = 0, vbArrow = 1, vbHourglass = 11, vbCustom = 99 };
QCursor cursorFor(int pointer);

// The program's custom pointer (pointer 99); a hand until a picture is given.
void setCustomPointer(const QCursor& cursor);
QCursor customPointer();

// The screen-wide pointer (Screen.MousePointer): 0 ends the override, any other value shows it
// over every window of the program.
void setScreenMousePointer(int pointer);
int screenMousePointer();

}  // namespace vl::forms
