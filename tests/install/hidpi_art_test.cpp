// On a screen of more device pixels than pixels (QT_SCALE_FACTOR) the pictures are drawn from their
// twice-as-large renderings, in the same places and sizes as on a plain screen. Built twice: at a
// scale of 2 and at a desktop's 125 %.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "client/shell/main_window_art.h"
#include "common/art.h"
#include "platform/forms/forms.h"
#include "platform/forms/typing_controls.h"
#include "platform/settings/settings.h"

namespace {

constexpr double kScale = VL_TEST_SCALE;

class ScaledApp : public ::testing::Environment {
 public:
  void SetUp() override {
    qputenv("QT_SCALE_FACTOR", QByteArray::number(kScale));
    static int argc = 1;
    static char name[] = "hidpi_art_test";
    static char* argv[] = {name, nullptr};
    if (!qApp) new QApplication(argc, argv);
    vl::settings::setProgramFolder(QStringLiteral(VL_PROGRAM_DIR));
  }
};
::testing::Environment* const kApp = ::testing::AddGlobalTestEnvironment(new ScaledApp);

QImage art(const QString& file) { return QImage(QStringLiteral(VL_PROGRAM_DIR "/art/") + file); }

// Pixels of a and b that differ in any channel by more than 2.
int differing(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return -1;
  const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  int n = 0;
  for (int r = 0; r < x.height(); ++r)
    for (int c = 0; c < x.width(); ++c) {
      const QRgb p = x.pixel(c, r), q = y.pixel(c, r);
      if (qAbs(qRed(p) - qRed(q)) > 2 || qAbs(qGreen(p) - qGreen(q)) > 2 || qAbs(qBlue(p) - qBlue(q)) > 2 ||
          qAbs(qAlpha(p) - qAlpha(q)) > 2)
        ++n;
    }
  return n;
}

// What the screen gets of a widget, device pixel for device pixel.
QImage shownOf(QWidget* w) {
  QImage shown((QSizeF(w->size()) * kScale).toSize(), QImage::Format_ARGB32_Premultiplied);
  shown.setDevicePixelRatio(kScale);
  shown.fill(Qt::transparent);
  w->render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
  return shown;
}

TEST(HiDpiArt, PicturesComeFromTheirTwinsAtTheSameSize) {
  ASSERT_DOUBLE_EQ(vl::common::artRatio(), kScale);
  ASSERT_EQ(vl::common::artScale(), 2);
  for (const char* name : {"main_title", "frmlogin_bg", "main_linkbar_bg"}) {
    const QPixmap p = vl::common::loadArt(QString::fromLatin1(name));
    const QImage one = art(QString::fromLatin1(name) + ".png");
    ASSERT_FALSE(p.isNull()) << name;
    EXPECT_DOUBLE_EQ(p.devicePixelRatio(), kScale) << name;
    EXPECT_EQ(vl::forms::pictureSize(p), one.size()) << name;
    EXPECT_EQ(p.size(), (QSizeF(one.size()) * kScale).toSize()) << name;
    // As read: the JPEG copy where there is one.
    const QString twin = QString::fromLatin1(name) + (art(QString::fromLatin1(name) + "@2x.jpg").isNull() ? "@2x.png" : "@2x.jpg");
    if (kScale == 2) EXPECT_EQ(differing(p.toImage(), art(twin)), 0) << name;
  }
  // The main window's plain stand-in for a missing picture is drawn as finely.
  const QPixmap plain = vl::client::artPixmap(QStringLiteral("no_such_picture"), 90, 78, QStringLiteral("NIV"),
                                              vl::client::ArtStyle::Button);
  EXPECT_GT(plain.devicePixelRatio(), 1.0);
  EXPECT_EQ(vl::forms::pictureSize(plain), QSize(90, 78));
}

TEST(HiDpiArt, AnImageKeepsItsPlaceAndShowsEveryDevicePixel) {
  vl::forms::setTwipsPerPixel(15);
  vl::forms::Form form("HiDpi");
  vl::forms::Image image(&form, "Image1");
  const QPixmap picture = vl::common::loadArt(QStringLiteral("main_title"));
  image.setPicture(picture);
  const QImage one = art("main_title.png");
  EXPECT_EQ(image.Width(), one.width() * 15.0);
  EXPECT_EQ(image.Height(), one.height() * 15.0);
  EXPECT_EQ(image.widget()->size(), one.size());
  // The picture's own device pixels, not the small picture enlarged or the large one resampled.
  EXPECT_EQ(differing(shownOf(image.widget()), picture.toImage()), 0);
  vl::forms::setTwipsPerPixel(0);
}

// The typing window's bands are parts of its skin: the same part of the twice-as-large rendering.
TEST(HiDpiArt, APartOfAPictureComesFromTheSamePartOfItsTwin) {
  vl::forms::setTwipsPerPixel(15);
  vl::forms::Form form("HiDpi");
  vl::forms::DrawingBox box(&form, "Top_Pic");
  box.Move(0, 0, 300 * 15, 60 * 15);
  const QPixmap skin = vl::common::loadArt(QStringLiteral("taza_skin1"));
  box.PaintPicture(skin, 0, 0, 300 * 15, 60 * 15, 100, 40, 300, 60);
  const QRect part((QRectF(100, 40, 300, 60).topLeft() * kScale).toPoint(), (QSizeF(300, 60) * kScale).toSize());
  EXPECT_EQ(differing(shownOf(box.widget()), skin.toImage().copy(part)), 0);
  vl::forms::setTwipsPerPixel(0);
}

}  // namespace
