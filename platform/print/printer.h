// The program's printer, in twips of the paper (0, 0 is the paper's top left corner).
//
// The device is the system's default printer, or the PDF file that the settings name
// ([Desktop] PrintToPdf), an A4 page. It opens on first use; when there is no printer or the device
// fails, the printer is failed: every later call does nothing and returns false, so a print run is
// abandoned where it stands. A new page begins only when something is printed on it, so a new page
// right before the end of the document stays out of it. A PDF is written beside its file and put
// in its place only once the document has ended whole: a failed or abandoned print leaves the
// earlier PDF as it was.
#pragma once

#include <QFont>
#include <QString>
#include <memory>

class QPagedPaintDevice;
class QPainter;
class QPdfWriter;
class QPrinter;
class QSaveFile;

namespace vl::print {

class Printer {
 public:
  Printer();
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // Opens the device (once per document); false when there is none or it failed.
  bool ready();
  bool failed() const { return failed_; }

  // The paper's size in twips; 0 when not ready.
  double Width();
  double Height();
  // The width of a text in the current font, in twips; 0 when not ready.
  double TextWidth(const QString& text);

  const QFont& Font() const { return font_; }
  void setFont(const QFont& f);

  // Where the next text goes: its left edge and the top of its line.
  double CurrentX = 0, CurrentY = 0;

  // Prints the text as one line at the current position (no wrap, no cut).
  bool Print(const QString& text);
  bool NewPage();
  // Ends the document and sends it to the device.
  bool EndDoc();
  // Drops the document (nothing is sent where possible) and forgets the failure.
  void KillDoc();

  // The printer's font before any is set (the system's Korean sans-serif at 10 points).
  static QFont defaultFont();

 private:
  bool open();
  bool startPage();
  void fail();
  double twipsPerUnit() const;

  void dropDevice();

  std::unique_ptr<QPrinter> printer_;   // the system's printer
  std::unique_ptr<QSaveFile> pdfFile_;  // or the PDF file of the settings
  std::unique_ptr<QPdfWriter> pdf_;
  QPagedPaintDevice* device_ = nullptr;  // whichever of the two
  std::unique_ptr<QPainter> painter_;
  QFont font_;
  bool failed_ = false;
  bool pagePending_ = false;  // a new page was asked for and nothing is on it yet
};

// The program's one printer (the Printer object of the windows).
Printer& printer();

}  // namespace vl::print
