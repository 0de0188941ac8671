// On a screen of two device pixels per pixel (QT_SCALE_FACTOR=2) the pictures are drawn from their
// twice-as-large renderings, in the same places and sizes as on a plain screen.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "client/shell/art.h"
#include "client/shell/main_window_art.h"
#include "platform/forms/forms.h"
#include "platform/forms/typing_controls.h"
#include "platform/settings/settings.h"

namespace {

class ScaledApp : public ::testing::Environment {
 public:
  void SetUp() override {
    qputenv("QT_SCALE_FACTOR", "2");
    static int argc = 1;
    static char name[] = "hidpi_art_test";
    static char* argv[] = {name, nullptr};
    if (!qApp) new QApplication(argc, argv);
    vl::settings::setProgramFolder(QStringLiteral(VL_PROGRAM_DIR));
  }
};
::testing::Environment* const kApp = ::testing::AddGlobalTestEnvironment(new ScaledApp);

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

TEST(HiDpiArt, PicturesComeFromTheirTwinsAtTheSameSize) {
  ASSERT_EQ(vl::client::artScale(), 2);
  for (const char* name : {"main_title", "frmlogin_bg", "main_linkbar_bg"}) {
    const QPixmap p = vl::client::loadArt(QString::fromLatin1(name));
    const QImage one(QStringLiteral(VL_PROGRAM_DIR "/art/%1.png").arg(QLatin1String(name)));
    ASSERT_FALSE(p.isNull()) << name;
    EXPECT_EQ(p.devicePixelRatio(), 2.0) << name;
    EXPECT_EQ(vl::forms::pictureSize(p), one.size()) << name;
    EXPECT_EQ(p.size(), one.size() * 2) << name;
  }
  // The main window's plain stand-in for a missing picture is drawn as finely.
  const QPixmap plain = vl::client::artPixmap(QStringLiteral("no_such_picture"), 90, 78, QStringLiteral("NIV"),
                                              vl::client::ArtStyle::Button);
  EXPECT_EQ(plain.devicePixelRatio(), 2.0);
  EXPECT_EQ(vl::forms::pictureSize(plain), QSize(90, 78));
}

TEST(HiDpiArt, AnImageKeepsItsPlaceAndShowsEveryDevicePixel) {
  vl::forms::setTwipsPerPixel(15);
  vl::forms::Form form("HiDpi");
  vl::forms::Image image(&form, "Image1");
  image.setPicture(vl::client::loadArt(QStringLiteral("main_title")));
  const QImage one(QStringLiteral(VL_PROGRAM_DIR "/art/main_title.png"));
  EXPECT_EQ(image.Width(), one.width() * 15.0);
  EXPECT_EQ(image.Height(), one.height() * 15.0);
  EXPECT_EQ(image.widget()->size(), one.size());

  // What the screen gets, device pixel for device pixel: the @2x rendering itself, not the small
  // picture enlarged.
  QImage shown(one.size() * 2, QImage::Format_ARGB32_Premultiplied);
  shown.setDevicePixelRatio(2.0);
  shown.fill(Qt::transparent);
  image.widget()->render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
  const QImage twin(QStringLiteral(VL_PROGRAM_DIR "/art/main_title@2x.png"));
  EXPECT_EQ(differing(shown, twin), 0);
  vl::forms::setTwipsPerPixel(0);
}

// The typing window's bands are parts of its skin: the same part of the twice-as-large rendering.
TEST(HiDpiArt, APartOfAPictureComesFromTheSamePartOfItsTwin) {
  vl::forms::setTwipsPerPixel(15);
  vl::forms::Form form("HiDpi");
  vl::forms::DrawingBox box(&form, "Top_Pic");
  box.Move(0, 0, 300 * 15, 60 * 15);
  box.PaintPicture(vl::client::loadArt(QStringLiteral("taza_skin1")), 0, 0, 300 * 15, 60 * 15, 100, 30, 300, 60);
  QImage shown(600, 120, QImage::Format_ARGB32_Premultiplied);
  shown.setDevicePixelRatio(2.0);
  shown.fill(Qt::transparent);
  box.widget()->render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
  const QImage twin(QStringLiteral(VL_PROGRAM_DIR "/art/taza_skin1@2x.png"));
  EXPECT_EQ(differing(shown, twin.copy(200, 60, 600, 120)), 0);
  vl::forms::setTwipsPerPixel(0);
}

}  // namespace
