// The sheet's drawing surface: what is recorded shows wherever the box is painted, also far down a
// tall box and when more is drawn after a part was painted; Cls forgets everything.
#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>

#include "platform/forms/form.h"
#include "platform/forms/screen.h"
#include "platform/forms/typing_controls.h"

namespace {

using vl::forms::DrawingBox;

class DrawingBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!QCoreApplication::instance()) {
      static int argc = 1;
      static char name[] = "drawing_box_test";
      static char* argv[] = {name, nullptr};
      new QApplication(argc, argv);
    }
    vl::forms::setTwipsPerPixel(15);
    form_ = std::make_unique<vl::forms::Form>("Sheet");
    box_ = std::make_unique<DrawingBox>(form_.get(), "Picture1");
    box_->Move(0, 0, 200 * 15, 40000 * 15);  // far taller than a screen, as a long chapter's sheet
  }
  void TearDown() override {
    box_.reset();
    form_.reset();
    vl::forms::setTwipsPerPixel(0);
  }
  void fill(uint32_t colour, int x, int y, int w, int h) {
    box_->setForeColor(colour);
    box_->FillBox(x * 15, y * 15, w * 15, h * 15);
  }
  // The box's pixel at (x, y), painted as the window would paint that part.
  QColor pixel(int x, int y) {
    const QImage img = box_->widget()->grab(QRect(0, y - 8, 200, 16)).toImage();
    return img.pixelColor(x, 8);
  }
  std::unique_ptr<vl::forms::Form> form_;
  std::unique_ptr<DrawingBox> box_;
};

TEST_F(DrawingBoxTest, RecordedDrawingShowsWhereverAndWheneverThatPartIsPainted) {
  const QColor white(Qt::white), red(0xFF, 0, 0), green(0, 0xFF, 0), blue(0, 0, 0xFF);
  fill(0x0000FF, 10, 100, 50, 20);     // red, near the top
  fill(0x00FF00, 10, 39000, 50, 20);   // green, near the bottom of the box
  fill(0xFF0000, 10, 250, 50, 20);     // blue, across the first two bands (256 px each)
  struct Case { int x, y; QColor expected; };
  for (const Case c : {Case{20, 110, red}, Case{20, 39010, green}, Case{20, 252, blue}, Case{20, 262, blue},
                       Case{100, 110, white}, Case{20, 20000, white}}) {
    SCOPED_TRACE(c.y);
    EXPECT_EQ(pixel(c.x, c.y), c.expected);
  }
  // Drawn after those parts were painted: on top of what was there, in drawing order.
  fill(0xFF0000, 20, 105, 10, 10);
  fill(0x00FF00, 30, 39005, 10, 10);
  EXPECT_EQ(pixel(25, 110), blue);
  EXPECT_EQ(pixel(15, 110), red);
  EXPECT_EQ(pixel(35, 39010), green);
  // Paint parts all over the box, more than are kept at once, and back: still the same pixels.
  for (int y = 0; y < 40000; y += 1000) pixel(5, y + 8);
  EXPECT_EQ(pixel(25, 110), blue);
  EXPECT_EQ(pixel(35, 39010), green);
  box_->Cls();
  EXPECT_EQ(pixel(15, 110), white);
  EXPECT_TRUE(box_->ops().empty());
}

}  // namespace
