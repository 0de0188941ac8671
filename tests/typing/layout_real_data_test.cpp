// Every chapter of the Korean test text lays out at both sizes in both modes, with real font widths.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "client/typing/line_breaking.h"
#include "platform/fonts/fonts.h"
#include "platform/forms/screen.h"
#include "platform/forms/typing_controls.h"

using namespace vl::typing;

TEST(LayoutRealData, EveryChapterLaysOutWithVerseStartsInOrder) {
  const QString dir = QStringLiteral(VL_SHARED_DATA) + QStringLiteral("/krv-1961");
  if (!QDir(dir).exists()) GTEST_SKIP() << "no test text at " << dir.toStdString();
  // QApplication keeps references to argc and argv, so both are declared before it and outlive it.
  int argc = 1;
  char name[] = "layout";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  vl::fonts::installSubstitutions();
  vl::forms::setTwipsPerPixel(15);
  std::vector<QStringList> chapters;
  for (const QString& file : QDir(dir).entryList({QStringLiteral("*.json")})) {
    QFile f(QDir(dir).filePath(file));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    for (const QJsonValue c : QJsonDocument::fromJson(f.readAll()).object().value("chapters").toArray()) {
      QStringList verses;
      // An empty verse stays in the list as an empty text; the count at the end of the test relies
      // on that.
      for (const QJsonValue v : c.toObject().value("verses").toArray())
        verses << trimBlanks(v.toObject().value("text").toString());
      chapters.push_back(verses);
    }
  }
  // A folder that is there must hold the complete text; only a missing one skips the test.
  ASSERT_EQ(chapters.size(), 1189u);
  for (int size : {11, 16}) {
    vl::forms::MeasureLabel label;
    label.setFont(QStringLiteral("굴림"), size / 15.0 * 15, false);
    for (const char* mode : {"jang", "jul"}) {
      int index = 0;
      for (const QStringList& verses : chapters) {
        ++index;
        // Chapter mode lays out all verses in one run; verse mode lays out a single verse, so it
        // runs once for each.
        const int count = QString(mode) == "jang" ? 1 : verses.size();
        for (int cur = 1; cur <= count; ++cur) {
          LayoutInput in;
          in.list1 = verses;
          in.curJul = cur;
          in.typeMode = mode;
          in.modelWidth = [&](const QString& s) { return label.widthOf(s); };
          std::vector<int16_t> done;
          const LayoutResult r = breakLines(in, done);
          ASSERT_FALSE(r.fatal) << "chapter " << index << " verse " << cur;
          // The fast path of summed word advances breaks exactly where the trial lines do.
          in.wordPx = [&](const QString& w) { return label.wordPixels(w); };
          in.blankPx = label.blankPixels();
          std::vector<int16_t> done2;
          ASSERT_EQ(breakLines(in, done2).bScript, r.bScript) << "chapter " << index;
          // The extra entry is the number that would follow the last line: two one-line verses
          // give 1, 2, 3.
          ASSERT_EQ(r.bScript2.size(), r.bScript.size() + 1) << "chapter " << index;
          // widthOf() returns twips, so 11400 / 15 is the full 760 px, and 1e-9 absorbs rounding.
          // Blanks at the line's end do not count.
          for (const QString& line : r.bScript) ASSERT_LE(label.widthOf(trimBlanks(line)) / 15, 760.0 + 1e-9)
              << "chapter " << index << " line wider than the sheet: " << line.toStdString();
          if (QString(mode) == "jang") {
            int expected = 1;
            // Only the first line of a verse carries a number; the entry past the last line is
            // left out.
            for (int k = 0; k < r.bScript.size(); ++k)
              if (!r.bScript2[k].isEmpty()) ASSERT_EQ(r.bScript2[k].toInt(), expected++) << "chapter " << index;
            // Empty verses get neither a line nor a number: with three verses, one of them empty,
            // expected ends at 3, and 3 - 1 equals 3 - 1.
            ASSERT_EQ(expected - 1, verses.size() - verses.count(QString())) << "chapter " << index;
          }
        }
      }
    }
  }
}
