#include "updater/art.h"

#include <QDir>
#include <QFile>
#include <QPainter>

#include "platform/forms/screen.h"
#include "platform/settings/settings.h"

namespace vl::updater {
namespace {
QString artFile(const QString& name) {
  return QDir(vl::settings::programFolder()).filePath(QStringLiteral("art/") + name + QStringLiteral(".png"));
}
}  // namespace

QPixmap bannerPicture() {
  QPixmap p;
  if (p.load(artFile(QStringLiteral("updater_banner")))) return p;
  QPixmap plain(690, 110);
  plain.fill(QColor(0x1F, 0x2F, 0x55));
  QPainter painter(&plain);
  painter.setPen(QColor(0xF6, 0xEE, 0xDC));
  painter.setFont(vl::forms::makeFont(QStringLiteral("굴림"), 16, true));
  painter.drawText(plain.rect(), Qt::AlignCenter, QStringLiteral("Versalune"));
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

}  // namespace vl::updater
