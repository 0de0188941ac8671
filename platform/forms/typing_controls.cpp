/*
 * Draws, scrolls and measures text for tall sheets without redoing work. DrawingBox turns each
 * drawing call into an op in box pixels, indexes it by 256-pixel bands and paints it into cached
 * tiles; paint events then copy from those tiles and fill in missing rows from the recording. The
 * ops are the lasting truth and the tiles can be thrown away at any time, but the band index holds
 * positions in the op list, so the two must be cleared together. SheetScrollBar wraps a Qt scroll
 * bar, and MeasureLabel adds up cached word widths shared across the process.
 */
#include "platform/forms/typing_controls.h"

#include "platform/forms/screen.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QTextLayout>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace vl::forms {

// Hands its paint events to the owning box. Being marked opaque, it gets no background from Qt, so
// the box must cover every exposed pixel itself.
class DrawingWidget : public QWidget {
 public:
  explicit DrawingWidget(DrawingBox* owner) : owner_(owner) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
  }
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    if (owner_) owner_->paint(p, e->rect());
  }
  DrawingBox* owner_;
};

DrawingBox::DrawingBox(Container* parent, const char* name)
    : Control(parent, new DrawingWidget(this), name, true) {
  backColor_ = 0xFFFFFF;
  foreColor_ = 0;
}

// The first call puts a clipping widget between the box and its container; later calls only change
// its rectangle. The clip must be stacked while both are still siblings, before the box is moved
// into it.
void DrawingBox::clipTo(const QRect& pixels) {
  if (!widget_) return;
  if (!clip_) {
    clip_ = new QWidget(widget_->parentWidget());
    clip_->stackUnder(widget_);  // where the box was in its container's order
    widget_->setParent(clip_);
    // Not opaque to Qt: an opaque child is moved by copying the window's pixels under it, and the
    // controls over the box (the scroll bar) would keep stripes of those copies. Moved, the box is
    // repainted from its kept tiles instead.
    widget_->setAttribute(Qt::WA_OpaquePaintEvent, false);
    // Giving a widget a new parent hides it, so its visibility is set again.
    widget_->setVisible(visible_);
    clip_->show();
  }
  clip_->setGeometry(pixels);
  // The box's place is relative to the clip, so it is worked out again whenever the clip moves,
  // though its twips stay the same.
  Move(left_, top_, width_, height_);
}

// With a clip, the container position is shifted by the clip's own. At 15 twips per pixel, a top
// of -3000 is -200 pixels; in a clip at y 40 the box goes to -240.
void DrawingBox::Move(double left, double top, double width, double height) {
  if (!clip_ || !widget_) return Control::Move(left, top, width, height);
  left_ = left;
  top_ = top;
  width_ = width < 0 ? 0 : width;
  height_ = height < 0 ? 0 : height;
  widget_->setGeometry(QRect(toPixelsX(left_), toPixelsY(top_), toPixelsX(width_), toPixelsY(height_))
                           .translated(-clip_->pos()));
}

void DrawingBox::applyFont() {
  // The box's font is its drawing font; its children keep their own.
}

// The back colour is painted into the tiles, so they are dropped. Recorded ops keep the colours
// they were drawn with.
void DrawingBox::applyColors() {
  // The box paints its own background; its children keep their own colours.
  dropTiles();
  if (widget_) widget_->update();
}

// Looks at the font in use, then at earlier ones, and only then makes a font. Twips per pixel
// belong to the match because makeFont's size depends on them. The reference is to font_, which a
// later call with another font overwrites.
const DrawingBox::FontCache& DrawingBox::cachedFont() const {
  const double tx = twipsPerPixelX(), ty = twipsPerPixelY();
  auto same = [&](const FontCache& f) {
    return f.name == fontName_ && f.size == fontSize_ && f.bold == fontBold_ && f.tppX == tx && f.tppY == ty;
  };
  if (same(font_)) return font_;
  auto it = std::find_if(fonts_.begin(), fonts_.end(), same);
  if (it == fonts_.end()) {
    FontCache f;
    f.name = fontName_;
    f.size = fontSize_;
    f.bold = fontBold_;
    f.tppX = tx;
    f.tppY = ty;
    f.font = makeFont(fontName_, fontSize_, fontBold_);
    const QFontMetricsF fm(f.font);
    f.ascent = fm.ascent();
    // Rounded up to whole pixels, so each printed line steps down by a whole number of pixels.
    f.height = std::ceil(fm.height());
    fonts_.push_back(f);
    it = fonts_.end() - 1;
  }
  font_ = *it;
  return font_;
}

QFont DrawingBox::drawFont() const { return cachedFont().font; }

// Adds an op to the index, draws it on the tiles already painted and queues one repaint.
void DrawingBox::record(Op op) {
  const QRect r = op.rect.toAlignedRect();
  // An op at y 250 with height 20 covers rows 250 to 269 and is listed in bands 0 and 1. Anything
  // above the box counts as band 0.
  const int first = std::max(0, r.top() / kBand), last = std::max(0, r.bottom() / kBand);
  if (static_cast<int>(bands_.size()) <= last) bands_.resize(last + 1);
  // The place the op will take in ops_ once it is appended below.
  const int index = static_cast<int>(ops_.size());
  for (int b = first; b <= last; ++b) {
    bands_[b].push_back(index);
    // Drawn in order, so the new one goes on top of a band already painted.
    auto t = tiles_.find(b);
    // A band with nothing painted yet needs no drawing now; it picks the op up from the recording
    // when it first shows.
    if (t == tiles_.end() || t->second.validTop >= t->second.validBottom) continue;
    QPainter p(&t->second.pixels);
    p.translate(0, -b * kBand);
    // Limited to the rows already painted; paintRows draws the others later, this op included.
    p.setClipRect(QRect(0, b * kBand + t->second.validTop, tileSize_.width(), t->second.validBottom - t->second.validTop));
    drawOp(p, op);
  }
  // Moved only now, because the loop above still draws from it.
  ops_.push_back(std::move(op));
  // One repaint request for everything drawn in this turn of the event loop.
  if (pending_.isNull()) QMetaObject::invokeMethod(this, [this] { flush(); }, Qt::QueuedConnection);
  // The extra pixel on each side keeps even a place of zero size from being null, so a non-null
  // pending_ means that a flush is already queued.
  pending_ |= r.adjusted(-1, -1, 1, 1);
}

// pending_ is cleared first so that the next op queues a new flush. A hidden box needs no request,
// as showing it paints it.
void DrawingBox::flush() {
  const QRect r = pending_;
  pending_ = QRect();
  if (widget_ && widget_->isVisible() && !r.isNull()) widget_->update(r.intersected(widget_->rect()));
}

// An op crossing bands is found once in each, so the result is sorted and made unique: 3, 5, 3
// becomes 3, 5. Ascending positions are also the drawing order, which overlapping ops depend on.
std::vector<int> DrawingBox::opsIn(const QRect& px) const {
  std::vector<int> found;
  if (bands_.empty()) return found;
  const int first = std::max(0, px.top() / kBand);
  const int last = std::min(static_cast<int>(bands_.size()) - 1, std::max(0, px.bottom() / kBand));
  for (int b = first; b <= last; ++b)
    for (int i : bands_[b])
      if (ops_[i].rect.intersects(QRectF(px))) found.push_back(i);
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

void DrawingBox::drawOp(QPainter& p, const Op& op) const {
  switch (op.kind) {
    case Op::Fill:
      p.fillRect(op.rect, op.color);
      break;
    case Op::Picture:
      // Smoothing only where the picture is stretched (a skin band at its own size is copied).
      p.setRenderHint(QPainter::SmoothPixmapTransform, op.rect.size() != op.source.size());
      p.drawPixmap(op.rect, op.picture, op.source);
      break;
    case Op::Text: {
      const Shaped& t = shapedText(op.text, op.font);
      p.setPen(op.color);
      // Glyph positions already include the laid-out line's ascent, which differs from the font's
      // when another font supplies glyphs. Swapping one for the other keeps the baseline fixed:
      // top 100, font ascent 12 and line ascent 14 draw at 98, with the baseline at 112.
      const QPointF at(op.rect.left(), op.rect.top() + op.ascent - t.ascent);
      for (const QGlyphRun& run : t.runs) p.drawGlyphRun(at, run);
      break;
    }
  }
}

// The returned reference holds only until the next call, which may empty the cache or grow the
// list it points into.
const DrawingBox::Shaped& DrawingBox::shapedText(const QString& text, const QFont& font) const {
  // Emptied as a whole once it holds more than 4096 different texts, before the new entry goes in.
  if (shaped_.size() > kShapedKept) shaped_.clear();
  std::vector<Shaped>& same = shaped_[text];
  for (const Shaped& s : same)
    if (s.font == font) return s;
  // Laid out as one line, as drawText lays out a text: the same glyphs at the same places.
  QTextLayout layout(text, font);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  same.push_back(Shaped{font, layout.glyphRuns(), line.isValid() ? line.ascent() : 0});
  return same.back();
}

DrawingBox::Tile& DrawingBox::tile(int band, int top, int bottom) {
  Tile& t = tiles_[band];
  // The stamp orders tiles by last use, for the eviction in paint().
  t.used = ++tileClock_;
  if (t.pixels.isNull()) {
    // Allocated in device pixels; with the ratio set, painting goes on in the box's own pixels.
    t.pixels = QPixmap(tileSize_ * tileRatio_);
    t.pixels.setDevicePixelRatio(tileRatio_);
  }
  // Only the rows shown are painted, in half bands: a band half on screen costs half a band.
  constexpr int half = kStrip;
  // Widened to strips of 64 rows: a request for rows 100 to 130 becomes 64 to 192.
  top = top / half * half;
  bottom = std::min(kBand, (bottom + half - 1) / half * half);
  if (t.validTop >= t.validBottom) {
    paintRows(t, band, top, bottom);
    t.validTop = top;
    t.validBottom = bottom;
    return t;
  }
  // The painted rows must stay one unbroken range, so a gap is painted too: with 0 to 64 valid,
  // asking for 192 to 256 paints 64 to 256.
  if (top < t.validTop) paintRows(t, band, top, t.validTop);
  if (bottom > t.validBottom) paintRows(t, band, t.validBottom, bottom);
  t.validTop = std::min(t.validTop, top);
  t.validBottom = std::max(t.validBottom, bottom);
  return t;
}

// Rebuilds rows of a tile from the recording, in pieces of at most kStrip rows.
void DrawingBox::paintRows(Tile& t, int band, int top, int bottom) {
  if (top >= bottom) return;
  if (bottom - top > kStrip) {
    for (int y = top; y < bottom; y += kStrip) paintRows(t, band, y, std::min(bottom, y + kStrip));
    return;
  }
  const QRect area(0, band * kBand + top, tileSize_.width(), bottom - top);
  QPainter p(&t.pixels);
  p.translate(0, -band * kBand);
  const std::vector<int> ops = opsIn(area);
  // The back colour is skipped where an opaque picture at its own size covers the rows (a skin).
  auto covers = [&](int i) {
    const Op& op = ops_[i];
    // A source reaching beyond its picture could leave part of the place undrawn, so it does not
    // count as covering.
    return op.kind == Op::Picture && op.rect.size() == op.source.size() && op.rect.contains(QRectF(area)) &&
           QRectF(op.picture.rect()).contains(op.source) &&
           !op.picture.hasAlphaChannel();
  };
  // A new pixmap's contents are undefined, so these rows need either the back colour or a covering
  // picture.
  if (std::none_of(ops.begin(), ops.end(), covers)) p.fillRect(area, toQColor(backColor_));
  p.setClipRect(area);
  for (int i : ops) drawOp(p, ops_[i]);
}

void DrawingBox::paint(QPainter& p, const QRect& exposed) {
  const QSize size(widget_->width(), kBand);
  const qreal ratio = widget_->devicePixelRatioF();
  // Tiles are as wide as the box and tied to its pixel ratio, so a change of either makes them all
  // useless.
  if (size != tileSize_ || ratio != tileRatio_) {
    dropTiles();
    tileSize_ = size;
    tileRatio_ = ratio;
  }
  if (size.width() <= 0) return;
  const int first = std::max(0, exposed.top() / kBand), last = std::max(0, exposed.bottom() / kBand);
  for (int b = first; b <= last; ++b) {
    const QRect whole = exposed & QRect(0, b * kBand, size.width(), kBand);
    if (whole.isEmpty()) continue;
    // QRect's bottom is the last row itself, hence the + 1 for an excluded end. Exposed rows 200
    // to 299 ask band 0 for 200 to 256 and band 1 for 0 to 44.
    const QPixmap& pixels = tile(b, whole.top() - b * kBand, whole.bottom() + 1 - b * kBand).pixels;
    for (int y = whole.top(); y <= whole.bottom(); y += kStrip) {
      const QRect part = whole & QRect(whole.left(), y, whole.width(), kStrip);
      // The source rectangle is in the tile's device pixels, so band rows are multiplied by the
      // ratio.
      const QRectF source(QPointF(part.left(), part.top() - b * kBand) * ratio, QSizeF(part.size()) * ratio);
      p.drawPixmap(QRectF(part), pixels, source);
    }
  }
  // The limit is never below the number of bands just visited, and those carry the newest stamps,
  // so an exposure taller than 16 bands does not evict its own tiles.
  while (tiles_.size() > static_cast<std::size_t>(std::max(kKeptTiles, last - first + 1))) {
    auto oldest = std::min_element(tiles_.begin(), tiles_.end(),
                                   [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
    tiles_.erase(oldest);
  }
}

// An empty text records nothing but still moves down a line.
void DrawingBox::Print(const QString& text) {
  const FontCache& f = cachedFont();
  if (!text.isEmpty()) {
    Op op{Op::Text, {}, text, f.font, toQColor(foreColor_), {}, {}, f.ascent};
    // The place a text takes: as wide as the box from its start (measuring it is not needed to paint it).
    const double x = curX_ / twipsPerPixelX(), y = curY_ / twipsPerPixelY();
    op.rect = QRectF(x, y, 100000, f.height);
    record(std::move(op));
  }
  curX_ = 0;
  // The position is kept in twips: a 16-pixel line at 15 twips per pixel adds 240.
  curY_ += f.height * twipsPerPixelY();
}

void DrawingBox::FillBox(double left, double top, double width, double height) {
  Op op{Op::Fill, {}, {}, {}, toQColor(foreColor_), {}, {}, 0};
  // Whole pixels, so that neighbouring boxes meet without seams.
  op.rect = QRectF(std::round(left / twipsPerPixelX()), std::round(top / twipsPerPixelY()),
                   std::round(width / twipsPerPixelX()), std::round(height / twipsPerPixelY()));
  record(std::move(op));
}

// Shared by PaintPicture and ShowPicture, so the latter compares places already rounded to pixels,
// and a shift too small to change a pixel counts as no change.
DrawingBox::Op DrawingBox::pictureOp(const QPixmap& picture, double left, double top, double width, double height,
                                     double srcX, double srcY, double srcWidth, double srcHeight) const {
  // The source part is in the picture's pixels; a HiDPI picture has more device pixels to each.
  const qreal r = picture.devicePixelRatio();
  Op op{Op::Picture, {}, {}, {}, {}, picture, QRectF(srcX * r, srcY * r, srcWidth * r, srcHeight * r), 0};
  op.rect = QRectF(std::round(left / twipsPerPixelX()), std::round(top / twipsPerPixelY()),
                   std::round(width / twipsPerPixelX()), std::round(height / twipsPerPixelY()));
  return op;
}

void DrawingBox::PaintPicture(const QPixmap& picture, double left, double top, double width, double height,
                              double srcX, double srcY, double srcWidth, double srcHeight) {
  // A null picture records nothing; through ShowPicture it therefore just clears the box.
  if (picture.isNull()) return;
  record(pictureOp(picture, left, top, width, height, srcX, srcY, srcWidth, srcHeight));
}

void DrawingBox::ShowPicture(const QPixmap& picture, double left, double top, double width, double height,
                             double srcX, double srcY, double srcWidth, double srcHeight) {
  const Op op = pictureOp(picture, left, top, width, height, srcX, srcY, srcWidth, srcHeight);
  // Copies of a pixmap share a cache key and a changed one gets a new key, so no pixels are
  // compared. The position must be 0 too, since Cls() would have reset it.
  const bool same = ops_.size() == 1 && ops_[0].kind == Op::Picture && !picture.isNull() &&
                    ops_[0].picture.cacheKey() == picture.cacheKey() && ops_[0].rect == op.rect &&
                    ops_[0].source == op.source && curX_ == 0 && curY_ == 0;
  if (same) return;
  Cls();
  PaintPicture(picture, left, top, width, height, srcX, srcY, srcWidth, srcHeight);
  Refresh();
}

// Fonts and shaped texts are kept, as they do not depend on what is recorded.
void DrawingBox::Cls() {
  ops_.clear();
  bands_.clear();
  dropTiles();
  curX_ = curY_ = 0;
  if (widget_) widget_->update();
}

// Repaints from the tiles still held; the recording is not replayed for rows already valid.
void DrawingBox::Refresh() {
  if (widget_) widget_->update();
}

double DrawingBox::TextWidth(const QString& text) const {
  return QFontMetricsF(drawFont()).horizontalAdvance(text) * twipsPerPixelX();
}

// The same for any text, and equal to the step Print() makes.
double DrawingBox::TextHeight(const QString&) const { return cachedFont().height * twipsPerPixelY(); }

// ---- SheetScrollBar

SheetScrollBar::SheetScrollBar(Container* parent, const char* name)
    : Control(parent, new QScrollBar(Qt::Vertical), name, false) {
  bar()->setRange(0, 32767);
  bar()->setSingleStep(1);
  bar()->setPageStep(1);
  bar()->setFocusPolicy(Qt::NoFocus);
  // Runs only when the value really changes, which includes a new limit pushing it: with value
  // 500, setMax(300) moves it to 300 and runs Change. onChange is read at that moment, so it can
  // be assigned later.
  connect(bar(), &QScrollBar::valueChanged, this, [this](int) { guardHandler("Change", onChange); });
}

// The cast relies on the constructor having passed a QScrollBar as the widget.
QScrollBar* SheetScrollBar::bar() const { return static_cast<QScrollBar*>(widget()); }
int SheetScrollBar::Min() const { return bar()->minimum(); }
int SheetScrollBar::Max() const { return bar()->maximum(); }
int SheetScrollBar::Value() const { return bar()->value(); }
int SheetScrollBar::SmallChange() const { return bar()->singleStep(); }
int SheetScrollBar::LargeChange() const { return bar()->pageStep(); }
// Qt keeps the range valid: a minimum above the maximum raises the maximum with it, and setMax()
// lowers the minimum likewise.
void SheetScrollBar::setMin(int v) { bar()->setMinimum(v); }
void SheetScrollBar::setMax(int v) { bar()->setMaximum(v); }
void SheetScrollBar::setValue(int v) { bar()->setValue(v); }
void SheetScrollBar::setSmallChange(int v) { bar()->setSingleStep(v); }
void SheetScrollBar::setLargeChange(int v) { bar()->setPageStep(v); }

// ---- MeasureLabel

void MeasureLabel::setFont(const QString& name, double points, bool bold) {
  // Forgets the face only on a real change, so setting the same font again costs no lookup.
  if (name != name_ || points != size_ || bold != bold_) last_ = nullptr;
  name_ = name;
  size_ = points;
  bold_ = bold;
}

// Finds the shared face for this font, making it on first use. The remembered one serves only
// while twips per pixel are unchanged, because they decide the font's pixel size.
const MeasureLabel::Face& MeasureLabel::face() const {
  if (last_ && lastTppX_ == twipsPerPixelX() && lastTppY_ == twipsPerPixelY()) return *last_;
  lastTppX_ = twipsPerPixelX();
  lastTppY_ = twipsPerPixelY();
  // Seventeen digits keep sizes that differ only slightly apart. The default font at 15 twips per
  // pixel gives the name followed by |11.25|0|15|15.
  const QString key = name_ + QLatin1Char('|') + QString::number(size_, 'g', 17) + QLatin1Char('|') +
                      QLatin1Char(bold_ ? '1' : '0') + QLatin1Char('|') +
                      QString::number(twipsPerPixelX()) + QLatin1Char('|') + QString::number(twipsPerPixelY());
  // Node-based, so a label's pointer to its face stays valid while others add faces (GUI thread only).
  static std::map<QString, std::unique_ptr<Face>> faces;
  std::unique_ptr<Face>& f = faces[key];
  if (!f) {
    f = std::make_unique<Face>();
    f->font = makeFont(name_, size_, bold_);
    const QFontMetricsF fm(f->font);
    f->blank = fm.horizontalAdvance(QLatin1Char(' '));
    f->height = std::ceil(fm.height());
  }
  last_ = f.get();
  return *last_;
}

double MeasureLabel::wordPixels(const QString& word) const {
  const Face& f = face();
  auto a = f.advance.constFind(word);
  // The cache is mutable, so a const label can add to it, and every label with this face gains the
  // word.
  if (a == f.advance.constEnd()) a = f.advance.insert(word, QFontMetricsF(f.font).horizontalAdvance(word));
  return a.value();
}

// Adds up whole words and single blanks, each measured alone. "ab  c " is ab, two blanks, c and
// one blank, so repeated and trailing blanks count.
double MeasureLabel::widthOf(const QString& text) const {
  const Face& f = face();
  double px = 0;
  int start = 0;
  const int n = text.size();
  // Runs one step past the end so that the last word is closed like the others.
  for (int i = 0; i <= n; ++i) {
    if (i == n || text.at(i) == QLatin1Char(' ')) {
      if (i > start) {
        const QString word = text.mid(start, i - start);
        auto a = f.advance.constFind(word);
        if (a == f.advance.constEnd()) a = f.advance.insert(word, QFontMetricsF(f.font).horizontalAdvance(word));
        px += a.value();
      }
      if (i < n) px += f.blank;
      start = i + 1;
    }
  }
  // Not rounded: 40.5 pixels at 15 twips per pixel are 607.5 twips.
  return px * twipsPerPixelX();
}

// Depends on the font alone, so an empty caption is as high as any other.
double MeasureLabel::Height() const { return face().height * twipsPerPixelY(); }

}  // namespace vl::forms
