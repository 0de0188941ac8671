// Controls of the typing window: a persistent drawing surface that records what is drawn and
// replays only the part being painted (a sheet can be tens of thousands of pixels tall), a
// vertical scroll bar with a 32-bit range, and the hidden auto-sized measuring label in twips.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QHash>
#include <map>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <vector>

#include "platform/forms/control.h"

class QScrollBar;

namespace vl::forms {

// A picture box with persistent drawing: text at the current position, filled boxes and stretched
// picture parts, all in twips. The drawing font and fore colour are the box's own Font and
// ForeColor (children keep their own fonts). Cls() forgets everything drawn.
class DrawingBox : public Control, public Container {
  Q_OBJECT
 public:
  DrawingBox(Container* parent, const char* name = nullptr);
  QWidget* canvas() const override { return widget(); }

  double CurrentX() const { return curX_; }
  double CurrentY() const { return curY_; }
  void setCurrentX(double x) { curX_ = x; }
  void setCurrentY(double y) { curY_ = y; }

  // Prints at the current position; the position then moves to the next line (x 0).
  void Print(const QString& text);
  // A box filled (and edged) in the fore colour.
  void FillBox(double left, double top, double width, double height);
  // Part of a picture (source in the picture's pixels) stretched over a place in twips.
  void PaintPicture(const QPixmap& picture, double left, double top, double width, double height,
                    double srcX, double srcY, double srcWidth, double srcHeight);
  void Cls();
  void Refresh();
  // Cls, one PaintPicture and Refresh, skipped when the box shows just that picture already:
  // drawing a band again repaints every control on it.
  void ShowPicture(const QPixmap& picture, double left, double top, double width, double height,
                   double srcX, double srcY, double srcWidth, double srcHeight);
  // The fore colour is drawing state only: nothing is repainted or restyled when it changes.
  void setForeColor(OleColor c) override { foreColor_ = c; }
  // Shows the box only inside a rectangle of its container (pixels), through a clipping widget of
  // its own: moving the box then repaints that rectangle alone, not the controls around it that the
  // box passes under. Its place stays in its container's twips.
  void clipTo(const QRect& pixels);
  void Move(double left, double top, double width, double height) override;
  using Control::Move;

  double TextWidth(const QString& text) const;
  double TextHeight(const QString& text) const;

  // What is recorded (tests and benchmarks).
  struct Op {
    enum Kind { Text, Fill, Picture } kind;
    QRectF rect;       // pixels on the box
    QString text;
    QFont font;
    QColor color;
    QPixmap picture;
    QRectF source;
    double ascent = 0;
  };
  const std::vector<Op>& ops() const { return ops_; }
  // Ops whose place meets a rectangle of the box (pixels), in drawing order.
  std::vector<int> opsIn(const QRect& pixels) const;

 protected:
  void applyFont() override;
  void applyColors() override;
  friend class DrawingWidget;
  void paint(QPainter& p, const QRect& exposed);

 private:
  void record(Op op);
  QFont drawFont() const;
  struct FontCache {
    QString name;
    double size = -1, tppX = 0, tppY = 0;
    bool bold = false;
    QFont font;
    double ascent = 0, height = 0;
  };
  const FontCache& cachedFont() const;
  mutable FontCache font_;                 // the font in use
  mutable std::vector<FontCache> fonts_;  // fonts used before (the sheet switches between a few)
  QRect pending_;                            // drawn since the last repaint request
  void flush();
  static constexpr int kBand = 256;  // pixels per band of the index and of the painted tiles
  // Rows painted at a time: strips this low are copied on this thread, not handed to a pool.
  static constexpr int kStrip = 64;
  std::vector<Op> ops_;
  std::vector<std::vector<int>> bands_;
  // Bands of the box already painted, kept as pictures: a scroll only copies pixels. A band is
  // painted from the recording when it first shows; what is drawn later is added onto it. Only the
  // bands shown last are kept, so a sheet of any height holds a few screens' worth of pixels.
  static constexpr int kKeptTiles = 16;
  struct Tile {
    QPixmap pixels;
    uint64_t used = 0;
    int validTop = 0, validBottom = 0;  // the rows of the band painted so far (band's own rows, end excluded)
  };
  std::map<int, Tile> tiles_;
  uint64_t tileClock_ = 0;
  QSize tileSize_;
  qreal tileRatio_ = 1;
  // The band's picture, with at least its rows [top, bottom) painted.
  Tile& tile(int band, int top, int bottom);
  void paintRows(Tile& t, int band, int top, int bottom);
  void drawOp(QPainter& p, const Op& op) const;
  Op pictureOp(const QPixmap& picture, double left, double top, double width, double height, double srcX,
               double srcY, double srcWidth, double srcHeight) const;
  // Texts shaped once, by text and font: a sheet drawn again or scrolled back paints the same
  // lines, and shaping costs more than putting the glyphs down.
  struct Shaped {
    QFont font;
    QList<QGlyphRun> runs;
    double ascent = 0;
  };
  static constexpr int kShapedKept = 4096;
  mutable QHash<QString, std::vector<Shaped>> shaped_;
  const Shaped& shapedText(const QString& text, const QFont& font) const;
  void dropTiles() { tiles_.clear(); }
  double curX_ = 0, curY_ = 0;
  QWidget* clip_ = nullptr;
};

// A vertical scroll bar whose minimum, maximum and value are 32-bit. Change runs for every new
// value, set by code or by the member (arrows, track, drag). The wheel does not move it by itself.
class SheetScrollBar : public Control {
  Q_OBJECT
 public:
  SheetScrollBar(Container* parent, const char* name = nullptr);
  int Min() const;
  int Max() const;
  int Value() const;
  int SmallChange() const;
  int LargeChange() const;
  void setMin(int v);
  void setMax(int v);
  void setValue(int v);  // kept inside Min..Max
  void setSmallChange(int v);
  void setLargeChange(int v);
  QScrollBar* bar() const;
  std::function<void()> onChange;
};

// The hidden auto-sized label that measures text: its width and height, in twips, of its caption
// in its font (name through the substitution table, size in points, weight). Widths are real
// numbers, trailing blanks included; word advances are cached so long lines are measured fast.
class MeasureLabel {
 public:
  void setFont(const QString& name, double points, bool bold);
  void setFontName(const QString& name) { setFont(name, size_, bold_); }
  void setFontSize(double points) { setFont(name_, points, bold_); }
  void setFontBold(bool bold) { setFont(name_, size_, bold); }
  QString FontName() const { return name_; }
  double FontSize() const { return size_; }
  bool FontBold() const { return bold_; }
  QString Caption() const { return caption_; }
  void setCaption(const QString& c) { caption_ = c; }
  double Width() const { return widthOf(caption_); }
  double Height() const;
  // The width the caption would have with this text (twips).
  double widthOf(const QString& text) const;
  // One word's advance and a blank's, in pixels (line breaking sums them as widthOf does).
  double wordPixels(const QString& word) const;
  double blankPixels() const { return face().blank; }

 private:
  struct Face {
    QFont font;
    mutable QHash<QString, double> advance;  // pixels
    double blank = 0, height = 0;
  };
  // Faces and their word advances are shared by every label of the process (a window's labels
  // are made anew with each layout, and the next chapter repeats most words of the last).
  const Face& face() const;
  QString name_ = QStringLiteral("굴림");
  double size_ = 11.25;
  bool bold_ = false;
  QString caption_;
  mutable const Face* last_ = nullptr;
  mutable double lastTppX_ = 0, lastTppY_ = 0;
};

}  // namespace vl::forms
