/*
 * Supplies the banner for the top of the updater window: the stored picture, or, when that loads
 * as null, a dark blue pixmap with the name painted in its middle.
 */
#include "updater/art.h"

#include <QPainter>

#include "platform/forms/screen.h"

namespace vl::updater {

QPixmap bannerPicture() {
  const QPixmap p = vl::common::loadArt(QStringLiteral("updater_banner"));
  if (!p.isNull()) return p;
  QPixmap plain(690, 110);
  plain.fill(QColor(0x1F, 0x2F, 0x55));
  QPainter painter(&plain);
  painter.setPen(QColor(0xF6, 0xEE, 0xDC));
  painter.setFont(vl::forms::makeFont(QStringLiteral("굴림"), 16, true));
  painter.drawText(plain.rect(), Qt::AlignCenter, QStringLiteral("Versalune"));
  return plain;
}

}  // namespace vl::updater
