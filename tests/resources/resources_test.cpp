// The program folder holds every file that the artwork list promises, at the promised sizes, and the
// sounds and font file the programs load.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtEndian>

#include <array>
#include <cmath>
#include <map>
#include <memory>

namespace {

// Both paths are string macros set by the build: the program folder holds the finished pictures,
// sounds and font, the source root the list and the generator.
const QString kProgram = QStringLiteral(VL_PROGRAM_DIR);
const QString kSource = QStringLiteral(VL_SOURCE_ROOT);

// A file that cannot be opened reads as empty text, so callers need a check of their own to notice
// it.
QString readText(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// "art/x_00.png … art/x_14.png" stands for every number between, with the same zero padding.
QStringList namesIn(const QString &cell) {
  static const QRegularExpression nameRe(QStringLiteral("`(art/[a-z0-9_]+\\.png)`"));
  // The prefix matches as little as possible so that the digits keep their leading zeros: x_00
  // splits into x_ and 00, where a greedy prefix would take x_0. The back reference demands the
  // same prefix at both ends.
  static const QRegularExpression rangeRe(
      QStringLiteral("`art/([a-z0-9_]*?)(\\d+)\\.png` … `art/\\1(\\d+)\\.png`"));
  QStringList names;
  // The range is tried first because the single-name pattern would find only its two ends.
  if (const auto m = rangeRe.match(cell); m.hasMatch()) {
    // The number of digits in the first name sets the padding: after 00, number 7 becomes 07.
    const int width = m.captured(2).size();
    for (int i = m.captured(2).toInt(); i <= m.captured(3).toInt(); ++i)
      names << QStringLiteral("art/%1%2.png").arg(m.captured(1)).arg(i, width, 10, QLatin1Char('0'));
    return names;
  }
  for (auto it = nameRe.globalMatch(cell); it.hasNext();) names << it.next().captured(1);
  return names;
}

struct Promised {
  std::map<QString, QSize> sizes;  // an empty size: the row gives none of its own
  QString text;
};

// Reads the table rows of the artwork list: names come from the first column, sizes from the
// second.
Promised readList() {
  Promised p;
  p.text = readText(kSource + QStringLiteral("/resources/README-art.md"));
  static const QRegularExpression sizeRe(QStringLiteral("(\\d+) × (\\d+)"));
  for (const QString &line : p.text.split(QLatin1Char('\n'))) {
    if (!line.startsWith(QLatin1Char('|'))) continue;
    const QStringList cells = line.split(QLatin1Char('|'));
    // Splitting "| a | b |" gives four parts, the first and last of them empty, so fewer than four
    // means fewer than two columns.
    if (cells.size() < 4) continue;
    QSize size;
    auto it = sizeRe.globalMatch(cells.at(2));
    int count = 0;
    while (it.hasNext()) {
      const auto m = it.next();
      size = QSize(m.captured(1).toInt(), m.captured(2).toInt());
      ++count;
    }
    // Only a cell with exactly one size can be tied to the names of its row. With none or several,
    // the invalid QSize() makes the size check skip the picture.
    for (const QString &n : namesIn(cells.at(1))) p.sizes[n] = count == 1 ? size : QSize();
  }
  return p;
}

class Resources : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // QGuiApplication keeps using argc and argv as long as it lives, so they must outlast this
    // function.
    static int argc = 1;
    static char name[] = "resources_test";
    static char *argv[] = {name, nullptr};
    // A process can have only one application object, and the font database needs it to exist.
    if (!QGuiApplication::instance()) app_ = std::make_unique<QGuiApplication>(argc, argv);
  }
  static void TearDownTestSuite() { app_.reset(); }  // before static destruction, which Qt does not survive
  static std::unique_ptr<QGuiApplication> app_;
};
std::unique_ptr<QGuiApplication> Resources::app_;

TEST_F(Resources, EveryListedPictureExistsAtItsSize) {
  const Promised p = readList();
  // An unreadable or reformatted list would give few names or none, and the loop below would then
  // pass without checking much.
  ASSERT_GT(p.sizes.size(), 80u) << "the artwork list could not be read";
  static const QRegularExpression iconRe(QStringLiteral("^art/icon_(\\d+)\\.png$"));
  for (const auto &[name, size] : p.sizes) {
    QImage img(kProgram + QLatin1Char('/') + name);
    ASSERT_FALSE(img.isNull()) << qPrintable(name) << " missing or unreadable";
    QSize want = size;
    // An icon carries its size in its name, which takes precedence over the row: icon_48.png must
    // be 48 × 48.
    if (const auto m = iconRe.match(name); m.hasMatch()) want = QSize(m.captured(1).toInt(), m.captured(1).toInt());
    if (want.isValid()) EXPECT_EQ(img.size(), want) << qPrintable(name);
  }
}

TEST_F(Resources, EveryRenderedPictureIsListed) {
  const Promised p = readList();
  const QStringList pngs = QDir(kProgram + QStringLiteral("/art")).entryList({QStringLiteral("*.png")});
  ASSERT_FALSE(pngs.isEmpty());
  for (const QString &f : pngs) {
    // Twins are not listed separately; their own test ties them to the plain picture.
    if (f.endsWith(QLatin1String("@2x.png"))) continue;
    EXPECT_TRUE(p.sizes.count(QStringLiteral("art/") + f)) << qPrintable(f) << " is not in README-art.md";
  }
}

// HiDPI screens get every picture (and its JPEG copy) at twice its pixel size.
TEST_F(Resources, EveryPictureHasItsTwiceAsLargeTwin) {
  const QDir art(kProgram + QStringLiteral("/art"));
  const QStringList pictures = art.entryList({QStringLiteral("*.png"), QStringLiteral("*.jpg")});
  int twins = 0;
  for (const QString &f : pictures) {
    if (f.contains(QLatin1String("@2x"))) continue;
    const QString twin = QFileInfo(f).completeBaseName() + QStringLiteral("@2x.") + QFileInfo(f).suffix();
    // QImage::size() counts pixels whatever device pixel ratio the @2x name brings, so the sizes
    // compare directly.
    const QImage one(art.filePath(f)), two(art.filePath(twin));
    ASSERT_FALSE(two.isNull()) << qPrintable(twin) << " missing";
    EXPECT_EQ(two.size(), one.size() * 2) << qPrintable(twin);
    ++twins;
  }
  // Catches a twin without its plain picture: ten pairs make 20 files, and one stray @2x file
  // makes 21.
  EXPECT_EQ(twins * 2, pictures.size());
}

TEST_F(Resources, LinkBarImagesSpanTheCentredWidth) {
  int width = 0;
  for (int i = 0; i < 15; ++i) {
    QImage img(kProgram + QStringLiteral("/art/main_link_%1.png").arg(i, 2, 10, QLatin1Char('0')));
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.height(), 54);
    // The fifteen pieces may differ in width; only their sum is fixed, so a piece that changes
    // needs another to make up for it.
    width += img.width();
  }
  EXPECT_EQ(width, 1010);
  EXPECT_EQ(QImage(kProgram + QStringLiteral("/art/main_linkbar_bg.png")).height(), 54);
}

// The sheet repeats the skin's rows 60 to 559 every 500 px: a row there that differs from its
// neighbours (a rule of the footer) shows as a stripe across the sheet, and so does a seam where
// row 559 meets row 60 of the next band.
TEST_F(Resources, SkinSheetBandsRepeatWithoutAStripe) {
  // Averages each colour channel over the row, so single pixels of texture hardly count while a
  // line across the row does.
  auto rowMean = [](const QImage &img, int y) {
    double sum[3] = {0, 0, 0};
    for (int x = 0; x < img.width(); ++x) {
      const QColor c = img.pixelColor(x, y);
      sum[0] += c.red();
      sum[1] += c.green();
      sum[2] += c.blue();
    }
    return std::array<double, 3>{sum[0] / img.width(), sum[1] / img.width(), sum[2] / img.width()};
  };
  // Takes the largest difference of the three channels, since a mean would water down a stripe
  // that shows in one colour only.
  auto distance = [](const std::array<double, 3> &a, const std::array<double, 3> &b) {
    double d = 0;
    for (int i = 0; i < 3; ++i) d = std::max(d, std::abs(a[i] - b[i]));
    return d;
  };
  for (int skin = 0; skin < 4; ++skin) {
    SCOPED_TRACE(skin);
    const QImage img(kProgram + QStringLiteral("/art/taza_skin%1.png").arg(skin));
    // The size must hold before rows up to 559 are read. Rows 60 to 559 make 559 - 60 + 1 = 500
    // rows.
    ASSERT_EQ(img.size(), QSize(1000, 639));
    const auto last = rowMean(img, 559), before = rowMean(img, 558), first = rowMean(img, 60), second = rowMean(img, 61);
    EXPECT_LT(distance(last, before), 8) << "row 559 stands out of the sheet band";
    EXPECT_LT(distance(first, second), 8) << "row 60 stands out of the sheet band";
    EXPECT_LT(distance(last, first), 8) << "the band's end does not meet its start";
  }
}

TEST_F(Resources, PointerHotspotLiesOnTheNib) {
  const Promised p = readList();
  // The hotspot is read from the artwork list's text, so moving the nib means changing that text
  // as well.
  static const QRegularExpression hotRe(QStringLiteral("hotspot \\((\\d+), (\\d+)\\)"));
  const auto m = hotRe.match(p.text);
  ASSERT_TRUE(m.hasMatch());
  QImage img(kProgram + QStringLiteral("/art/cursor_pen.png"));
  ASSERT_FALSE(img.isNull());
  const QColor c = img.pixelColor(m.captured(1).toInt(), m.captured(2).toInt());
  // The pixel must be nearly opaque and dark, which neither the clear surroundings nor a light
  // part of the pen would satisfy.
  EXPECT_GT(c.alpha(), 200);
  EXPECT_LT(c.lightness(), 80);
}

TEST_F(Resources, SoundsAreShortMonoPcm) {
  for (const char *name : {"login", "start", "ddang", "jang", "complete"}) {
    SCOPED_TRACE(name);
    QFile f(kProgram + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".wav"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray d = f.readAll();
    ASSERT_GE(d.size(), 44);
    EXPECT_EQ(d.mid(0, 4), "RIFF");
    EXPECT_EQ(d.mid(8, 8), "WAVEfmt ");
    // WAV numbers are little-endian; reading them this way works on any host and at any alignment.
    const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(d.constData() + at); };
    const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(d.constData() + at); };
    EXPECT_EQ(u16(20), 1);   // PCM
    EXPECT_EQ(u16(22), 1);   // mono
    EXPECT_EQ(u16(34), 16);  // bits
    const quint32 rate = u32(24);
    EXPECT_TRUE(rate == 22050 || rate == 44100);
    // The data chunk must follow the 16-byte format chunk directly, or the size read from offset
    // 40 would belong to something else.
    ASSERT_EQ(d.mid(36, 4), "data");
    // A mono sample of 16 bits takes two bytes, so 44100 bytes at a rate of 22050 last one second.
    const double seconds = double(u32(40)) / (rate * 2);
    EXPECT_GE(seconds, 0.2);
    EXPECT_LE(seconds, 1.5);
  }
}

TEST_F(Resources, FontFileIsAKoreanFont) {
  const int id = QFontDatabase::addApplicationFont(kProgram + QStringLiteral("/h2gtre.ttf"));
  // A font that cannot be loaded gives -1.
  ASSERT_GE(id, 0);
  const QStringList families = QFontDatabase::applicationFontFamilies(id);
  ASSERT_FALSE(families.isEmpty());
  EXPECT_TRUE(QFontDatabase::writingSystems(families.first()).contains(QFontDatabase::Korean));
}

// The committed SVGs are what the generator writes: an SVG edited by hand would be lost at the next run.
TEST_F(Resources, CommittedSourcesMatchTheGenerator) {
  // The generator writes into a temporary folder, so the test leaves the source tree as it is.
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  QProcess py;
  py.start(QStringLiteral("python3"),
           {kSource + QStringLiteral("/resources/tools/make_art.py"), tmp.path()});
  // This is also false when python3 cannot be started at all.
  ASSERT_TRUE(py.waitForFinished(60000));
  ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().constData();
  const QDir made(tmp.path());
  const QDir kept(kSource + QStringLiteral("/resources/art"));
  const QStringList madeNames = made.entryList({QStringLiteral("*.svg")});
  // entryList sorts by name, so comparing the lists finds both missing and surplus files.
  EXPECT_EQ(madeNames, kept.entryList({QStringLiteral("*.svg")}));
  for (const QString &n : madeNames)
    EXPECT_EQ(readText(made.filePath(n)), readText(kept.filePath(n))) << qPrintable(n) << " differs";
}

}  // namespace
