// The typing window of the built Scribewell in a real X session (Xvfb with openbox), as a member
// meets it: books that cannot be opened, the sheet's scroll bar while typing and under the
// book-finished panel, and the window's restored place. Screenshots are kept under
// build/test-artifacts/.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "client/typing/line_breaking.h"
#include "platform/settings/settings.h"
#include "tests/support/e2e_session.h"
#include "tests/support/sqlite_query.h"

namespace {

using namespace vl::test::e2e;
using vl::test::sql;

const char* kDataError = "Versalune 데이타에 오류가 발생하였습니다";
const char* kNoVerses = "검색된 성경구절이 없습니다";

// A picture of one X window's contents.
QImage grab(const QString& window) {
  if (window.isEmpty()) return QImage();  // import with no window waits for a click on one
  const QString file = QDir::temp().filePath(QStringLiteral("vl-grab-%1.png").arg(QCoreApplication::applicationPid()));
  QProcess::execute("import", {"-window", window, file});
  QImage img(file);
  QFile::remove(file);
  return img;
}

// How often the colour changes down the middle column of a place "x,y,width,height" of a picture.
// A whole scroll bar changes at its arrows, track and handle (12 to 15 times here); one striped by
// pieces of the sheet painted over it changes twice for every stripe.
int colourChangesDown(const QImage& img, const QString& geom) {
  const QStringList g = geom.split(',');
  if (g.size() != 4 || img.isNull()) return -1;
  const int x = g[0].toInt() + g[2].toInt() / 2, top = g[1].toInt(), bottom = top + g[3].toInt();
  int changes = 0;
  QColor prev = img.pixelColor(x, top);
  for (int y = top + 1; y < bottom && y < img.height(); ++y) {
    const QColor c = img.pixelColor(x, y);
    if (std::abs(c.red() - prev.red()) + std::abs(c.green() - prev.green()) + std::abs(c.blue() - prev.blue()) > 24)
      ++changes;
    prev = c;
  }
  return changes;
}
constexpr int kWholeBarChanges = 16;

class TypingWindowE2E : public ClientSession {
 protected:
  TypingWindowE2E() : ClientSession("e2e-typing-window") {}
  void SetUp() override {
    prepare(kMinimalServers | kKoreanText);
    member_ = servers_ + "/127.0.0.2/vlnmember.db";
    main_ = servers_ + "/127.0.0.1/client.db";
  }

  void logIn() { ClientSession::logIn("typing_window_login_failed.png"); }

  // A click on line `row` of a dashboard list ("List1" or "List2"), with both dumps cleared first.
  void clickRow(const char* list, int row) {
    const QString geom = dashboardRow(list, row);
    ASSERT_FALSE(geom.isEmpty()) << "no place for " << list;
    const QString window = findWindow(kMainTitle, 10000);
    QFile::remove(dump_);
    QFile::remove(dump_ + ".typing");
    clickMiddle(window, geom);
  }

  // Opens a dashboard line and waits for the typing window with its box (or its finished panel).
  QString openBook(const char* list, int row) {
    clickRow(list, row);
    if (!typingWindowOpened("typing_window_not_opened.png", true)) {
      ADD_FAILURE() << "no typing window";
      return QString();
    }
    return at(typingDump(), "winId");
  }

  // Types the line the box stands on through the composer, then Enter; waits for the box to move
  // on or the book-finished panel.
  void typeLine(const QString& window) {
    const Dump before = typingDump();
    const QString text = vl::typing::trimBlanks(at(before, "line"));
    ASSERT_FALSE(text.isEmpty());
    run("xdotool", {"windowfocus", "--sync", window});
    run("xdotool", QStringList{"key", "--delay", "12"} + xdotoolKeys(text));
    run("xdotool", {"key", "Return"});
    ASSERT_TRUE(movedOn(before)) << "the line was not accepted: " << text.toStdString();
  }

  QString member_, main_;
};

TEST_F(TypingWindowE2E, ABookThatCannotOpenEndsInTheMainWindowWithItsMessage) {
  // The member's progress row, made before the first login: Leviticus damaged, Philemon (one
  // chapter) stored at chapter 2. Numbers loses its row of `books`; the minimal servers hold no
  // text of Exodus.
  ASSERT_TRUE(sql(member_, "INSERT INTO hrv_taza (idx) VALUES (1001)").isEmpty());
  ASSERT_TRUE(sql(member_, "UPDATE hrv_taza SET b3 = 'abc', b57 = '002001' WHERE idx = 1001").isEmpty());
  ASSERT_TRUE(sql(member_, "DELETE FROM books WHERE book_id = 4").isEmpty());

  client_.start(program_ + "/Scribewell", {});
  ASSERT_TRUE(client_.waitForStarted());
  logIn();
  if (HasFatalFailure()) return;
  const Dump home = mainDump();
  // The damaged position is listed, showing it has no place.
  ASSERT_EQ(home.at("List1").value(2), QString::fromUtf8("[?/27] 레위기"));
  ASSERT_EQ(home.at("List2"), QStringList({QString::fromUtf8("레위기(?)"), QString::fromUtf8("빌레몬서(2:1)")}));

  struct Case {
    const char* name;
    const char* list;
    int row;
    const char* message;
    const char* chapterKey;  // no time-span row may be begun for it
    int book;
  };
  // Alternating messages, so each wait sees its own.
  const Case cases[] = {
      {"exodus_no_text", "List1", 1, kNoVerses, "02001", 2},
      {"leviticus_damaged", "List1", 2, kDataError, "03abc", 3},
      {"philemon_past_the_end", "List2", 1, kNoVerses, "57002", 57},
      {"numbers_no_books_row", "List1", 3, kDataError, "04001", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString message = QString::fromUtf8(c.message);
    clickRow(c.list, c.row);
    if (HasFatalFailure()) return;
    const bool back = QTest::qWaitFor([&] {
      const Dump d = mainDump();
      return at(typingDump(), "loaded") == "0" && at(d, "loggedIn") == "1" && at(d, "Pic_MSG") == "1" &&
             at(d, "LMSG") == message && d.count("geom.List1.row0");
    }, 30000);
    QTest::qWait(500);
    screenshot(QStringLiteral("book_open_%1.png").arg(QString::fromLatin1(c.name)));
    ASSERT_TRUE(back) << "no main window with the message";
    ASSERT_EQ(client_.state(), QProcess::Running) << "the program ended";
    EXPECT_FALSE(findWindow(kMainTitle, 5000).isEmpty()) << "no visible main window";
    // Still logged in on this PC; nothing begun for the chapter, the stored position untouched.
    EXPECT_EQ(sql(main_, "SELECT OK FROM Ing_Member WHERE Uidx = 1001"), QStringList({"1"}));
    EXPECT_EQ(sql(member_, QStringLiteral("SELECT COUNT(*) FROM Jang_info WHERE B_idx = '%1'").arg(c.chapterKey)),
              QStringList({"0"}));
    EXPECT_EQ(sql(member_, QStringLiteral("SELECT COUNT(*) FROM B_info WHERE Bnum = %1").arg(c.book)),
              QStringList({"0"}));
    QTest::qWait(3000);  // the message panel, over the lists, closes by itself
  }
  EXPECT_EQ(sql(member_, "SELECT b3 || ',' || b57 FROM hrv_taza WHERE idx = 1001"), QStringList({"abc,002001"}));

  // The main window still works: logging out clears the mark.
  clickMiddle(findWindow(kMainTitle, 10000), at(mainDump(), "geom.Label7"));
  QTest::qWait(400);
  clickMiddle(findWindow(kMainTitle, 10000), at(mainDump(), "geom.CYESNO1"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return at(mainDump(), "loggedIn") == "0"; }, 10000));
  EXPECT_EQ(sql(main_, "SELECT OK FROM Ing_Member WHERE Uidx = 1001"), QStringList({"0"}));
}

}  // namespace

namespace {

// The sheet scrolls a line at a time as the member types down a chapter; the scroll bar over it
// must stay whole, also under the book-finished panel at the chapter's end.
TEST_F(TypingWindowE2E, TheSheetsScrollBarStaysWholeWhileTypingAndUnderTheFinishedPanel) {
  ASSERT_TRUE(sql(member_, "INSERT INTO hrv_taza (idx) VALUES (1001)").isEmpty());
  ASSERT_TRUE(sql(member_, "UPDATE hrv_taza SET b8 = '004001' WHERE idx = 1001").isEmpty());  // Ruth 4
  client_.start(program_ + "/Scribewell", {});
  ASSERT_TRUE(client_.waitForStarted());
  logIn();
  if (HasFatalFailure()) return;

  const QString window = openBook("List2", 0);
  if (window.isEmpty()) return;
  QTest::qWait(400);
  const int opened = colourChangesDown(grab(window), at(typingDump(), "geom.VScroll1"));
  ASSERT_GT(opened, 0);
  ASSERT_LE(opened, kWholeBarChanges);
  int lines = 0;
  for (; at(typingDump(), "Pic_Complete") != "1" && lines < 60; ++lines) {
    typeLine(window);
    if (HasFatalFailure()) return;
    QTest::qWait(150);
    const QImage img = grab(window);
    const int changes = colourChangesDown(img, at(typingDump(), "geom.VScroll1"));
    if (changes > kWholeBarChanges) img.save(kArtifacts + QStringLiteral("/typing_window_striped_bar.png"));
    ASSERT_LE(changes, kWholeBarChanges) << "the scroll bar is striped after " << lines + 1 << " lines";
  }
  ASSERT_EQ(at(typingDump(), "Pic_Complete"), "1") << "Ruth 4 not finished in " << lines << " lines";
  QTest::qWait(600);
  screenshot("typing_window_book_finished.png");
  EXPECT_LE(colourChangesDown(grab(window), at(typingDump(), "geom.VScroll1")), kWholeBarChanges)
      << "the scroll bar under the book-finished panel is striped";
}

// The typing window opens maximised; restored by the member (a double click on its title bar),
// it stands about 1020 x 760 in the middle of the screen (1280 x 1024 under Xvfb).
TEST_F(TypingWindowE2E, TheRestoredTypingWindowStandsCentred) {
  client_.start(program_ + "/Scribewell", {});
  ASSERT_TRUE(client_.waitForStarted());
  logIn();
  if (HasFatalFailure()) return;
  const QString window = openBook("List1", 7);  // 룻기
  if (window.isEmpty()) return;
  QTest::qWait(600);
  auto outer = [&] {
    // The window's place and size with its frame, as the window manager keeps them.
    const QString info = run("xwininfo", {"-id", window});
    auto number = [&](const char* label) {
      const QRegularExpression re(QStringLiteral("%1:\\s+(-?\\d+)").arg(QRegularExpression::escape(label)));
      return re.match(info).captured(1).toInt();
    };
    const QStringList e = run("xprop", {"-id", window, "_NET_FRAME_EXTENTS"}).section('=', 1).split(',');
    if (e.size() != 4) return QRect();
    const int left = e[0].toInt(), right = e[1].toInt(), top = e[2].toInt(), bottom = e[3].toInt();
    return QRect(number("Absolute upper-left X") - left, number("Absolute upper-left Y") - top,
                 number("Width") + left + right, number("Height") + top + bottom);
  };
  const QRect maximised = outer();
  run("xdotool", {"mousemove", QString::number(maximised.center().x()), "5", "click", "--repeat", "2", "--delay", "80", "1"});
  QRect restored;
  const bool centred = QTest::qWaitFor([&] {
    restored = outer();
    // Within the few pixels by which the frame Qt knows at the restore lags the window manager's.
    return std::abs(restored.width() - 1020) <= 4 && std::abs(restored.height() - 760) <= 8 &&
           std::abs(restored.center().x() - 640) <= 3 && std::abs(restored.center().y() - 512) <= 3;
  }, 10000);
  QTest::qWait(500);
  screenshot("typing_window_restored.png");
  EXPECT_TRUE(centred) << "restored at " << restored.x() << "," << restored.y() << " " << restored.width() << "x"
                       << restored.height();
}

// Each skin covers the sheet with its 500-row band: where one band meets the next (500 px down the
// sheet) the sheet shows no rule of the footer. A skin number outside the four paints the second.
TEST_F(TypingWindowE2E, EachSkinCoversTheSheetWithoutARuleBetweenItsBands) {
  const QString settings = servers_ + "/127.0.0.1/NUV/NUV2013.db";
  const int skins[] = {0, 1, 2, 3, 9};
  ASSERT_TRUE(sql(settings, "INSERT INTO Chookie_info (num, hskin) VALUES (1001, 0)").isEmpty());
  client_.start(program_ + "/Scribewell", {});
  ASSERT_TRUE(client_.waitForStarted());
  logIn();
  if (HasFatalFailure()) return;
  // The member's settings are read again each time the dashboard comes back.
  for (std::size_t i = 0; i < std::size(skins); ++i) {
    const int skin = skins[i];
    SCOPED_TRACE(skin);
    const QString window = openBook("List1", 7);  // 룻기, its first chapter from the top
    if (window.isEmpty()) return;
    QTest::qWait(600);
    const Dump d = typingDump();
    const QImage img = grab(window);
    img.save(kArtifacts + QStringLiteral("/typing_window_skin%1.png").arg(skin));
    const QStringList bar = at(d, "geom.VScroll1").split(',');
    ASSERT_EQ(bar.size(), 4);
    // Right of the scroll bar the sheet holds nothing but its skin.
    const int left = bar[0].toInt() + bar[2].toInt() + 2, right = bar[0].toInt() + 38, top = bar[1].toInt();
    auto rowMean = [&](int y) {
      double v = 0;
      for (int x = left; x < right; ++x) v += img.pixelColor(x, y).lightness();
      return v / (right - left);
    };
    for (const int y : {499, 500}) {
      EXPECT_LT(std::abs(rowMean(top + y) - rowMean(top + y - 4)), 12) << "a rule across the sheet at row " << y;
    }
    if (i + 1 < std::size(skins)) {
      ASSERT_TRUE(sql(settings, QStringLiteral("UPDATE Chookie_info SET hskin = %1 WHERE num = 1001").arg(skins[i + 1]))
                      .isEmpty());
    }
    QFile::remove(dump_);
    clickMiddle(window, at(d, "geom.Label_home"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return at(mainDump(), "loggedIn") == "1" && mainDump().count("geom.List1.row0"); },
                                30000)) << "no dashboard after the typing window";
    QTest::qWait(800);  // the main window settles (maximised, its page) before the next click
  }
}

}  // namespace
