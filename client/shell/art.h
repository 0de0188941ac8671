// The program's pictures, from the program folder's "art/" (PNG files rendered from our SVG
// sources). A missing file gives a plain drawing of the same size, so no window breaks without it.
#pragma once

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace vl::client {

// 2 when a screen has more device pixels than pixels (QT_SCALE_FACTOR, a HiDPI screen), else 1.
int artScale();

// "art/<name>.png" (or its JPEG copy) of the program folder; a null picture when there is none. On
// a HiDPI screen its "@2x" twin, with a device pixel ratio of 2 (the same size in pixels).
QPixmap loadArt(const QString& name);

// "art/<name>.png" of the program folder, or a plain panel of fallbackSize with the text on it.
QPixmap artPicture(const QString& name, const QSize& fallbackSize, const QString& fallbackText = QString());

// The window icon (every size there is) and the custom pointer (the quill, nib as its hotspot).
QIcon programIcon();
QCursor programPointer();

}  // namespace vl::client
