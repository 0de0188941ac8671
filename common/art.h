// The program's pictures, from the program folder's "art/" (PNG files rendered from our SVG
// sources). A missing file gives a plain drawing of the same size, so no window breaks without it.
#pragma once

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace vl::common {

// The screens' device pixels per pixel (QT_SCALE_FACTOR, a HiDPI or 125 % desktop), and the
// rendering the pictures come from on them: 2 (the "@2x" twins) above 1, else 1.
qreal artRatio();
int artScale();

// "art/<name>.png" (or its JPEG copy) of the program folder; a null picture when there is none. Above
// one device pixel per pixel, its "@2x" twin with that device pixel ratio (up to 2), brought to the
// screen's pixels: the same size in pixels, every device pixel its own.
QPixmap loadArt(const QString& name);

// "art/<name>.png" of the program folder, or a plain panel of fallbackSize with the text on it.
QPixmap artPicture(const QString& name, const QSize& fallbackSize, const QString& fallbackText = QString());

// The window icon (every size there is) and the custom pointer (the quill, nib as its hotspot).
QIcon programIcon();
QCursor programPointer();

}  // namespace vl::common
