#include "platform/print/printer.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

#include <sys/stat.h>

#include "platform/fonts/fonts.h"
#include "platform/settings/settings.h"

namespace vl::print {

namespace {
constexpr double kTwipsPerMillimetre = 1440.0 / 25.4;
constexpr double kTwipsPerInch = 1440.0;
constexpr int kPdfDpi = 1200;  // what QPrinter::HighResolution gives a PDF
// A short write (a full disk, a size limit) that the file device let pass: the file on disk must
// hold every byte given to it.
bool allWritten(QSaveFile& f) {
  if (!f.flush() || f.error() != QFileDevice::NoError) return false;
  struct stat st {};
  return ::fstat(f.handle(), &st) == 0 && st.st_size == f.pos();
}

}  // namespace

Printer::Printer() : font_(defaultFont()) {}
Printer::~Printer() { KillDoc(); }

QFont Printer::defaultFont() {
  QFont f(vl::fonts::substitute(QStringLiteral("굴림")));
  f.setPointSizeF(10);
  return f;
}

void Printer::setFont(const QFont& f) { font_ = f; }

bool Printer::ready() { return open(); }

bool Printer::open() {
  if (failed_) return false;
  if (device_) return true;
  const QString pdf = vl::settings::current().printToPdf;
  if (!pdf.isEmpty()) {
    pdfFile_ = std::make_unique<QSaveFile>(pdf);
    if (!pdfFile_->open(QIODevice::WriteOnly)) {
      fail();
      return false;
    }
    pdf_ = std::make_unique<QPdfWriter>(pdfFile_.get());
    pdf_->setResolution(kPdfDpi);
    pdf_->setPageSize(QPageSize(QPageSize::A4));
    // Positions are the paper's, as the windows give them.
    pdf_->setPageMargins(QMarginsF(0, 0, 0, 0));
    device_ = pdf_.get();
    return true;
  }
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) {
    fail();
    return false;
  }
  printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  printer_->setFullPage(true);
  device_ = printer_.get();
  if (!printer_->isValid()) {
    fail();
    return false;
  }
  return true;
}

// Ends the device without sending anything: the printer's job is aborted, the PDF's temporary
// file removed.
void Printer::dropDevice() {
  if (painter_ && painter_->isActive()) {
    if (printer_) printer_->abort();
    painter_->end();
  }
  painter_.reset();
  pdf_.reset();
  if (pdfFile_) pdfFile_->cancelWriting();
  pdfFile_.reset();
  printer_.reset();
  device_ = nullptr;
}

void Printer::fail() {
  failed_ = true;
  dropDevice();
}

double Printer::twipsPerUnit() const {
  const int dpi = device_ ? device_->logicalDpiY() : 0;
  return dpi > 0 ? kTwipsPerInch / dpi : 1.0;
}

// Millimetres: Qt keeps A4's points rounded (842), its millimetres exact (297).
double Printer::Width() {
  if (!open()) return 0;
  return device_->pageLayout().fullRect(QPageLayout::Millimeter).width() * kTwipsPerMillimetre;
}

double Printer::Height() {
  if (!open()) return 0;
  return device_->pageLayout().fullRect(QPageLayout::Millimeter).height() * kTwipsPerMillimetre;
}

double Printer::TextWidth(const QString& text) {
  if (!open()) return 0;
  return QFontMetricsF(font_, device_).horizontalAdvance(text) * twipsPerUnit();
}

// The document begins with its first page on first output; a page asked for begins here.
bool Printer::startPage() {
  if (!open()) return false;
  if (!painter_) {
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(device_)) {
      fail();
      return false;
    }
  }
  if (pagePending_) {
    pagePending_ = false;
    if (!device_->newPage()) {
      fail();
      return false;
    }
  }
  return true;
}

bool Printer::Print(const QString& text) {
  if (!startPage()) return false;
  const double unit = twipsPerUnit();
  painter_->setFont(font_);
  const QFontMetricsF fm(font_, device_);
  painter_->drawText(QPointF(CurrentX / unit, CurrentY / unit + fm.ascent()), text);
  CurrentX = 0;
  CurrentY += fm.height() * unit;
  return true;
}

bool Printer::NewPage() {
  if (!startPage()) return false;
  pagePending_ = true;
  CurrentX = 0;
  CurrentY = 0;
  return true;
}

bool Printer::EndDoc() {
  if (failed_) return false;
  bool ok = true;
  if (painter_) ok = painter_->end();
  painter_.reset();
  pdf_.reset();
  if (pdfFile_) {
    // Put in place only when every byte went out; else the earlier PDF stays.
    if (ok) ok = allWritten(*pdfFile_) && pdfFile_->commit();
    if (!ok) pdfFile_->cancelWriting();
  }
  pdfFile_.reset();
  printer_.reset();
  device_ = nullptr;
  pagePending_ = false;
  CurrentX = CurrentY = 0;
  return ok;
}

void Printer::KillDoc() {
  dropDevice();
  failed_ = false;
  pagePending_ = false;
  CurrentX = CurrentY = 0;
}

Printer& printer() {
  static Printer p;
  return p;
}

}  // namespace vl::print
