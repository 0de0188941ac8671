#include "platform/print/printer.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/fonts/fonts.h"
#include "platform/settings/settings.h"

namespace vl::print {

namespace {
constexpr double kTwipsPerMillimetre = 1440.0 / 25.4;
constexpr double kTwipsPerInch = 1440.0;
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
    device_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    device_->setOutputFormat(QPrinter::PdfFormat);
    device_->setOutputFileName(pdf);
    device_->setPageSize(QPageSize(QPageSize::A4));
  } else {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
      fail();
      return false;
    }
    device_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  }
  // Positions are the paper's, as the windows give them.
  device_->setFullPage(true);
  if (!device_->isValid()) {
    fail();
    return false;
  }
  return true;
}

void Printer::fail() {
  failed_ = true;
  if (painter_ && painter_->isActive()) {
    if (device_) device_->abort();
    painter_->end();
  }
  painter_.reset();
}

double Printer::twipsPerUnit() const {
  const int dpi = device_ ? device_->resolution() : 0;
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
  return QFontMetricsF(font_, device_.get()).horizontalAdvance(text) * twipsPerUnit();
}

// The document begins with its first page on first output; a page asked for begins here.
bool Printer::startPage() {
  if (!open()) return false;
  if (!painter_) {
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(device_.get())) {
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
  const QFontMetricsF fm(font_, device_.get());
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
  device_.reset();
  pagePending_ = false;
  CurrentX = CurrentY = 0;
  return ok;
}

void Printer::KillDoc() {
  if (painter_ && painter_->isActive()) {
    if (device_) device_->abort();
    painter_->end();
  }
  painter_.reset();
  device_.reset();
  failed_ = false;
  pagePending_ = false;
  CurrentX = CurrentY = 0;
}

Printer& printer() {
  static Printer p;
  return p;
}

}  // namespace vl::print
