// A program folder of a temporary folder with its "Txt", the settings printing into a PDF there,
// a logged-in member, and the viewer shown. PDFs are read back with pdftotext.
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

#include "client/shell/client_state.h"
#include "client/typing/typed_text_viewer.h"
#include "platform/forms/screen.h"
#include "platform/print/printer.h"
#include "platform/settings/settings.h"
#include "platform/text/text.h"
#include "tests/forms/qt_app.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline QString u(const char* s) { return QString::fromUtf8(s); }

// One word of a PDF page as pdftotext places it, in points from the page's top left.
struct PdfWord {
  int page;
  double x, y;
  QString text;
};

// The words of a PDF, pages counted from 1; empty when the file is missing or unreadable.
inline std::vector<PdfWord> pdfWords(const QString& pdf, int* pages = nullptr) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  p.waitForFinished(30000);
  const QString html = QString::fromUtf8(p.readAllStandardOutput());
  std::vector<PdfWord> words;
  int page = 0;
  static const QRegularExpression re(
      QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
  for (auto it = re.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    if (m.captured(0).startsWith(QStringLiteral("<page"))) {
      ++page;
      continue;
    }
    // Spaces come back as gaps or control characters; compare the letters.
    QString text = m.captured(3);
    text.remove(QRegularExpression(QStringLiteral("[\\x00-\\x1f\\s]")));
    words.push_back({page, m.captured(1).toDouble(), m.captured(2).toDouble(), text});
  }
  if (pages) *pages = page;
  return words;
}

// The lines of a page, top to bottom, each the letters of its words (no blanks).
inline QStringList pdfPageLines(const std::vector<PdfWord>& words, int page) {
  QStringList lines;
  double lastY = -1000;
  for (const PdfWord& w : words) {
    if (w.page != page) continue;
    if (std::abs(w.y - lastY) > 2) lines << QString();
    lines.last() += w.text;
    lastY = w.y;
  }
  return lines;
}

class ViewerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    program_ = tmp_.filePath(QStringLiteral("program"));
    ASSERT_TRUE(QDir().mkpath(program_ + QStringLiteral("/Txt")));
    vl::settings::setProgramFolder(program_);
    pdf_ = tmp_.filePath(QStringLiteral("out.pdf"));
    printInto(pdf_);
    vl::client::resetModule1();
    vl::client::M().G_MemberId = QStringLiteral("kim");
    vl::forms::setTwipsPerPixel(15);
  }
  void TearDown() override {
    if (viewer_) {
      viewer_->setDeleteOnUnload(false);
      viewer_->Unload();
      delete viewer_;
    }
    vl::print::printer().KillDoc();
    vl::client::resetModule1();
    vl::settings::setCurrent(vl::settings::Settings());
    vl::forms::setTwipsPerPixel(0);
  }

  static void printInto(const QString& pdf) {
    vl::settings::Settings s;
    s.printToPdf = pdf;
    vl::settings::setCurrent(s);
  }

  vl::typing::C_FrmTxt& show() {
    viewer_ = new vl::typing::C_FrmTxt;
    viewer_->Show();
    return *viewer_;
  }

  // A typed-text file in code page 949.
  void writeTxt(const QString& name, const QString& text) {
    bool ok = false;
    const QByteArray bytes = vl::text::toAnsi(text, &ok);
    ASSERT_TRUE(ok) << name.toStdString();
    writeBytes(name, bytes);
  }
  void writeBytes(const QString& name, const QByteArray& bytes) {
    QFile f(txt(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << name.toStdString();
    f.write(bytes);
  }
  QString txt(const QString& name) const { return QDir(program_ + QStringLiteral("/Txt")).filePath(name); }

  QStringList listed() const {
    QStringList l;
    for (int i = 0; i < viewer_->File1.ListCount(); ++i) l << viewer_->File1.List(i);
    return l;
  }
  // Chooses a file of the list as the member's click does.
  void choose(const QString& name) {
    const int i = listed().indexOf(name);
    ASSERT_GE(i, 0) << name.toStdString();
    viewer_->File1.setListIndex(i);
  }

  static QString tmpTemplate() {
    const QString base = qEnvironmentVariable("VL_TEST_TMP", QDir::tempPath());
    QDir().mkpath(base);
    return QDir(base).filePath(QStringLiteral("viewer-XXXXXX"));
  }
  QTemporaryDir tmp_{tmpTemplate()};
  QString program_, pdf_;
  vl::typing::C_FrmTxt* viewer_ = nullptr;
};
