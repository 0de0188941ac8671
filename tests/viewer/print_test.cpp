// Printing the viewer's lines into a real PDF, read back with pdftotext.
#include <QPlainTextEdit>
#include <QPrinterInfo>

#include <sys/resource.h>

#include <csignal>
#include <functional>

#include "client/typing/print_module.h"
#include "common/reg_module.h"
#include "platform/forms/form.h"
#include "tests/viewer/viewer_fixture.h"

using namespace vl::typing;

namespace {

using Printing = ViewerFixture;

// Lines "줄01".."줄NN" joined by CR LF, no line end after the last.
QString numberedLines(int n) {
  QStringList l;
  for (int i = 1; i <= n; ++i) l << u("줄%1").arg(i, 2, 10, QLatin1Char('0'));
  return l.join(u("\r\n"));
}

TEST_F(Printing, ThreeLinesPrintFourAtTheMarginOneLinePitchApart) {
  writeTxt("kim1.txt", u("첫 로그인 하다\r\n[창세기 1장 1절]  태초에\r\n똠 햏 뷁\r\n"));
  show();
  choose(u("kim1.txt"));
  ASSERT_EQ(viewer_->Label1.Caption(), u("4"));
  viewer_->Command1_Click();
  int pages = 0;
  const auto words = pdfWords(pdf_, &pages);
  EXPECT_EQ(pages, 1);
  EXPECT_EQ(pdfPageLines(words, 1), (QStringList{u("첫로그인하다"), u("[창세기1장1절]태초에"), u("똠햏뷁")}));
  // Each line starts at x 750 twips, at y 1440 + 300 k (pdftotext gives points: twips / 20).
  double lastY = 0;
  int line = 0;
  for (const PdfWord& w : words) {
    if (std::abs(w.y - lastY) < 2) continue;  // the next word of the same line
    EXPECT_NEAR(w.x, 750 / 20.0, 0.2) << w.text.toStdString();
    EXPECT_NEAR(w.y, (1440 + 300 * line) / 20.0, 0.5) << w.text.toStdString();
    lastY = w.y;
    ++line;
  }
  EXPECT_EQ(line, 3) << "the fourth line is empty";
  EXPECT_EQ(G_PrtLeft, 720);
  EXPECT_EQ(G_PrtTop, 1440);
  EXPECT_EQ(G_PrtBottom, 16838 - 1440) << "A4";
}

TEST_F(Printing, TheFortyEighthLineBeginsTheSecondPage) {
  const struct {
    int lines;
    int pages;
  } cases[] = {{47, 1}, {48, 2}, {94, 2}, {95, 3}};
  show();
  for (const auto& c : cases) {
    QFile::remove(pdf_);
    viewer_->Text1.setText(numberedLines(c.lines));
    ASSERT_EQ(Get_LineCount(viewer_->Text1), c.lines);
    viewer_->Command1_Click();
    int pages = 0;
    const auto words = pdfWords(pdf_, &pages);
    EXPECT_EQ(pages, c.pages) << c.lines << " lines: a new page right after the last line stays out";
    ASSERT_GE(words.size(), 47u);
    EXPECT_EQ(words[46].text, u("줄47"));
    EXPECT_EQ(words[46].page, 1);
    EXPECT_NEAR(words[46].y, (1440 + 300 * 46) / 20.0, 0.5);
    if (c.lines >= 48) {
      EXPECT_EQ(words[47].text, u("줄48"));
      EXPECT_EQ(words[47].page, 2);
      EXPECT_NEAR(words[47].y, 1440 / 20.0, 0.5);
    }
    EXPECT_EQ(words.back().text, u("줄%1").arg(c.lines, 2, 10, QLatin1Char('0')));
  }
}

TEST_F(Printing, EmptyBoxPrintsOneEmptyLineAndEditsArePrinted) {
  show();
  viewer_->Command1_Click();
  int pages = 0;
  EXPECT_TRUE(pdfWords(pdf_, &pages).empty());
  EXPECT_EQ(pages, 1);

  writeTxt("kim1.txt", u("하나\r\n"));
  viewer_->Command2_Click();
  choose(u("kim1.txt"));
  viewer_->Text1.textEdit()->moveCursor(QTextCursor::End);
  viewer_->Text1.textEdit()->insertPlainText(u("고친 줄"));
  viewer_->Command1_Click();
  EXPECT_EQ(pdfPageLines(pdfWords(pdf_), 1), (QStringList{u("하나"), u("고친줄")}));
}

TEST_F(Printing, AWrappedLinePrintsAsTheBoxShowsIt) {
  QString verse;
  for (int i = 0; i < 6; ++i) verse += u("태초에 하나님이 천지를 창조하시니라 ");
  writeTxt("kim1.txt", verse + u("\r\n"));
  show();
  choose(u("kim1.txt"));
  QStringList expected;
  for (const QString& l : displayedLines(viewer_->Text1)) {
    QString letters = l;
    letters.remove(QLatin1Char(' '));
    if (!letters.isEmpty()) expected << letters;
  }
  ASSERT_GE(expected.size(), 2);
  viewer_->Command1_Click();
  EXPECT_EQ(pdfPageLines(pdfWords(pdf_), 1), expected);
}

TEST_F(Printing, ALineIsCutAfterEightyBytes) {
  const QString syllables41 = QString(41, QChar(0xAC00));  // 가 x 41, 82 bytes
  const struct {
    QString line;
    QString printed;
  } cases[] = {
      {syllables41, QString(40, QChar(0xAC00))},
      {QString(81, QLatin1Char('a')), QString(80, QLatin1Char('a'))},
      {u("a") + QString(40, QChar(0xAC00)), u("a") + QString(39, QChar(0xAC00))},  // no half syllable
      {QString(39, QChar(0xAC00)) + u("ab"), QString(39, QChar(0xAC00)) + u("ab")},
      {QString(), QString()},
  };
  for (const auto& c : cases) EXPECT_EQ(printLine(c.line), c.printed) << c.line.toStdString();

  // A box wide enough to show 41 syllables on one line prints 40 of them.
  vl::forms::Form wide("Wide");
  wide.setDeleteOnUnload(false);
  vl::forms::TextBox box(&wide, "Box", true);
  wide.Move(0, 0, 2000 * 15, 200 * 15);
  box.Move(0, 0, 1900 * 15, 150 * 15);
  wide.Show();
  box.setText(syllables41);
  ASSERT_EQ(Get_LineCount(box), 1);
  EXPECT_EQ(Get_Line(box, 0), QString(40, QChar(0xAC00)));
  EXPECT_EQ(Get_Line(box, 1), QString()) << "past the last line";
}

TEST_F(Printing, PrintTextPlacesTheFieldByAlignment) {
  auto& p = vl::print::printer();
  p.KillDoc();
  ASSERT_TRUE(p.ready());
  const QString text = u("가운데");
  const int32_t w = static_cast<int32_t>(std::nearbyint(p.TextWidth(text)));
  ASSERT_GT(w, 0);
  const int32_t width = 4001;  // an odd room, so the halves round
  const int32_t s = width - w;
  const struct {
    const char* align;
    double x;         // where the text begins, twips
    int32_t nextX;    // G_PrtX afterwards
    bool printed;
  } cases[] = {
      {"좌", 1000 + 30, 1000 + width, true},
      {"중", std::nearbyint(1000 + s / 2.0), static_cast<int32_t>(std::nearbyint(std::nearbyint(1000 + s / 2.0) + w + (s - s / 2.0))), true},
      {"우", 1000.0 + s - 30, 1000 + width, true},
      {"x", 0, 1000, false},
  };
  int row = 0;
  for (const auto& c : cases) {
    G_PrtX = 1000;
    G_PrtY = 1440 + 600 * row;
    Print_Text(width, text, u(c.align));
    EXPECT_EQ(G_PrtX, c.nextX) << c.align;
    if (c.printed) ++row;
  }
  ASSERT_TRUE(p.EndDoc());
  const auto words = pdfWords(pdf_);
  ASSERT_EQ(words.size(), 3u) << "an unknown alignment prints nothing";
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(words[i].x, cases[i].x / 20.0, 0.2) << cases[i].align;
    EXPECT_NEAR(words[i].y, (1440 + 600 * i) / 20.0, 0.5) << cases[i].align;
  }
}

TEST_F(Printing, AFailingDeviceAbandonsTheRunAndTheNextRunWorks) {
  writeTxt("kim1.txt", u("하나\r\n둘\r\n"));
  show();
  choose(u("kim1.txt"));
  const QString nowhere = tmp_.filePath(u("missing/out.pdf"));
  printInto(nowhere);
  viewer_->Command1_Click();
  EXPECT_FALSE(QFile::exists(nowhere));
  EXPECT_EQ(viewer_->Text1.Text(), u("하나\r\n둘\r\n"));

  printInto(pdf_);
  viewer_->Command1_Click();
  EXPECT_EQ(pdfPageLines(pdfWords(pdf_), 1), (QStringList{u("하나"), u("둘")}));
}

// Every file of the PDF's folder, so that a temporary file left behind shows.
QStringList folderFiles(const QString& pdf) {
  return QDir(QFileInfo(pdf).absolutePath()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

TEST_F(Printing, AFailedOrAbandonedPrintLeavesTheEarlierPdf) {
  show();
  viewer_->Text1.setText(numberedLines(3));
  viewer_->Command1_Click();
  QFile earlier(pdf_);
  ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
  const QByteArray before = earlier.readAll();
  earlier.close();
  ASSERT_TRUE(before.startsWith("%PDF"));
  ASSERT_GT(before.size(), 4096);
  const QStringList files = folderFiles(pdf_);

  const struct {
    const char* name;
    std::function<void()> print;
  } cases[] = {
      // A full disk: no file of this process may grow past 4 KiB while the PDF is written.
      {"disk full",
       [&] {
         viewer_->Text1.setText(numberedLines(60));
         rlimit old{};
         ::getrlimit(RLIMIT_FSIZE, &old);
         const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
         rlimit small = old;
         small.rlim_cur = 4096;
         ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
         viewer_->Command1_Click();
         ::setrlimit(RLIMIT_FSIZE, &old);
         std::signal(SIGXFSZ, oldHandler);
       }},
      // A run given up half-way: pages printed, the document never ended.
      {"abandoned",
       [&] {
         auto& p = vl::print::printer();
         ASSERT_TRUE(p.Print(u("버려질 줄")));
         ASSERT_TRUE(p.NewPage());
         ASSERT_TRUE(p.Print(u("둘째 쪽")));
         p.KillDoc();
       }},
  };
  for (const auto& c : cases) {
    c.print();
    QFile after(pdf_);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly)) << c.name;
    const QByteArray now = after.readAll();
    EXPECT_TRUE(now == before) << c.name << ": the earlier PDF is kept whole (" << now.size() << " bytes, was " << before.size() << ")";
    EXPECT_EQ(folderFiles(pdf_), files) << c.name << ": no temporary file is left";
  }

  // The next run replaces it.
  viewer_->Text1.setText(u("새 줄"));
  viewer_->Command1_Click();
  EXPECT_EQ(pdfPageLines(pdfWords(pdf_), 1), QStringList{u("새줄")});
  EXPECT_EQ(folderFiles(pdf_), files);
}

TEST_F(Printing, NoPrinterPrintsNothing) {
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a default printer";
  printInto(QString());
  show();
  viewer_->Text1.setText(u("하나"));
  viewer_->Command1_Click();
  EXPECT_FALSE(vl::print::printer().failed()) << "the run leaves nothing behind";
  EXPECT_EQ(viewer_->Text1.Text(), u("하나"));
}

}  // namespace
