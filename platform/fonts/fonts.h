// The system's fonts: adding a font file, the installed families by index, and the one table
// that maps the Windows font names the windows use to installed free fonts.
#pragma once

#include <QString>
#include <QStringList>
#include <thread>

namespace vl::fonts {

// Adds a font file to the program's fonts until it ends; false when the file is missing or no font.
bool addFontFile(const QString& path);

// Installed font families, in a stable order (sorted, case-insensitively, then exactly).
int fontCount();
QString fontName(int index);
QStringList fontNames();
// Tests: these families stand in for the installed ones (an empty list: the system's again).
void setFontNamesForTests(const QStringList& names);

// The installed family that stands in for a Windows font name ("굴림", "돋움", "궁서", "바탕",
// "Vernada", "Verdana", "Arial", "Tahoma", ...). A name that is installed itself, or that the table
// does not know, comes back unchanged.
QString substitute(const QString& windowsName);

// The Windows names the table knows, in its order (font lists offer them so stored names are kept).
QStringList windowsNames();

// Registers the table with Qt's own font substitutions (once; makeFont does it too).
void installSubstitutions();

// Reads the system's font configuration on a thread of its own while the program starts, so the
// first window's text does not wait for it. wait() (or the end of the object) joins that thread:
// call it before the first window loads its fonts, or it would read the configuration a second time.
class ConfigWarmup {
 public:
  ConfigWarmup();
  ~ConfigWarmup();
  ConfigWarmup(const ConfigWarmup&) = delete;
  ConfigWarmup& operator=(const ConfigWarmup&) = delete;
  void wait();

 private:
  std::thread thread_;
};

}  // namespace vl::fonts
