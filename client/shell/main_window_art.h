// The main window's pictures: the program folder's art/<name>.png, or a plain drawing of the same
// size when the file is missing, so the window stays whole and readable.
#pragma once

#include <QPixmap>
#include <QString>

namespace vl::client {

enum class ArtStyle { Band, Link, Title, Button, Small, Panel, Card, Board, Ribbon, Banner, Heading,
                      MessagePanel, QuestionPanel };

QPixmap artPixmap(const QString& name, int width, int height, const QString& caption, ArtStyle style);
inline QPixmap artPixmap(const char* name, int width, int height, const QString& caption, ArtStyle style) {
  return artPixmap(QString::fromLatin1(name), width, height, caption, style);
}

}  // namespace vl::client
