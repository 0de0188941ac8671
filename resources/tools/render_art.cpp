// Renders the artwork's SVG sources to PNG files of the exact pixel size each SVG declares, and to
// "<name>@2x.png" at twice that size for screens of two device pixels per pixel.
// An SVG may ask for a paper grain with data-grain="<strength>" on its root element: QSvgRenderer
// has no filters, so the grain is added here, the same noise on every run. A big opaque picture
// may ask for a JPEG copy beside its PNG with data-jpeg="<quality>": grain makes a PNG large and
// slow to decode.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <cstdio>

namespace {

quint32 mix(quint32 x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// Fine fibre-like noise: per-pixel noise plus a softer horizontal streak, both in [-strength, strength].
void addGrain(QImage &img, int strength, quint32 seed) {
  for (int y = 0; y < img.height(); ++y) {
    auto *row = reinterpret_cast<QRgb *>(img.scanLine(y));
    const int streak = int(mix(seed ^ quint32(y * 2654435761U)) % 5) - 2;
    for (int x = 0; x < img.width(); ++x) {
      const QRgb p = row[x];
      const int a = qAlpha(p);
      if (a == 0) continue;
      const quint32 h = mix(seed ^ (quint32(x) * 73856093U) ^ (quint32(y) * 19349663U));
      int d = int(h % quint32(2 * strength + 1)) - strength + streak * strength / 4;
      d = d * a / 255;  // premultiplied: scale with alpha
      auto clamp = [a](int v) { return v < 0 ? 0 : (v > a ? a : v); };
      row[x] = qRgba(clamp(qRed(p) + d), clamp(qGreen(p) + d), clamp(qBlue(p) + d * 3 / 4), a);
    }
  }
}

bool opaque(const QImage &img) {
  for (int y = 0; y < img.height(); ++y) {
    const auto *row = reinterpret_cast<const QRgb *>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x)
      if (qAlpha(row[x]) != 255) return false;
  }
  return true;
}

int rootNumber(const QByteArray &svg, const char *attribute) {
  const QRegularExpression re(QString::fromLatin1(attribute) + QStringLiteral("=\"(\\d+)\""));
  const auto m = re.match(QString::fromUtf8(svg.left(2000)));
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

bool renderOne(const QString &svgPath, const QDir &outDir, int scale) {
  QFile f(svgPath);
  if (!f.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "render_art: cannot read %s\n", qPrintable(svgPath));
    return false;
  }
  const QByteArray data = f.readAll();
  QSvgRenderer renderer(data);
  if (!renderer.isValid()) {
    std::fprintf(stderr, "render_art: not a valid SVG: %s\n", qPrintable(svgPath));
    return false;
  }
  const QSize size = renderer.defaultSize() * scale;
  if (size.isEmpty()) {
    std::fprintf(stderr, "render_art: no pixel size in %s\n", qPrintable(svgPath));
    return false;
  }
  QImage img(size, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  {
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
  }
  const QString base = QFileInfo(svgPath).completeBaseName();
  const QString name = scale == 1 ? base : base + QStringLiteral("@%1x").arg(scale);
  if (const int g = rootNumber(data, "data-grain"); g > 0) addGrain(img, g, qHash(name));
  const QString out = outDir.filePath(name + QStringLiteral(".png"));
  if (!img.convertToFormat(QImage::Format_ARGB32).save(out, "PNG")) {
    std::fprintf(stderr, "render_art: cannot write %s\n", qPrintable(out));
    return false;
  }
  if (const int q = rootNumber(data, "data-jpeg"); q > 0) {
    const QString jpg = outDir.filePath(name + QStringLiteral(".jpg"));
    if (!opaque(img)) {
      std::fprintf(stderr, "render_art: %s is not opaque, no JPEG\n", qPrintable(name));
      return false;
    }
    if (!img.convertToFormat(QImage::Format_RGB32).save(jpg, "JPEG", q)) {
      std::fprintf(stderr, "render_art: cannot write %s\n", qPrintable(jpg));
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 3) {
    std::fprintf(stderr, "usage: render_art <output folder> <file.svg>...\n");
    return 2;
  }
  QDir outDir(args.at(1));
  if (!outDir.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "render_art: cannot create %s\n", qPrintable(args.at(1)));
    return 1;
  }
  int failed = 0;
  for (int i = 2; i < args.size(); ++i)
    for (int scale : {1, 2})
      if (!renderOne(args.at(i), outDir, scale)) ++failed;
  return failed == 0 ? 0 : 1;
}
