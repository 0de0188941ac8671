#include "common/art.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>

#include "platform/forms/screen.h"
#include "platform/settings/settings.h"

namespace vl::common {

namespace {
QString artFile(const QString& name, const char* suffix = ".png") {
  return QDir(vl::settings::programFolder()).filePath(QStringLiteral("art/") + name + QLatin1String(suffix));
}

// Read as the format named: guessing it would load every image plugin there is first.
QPixmap readArt(const QString& file, const char* format) {
  QImageReader reader(file, format);
  reader.setAutoDetectImageFormat(false);
  return QPixmap::fromImage(reader.read());
}

// A big background has a JPEG copy beside its PNG: it decodes several times faster.
QPixmap readPicture(const QString& name) {
  const QString jpeg = artFile(name, ".jpg");
  QPixmap p = QFile::exists(jpeg) ? readArt(jpeg, "jpeg") : QPixmap();
  if (p.isNull() && QFile::exists(artFile(name))) p = readArt(artFile(name), "png");
  return p;
}
}  // namespace

qreal artRatio() { return qApp ? qApp->devicePixelRatio() : 1.0; }

int artScale() { return artRatio() > 1.0 ? 2 : 1; }

QPixmap loadArt(const QString& name) {
  // A screen of more device pixels than pixels gets the picture made at twice the size, drawn in
  // the same place: as sharp as the text beside it.
  const qreal ratio = artRatio();
  if (ratio > 1.0) {
    QPixmap p = readPicture(name + QStringLiteral("@2x"));
    if (!p.isNull()) {
      // Between one and two (125 %, 150 %) it is brought to the screen's own pixels once, here,
      // so that each paint puts it down pixel for pixel instead of resampling it.
      if (ratio < 2.0)
        p = p.scaled((QSizeF(p.size()) / 2.0 * ratio).toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      p.setDevicePixelRatio(qMin(ratio, 2.0));
      return p;
    }
  }
  return readPicture(name);
}

QPixmap artPicture(const QString& name, const QSize& fallbackSize, const QString& fallbackText) {
  const QPixmap p = loadArt(name);
  if (!p.isNull()) return p;
  // The plain stand-in: parchment with a navy edge, its text centred.
  QPixmap plain(fallbackSize.isValid() ? fallbackSize : QSize(32, 32));
  plain.fill(QColor(0xF6, 0xEE, 0xDC));
  QPainter painter(&plain);
  painter.setPen(QColor(0x1F, 0x2F, 0x55));
  painter.drawRect(plain.rect().adjusted(0, 0, -1, -1));
  if (!fallbackText.isEmpty()) {
    painter.setFont(vl::forms::makeFont(QStringLiteral("굴림"), 10, true));
    painter.drawText(plain.rect(), Qt::AlignCenter | Qt::TextWordWrap, fallbackText);
  }
  return plain;
}

QIcon programIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    const QString f = artFile(QStringLiteral("icon_%1").arg(size));
    if (QFile::exists(f)) icon.addFile(f, QSize(size, size));
  }
  return icon;
}

QCursor programPointer() {
  const QPixmap p = readArt(artFile(QStringLiteral("cursor_pen")), "png");
  if (!p.isNull()) return QCursor(p, 2, 29);
  return QCursor(Qt::PointingHandCursor);
}

}  // namespace vl::common
