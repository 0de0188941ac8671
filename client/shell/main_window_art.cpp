#include "client/shell/main_window_art.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>

#include "common/art.h"
#include "platform/forms/screen.h"
#include "platform/settings/settings.h"

namespace vl::client {

using namespace vl::common;

namespace {

// The product's colours.
const QColor kParchment(0xF6, 0xEE, 0xDC);
const QColor kParchmentDark(0xEF, 0xE3, 0xC6);
const QColor kNavy(0x1F, 0x2F, 0x55);
const QColor kBurgundy(0x7A, 0x23, 0x35);
const QColor kGold(0xB8, 0x91, 0x3A);
const QColor kGoldLight(0xD9, 0xB4, 0x5A);

QFont captionFont(int pixelHeight, bool bold) {
  QFont f = vl::forms::makeFont(QStringLiteral("돋움"), 9, bold);
  f.setPixelSize(qMax(8, pixelHeight));
  return f;
}

void roundedBox(QPainter& p, const QRectF& r, const QColor& fill, const QColor& edge, qreal radius) {
  QPainterPath path;
  path.addRoundedRect(r, radius, radius);
  p.fillPath(path, fill);
  p.setPen(QPen(edge, 1.2));
  p.drawPath(path);
}

void button(QPainter& p, const QRectF& r, const QString& text) {
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, QColor(0x2E, 0x44, 0x78));
  g.setColorAt(1, kNavy);
  QPainterPath path;
  path.addRoundedRect(r, 6, 6);
  p.fillPath(path, g);
  p.setPen(QPen(kGold, 1.2));
  p.drawPath(path);
  p.setPen(Qt::white);
  p.setFont(captionFont(static_cast<int>(r.height() * 0.4), true));
  p.drawText(r, Qt::AlignCenter, text);
}

void drawFallback(QPainter& p, int w, int h, const QString& caption, ArtStyle style) {
  const QRectF all(0, 0, w, h);
  const QRectF inner = all.adjusted(1, 1, -1, -1);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // A navy band with a gold line along its foot.
  auto band = [&] {
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(0x2E, 0x44, 0x78));
    g.setColorAt(1, kNavy);
    p.fillRect(all, g);
    p.fillRect(QRectF(0, h - 3, w, 3), kGold);
  };
  switch (style) {
    case ArtStyle::Band:
      band();
      return;
    case ArtStyle::Link: {
      band();
      p.setPen(QColor(255, 255, 255, 60));
      p.drawLine(QPointF(w - 0.5, 10), QPointF(w - 0.5, h - 10));
      p.setPen(kParchment);
      p.setFont(captionFont(12, false));
      p.drawText(all.adjusted(0, 0, 0, -3), Qt::AlignCenter, caption);
      return;
    }
    case ArtStyle::Title: {
      p.fillRect(all, Qt::white);
      p.setPen(kNavy);
      p.setFont(captionFont(22, true));
      const QStringList words = caption.split(QLatin1Char(' '));
      p.drawText(QRectF(10, 14, w - 20, 40), Qt::AlignLeft | Qt::AlignVCenter, words.value(0));
      p.setPen(kBurgundy);
      p.setFont(captionFont(18, true));
      p.drawText(QRectF(10, 52, w - 20, 34), Qt::AlignLeft | Qt::AlignVCenter, words.mid(1).join(QLatin1Char(' ')));
      p.fillRect(QRectF(10, 88, w - 40, 2), kGold);
      return;
    }
    case ArtStyle::Button:
    case ArtStyle::Banner: {
      roundedBox(p, inner, kParchment, kGold, 8);
      p.fillRect(QRectF(6, h - 8, w - 12, 2), kGoldLight);
      p.setPen(kNavy);
      p.setFont(captionFont(qMin(15, h / 3), true));
      p.drawText(inner.adjusted(4, 2, -4, -6), Qt::AlignCenter | Qt::TextWordWrap, caption);
      return;
    }
    case ArtStyle::Small: {
      roundedBox(p, inner, kNavy, kGold, 4);
      p.setPen(Qt::white);
      p.setFont(captionFont(qMax(10, h / 2), false));
      p.drawText(inner, Qt::AlignCenter, caption);
      return;
    }
    case ArtStyle::Panel: {
      roundedBox(p, inner, kParchment, kGold, 6);
      if (!caption.isEmpty()) {
        QPainterPath head;
        head.addRoundedRect(QRectF(1, 1, w - 2, 24), 6, 6);
        p.fillPath(head, kNavy);
        p.setPen(kParchment);
        p.setFont(captionFont(12, true));
        p.drawText(QRectF(0, 1, w, 24), Qt::AlignCenter, caption);
      }
      return;
    }
    case ArtStyle::Card: {
      roundedBox(p, inner, kParchment, kGold, 10);
      p.setPen(kNavy);
      p.setFont(captionFont(15, false));
      p.drawText(inner.adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap, caption);
      return;
    }
    case ArtStyle::Board: {
      p.fillRect(all, Qt::white);
      roundedBox(p, QRectF(16, 50, 460, 110), kNavy, kGold, 10);
      p.setPen(kGoldLight);
      p.setFont(captionFont(17, true));
      p.drawText(QRectF(26, 60, 50, 28), Qt::AlignCenter, QStringLiteral("구약"));
      p.drawText(QRectF(26, 116, 50, 28), Qt::AlignCenter, QStringLiteral("신약"));
      p.drawText(QRectF(150, 60, 40, 28), Qt::AlignCenter, QStringLiteral("장"));
      p.drawText(QRectF(150, 116, 40, 28), Qt::AlignCenter, QStringLiteral("장"));
      p.drawText(QRectF(392, 60, 40, 28), Qt::AlignCenter, QStringLiteral("절"));
      p.drawText(QRectF(392, 116, 40, 28), Qt::AlignCenter, QStringLiteral("절"));
      p.setPen(QPen(kGold, 1));
      p.drawLine(QPointF(30, 104), QPointF(462, 104));
      roundedBox(p, QRectF(490, 60, 258, 90), kParchment, kGold, 12);
      return;
    }
    case ArtStyle::Ribbon: {
      QPainterPath r;
      r.moveTo(0, 0);
      r.lineTo(w, 0);
      r.lineTo(w - 14, h / 2.0);
      r.lineTo(w, h);
      r.lineTo(0, h);
      r.lineTo(14, h / 2.0);
      r.closeSubpath();
      p.fillPath(r, kGoldLight);
      p.setPen(QPen(kGold, 1.2));
      p.drawPath(r);
      return;
    }
    case ArtStyle::Heading: {
      p.fillRect(QRectF(0, h - 4, w, 2), kGold);
      p.setPen(kNavy);
      p.setFont(captionFont(16, true));
      p.drawText(QRectF(8, 0, w - 8, h - 4), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("◆ ") + caption);
      return;
    }
    case ArtStyle::MessagePanel:
    case ArtStyle::QuestionPanel: {
      roundedBox(p, inner, kParchment, kNavy, 10);
      // Under the text, clear of a message's third line (the text area ends at 79).
      p.fillRect(QRectF(12, style == ArtStyle::MessagePanel ? 84 : 80, w - 24, 1), kGold);
      if (style == ArtStyle::MessagePanel) {
        button(p, QRectF(98, 88, 127, 33), QStringLiteral("확인"));
      } else {
        button(p, QRectF(56, 88, 63, 33), QStringLiteral("예"));
        button(p, QRectF(200, 88, 63, 33), QStringLiteral("아니오"));
      }
      return;
    }
  }
}

}  // namespace

QPixmap artPixmap(const QString& name, int width, int height, const QString& caption, ArtStyle style) {
  QPixmap file = loadArt(name);
  if (!file.isNull()) return file;
  const int scale = artScale();
  QPixmap pm(width * scale, height * scale);
  pm.setDevicePixelRatio(scale);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  drawFallback(p, width, height, caption, style);
  return pm;
}

}  // namespace vl::client
