// The font table and the installed families.
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>

#include "platform/fonts/fonts.h"
#include "platform/forms/screen.h"
#include "tests/forms/qt_app.h"

namespace {

// Every Windows name in the table must come back as the expected free family, and a control's font
// made with the Windows name must resolve to that same family.
TEST(Fonts, WindowsNamesMapToInstalledFreeFonts) {
  if (!QFontDatabase::hasFamily("NanumGothic")) GTEST_SKIP() << "fonts-nanum is not installed";
  struct Case { const char* windows; const char* expected; };
  // "Vernada" and lower-case "verdana" both give DejaVu Sans. A name with no substitute, such as
  // "No Such Face", comes back unchanged.
  const Case cases[] = {
      {"굴림", "NanumGothic"}, {"돋움", "NanumGothic"}, {"바탕", "NanumMyeongjo"},
      {"Vernada", "DejaVu Sans"}, {"verdana", "DejaVu Sans"}, {"Tahoma", "DejaVu Sans"},
      {"NanumMyeongjo", "NanumMyeongjo"}, {"No Such Face", "No Such Face"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vl::fonts::substitute(QString::fromUtf8(c.windows)), QString::fromUtf8(c.expected)) << c.windows;
  }
  const QString gungseo = vl::fonts::substitute(QString::fromUtf8("궁서"));
  // Only an installed family is required here, not a particular one.
  EXPECT_TRUE(QFontDatabase::hasFamily(gungseo)) << gungseo.toStdString();
  // A control's font by a Windows name renders in the stand-in.
  EXPECT_EQ(QFontInfo(vl::forms::makeFont(QString::fromUtf8("굴림"), 9, true)).family(), "NanumGothic");
}

TEST(Fonts, FamiliesHaveAStableOrderAndAFileAddsOne) {
  const QStringList before = vl::fonts::fontNames();
  ASSERT_GT(before.size(), 0);
  EXPECT_EQ(vl::fonts::fontCount(), before.size());
  EXPECT_EQ(vl::fonts::fontName(0), before[0]);
  // An index one past the last family gives an empty string.
  EXPECT_EQ(vl::fonts::fontName(before.size()), QString());
  // Neighbours are compared without regard to case, and equal ones are allowed.
  for (int i = 1; i < before.size(); ++i) EXPECT_LE(before[i - 1].compare(before[i], Qt::CaseInsensitive), 0);
  EXPECT_FALSE(vl::fonts::addFontFile("/nonexistent/h2gtre.ttf"));
  const QString file = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  // The path depends on the system's font packages, so this half runs only where the file exists.
  if (QFile::exists(file)) {
    EXPECT_TRUE(vl::fonts::addFontFile(file));
    EXPECT_TRUE(vl::fonts::fontNames().contains("DejaVu Sans"));
  }
}

}  // namespace
