// A file list: the files of one folder whose names match a pattern, as a list box.
//
// Names match as the Windows file system does: "*" any run of characters, "?" any one, every
// other character itself without regard to case; several patterns may be joined by ";". Hidden
// files (a leading ".") and folders are not listed. The list is read when Path or Pattern is set
// and on Refresh, never behind the window's back. A missing folder gives an empty list.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/forms/controls.h"

namespace vl::forms {

class FileListBox : public ListBox {
  Q_OBJECT
 public:
  FileListBox(Container* parent, const char* name = nullptr);

  QString Path() const { return path_; }
  void setPath(const QString& folder);
  QString Pattern() const { return pattern_; }
  void setPattern(const QString& pattern);
  // Reads the folder again.
  void Refresh();
  // The name of the selected file (no folder), or empty.
  QString FileName() const { return Text(); }

 private:
  QString path_;
  QString pattern_ = QStringLiteral("*.*");
};

// Whether a file name matches a pattern of the file list ("*", "?", ";"-joined, case-insensitive).
bool fileNameMatches(const QString& name, const QString& pattern);

// The matching files of a folder, in the list's order (case-insensitive, then exact).
QStringList listMatchingFiles(const QString& folder, const QString& pattern);

}  // namespace vl::forms
