/*
 * Maps Windows font names to free families and lists the font families by index. substitute()
 * looks a name up in the static table and asks Qt's font database for the first installed
 * candidate, while installSubstitutions() hands the same table to QFont for Qt's own matching. The
 * list functions read Qt's database unless test names are set. ConfigWarmup runs fontconfig's
 * start on its own thread and joins it.
 */
#include "platform/fonts/fonts.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <algorithm>
#include <fontconfig/fontconfig.h>
#include <vector>

namespace vl::fonts {
namespace {

struct Substitution {
  const char* windowsName;
  std::vector<const char*> candidates;  // first installed one wins
};

// Gothic faces go to NanumGothic, serif (myeongjo) faces to NanumMyeongjo, the brush face to
// UnGungseo; Latin faces to DejaVu. "Vernada" is a misspelling the windows carry.
const std::vector<Substitution>& table() {
  // find() compares the whole name, so a face with both a Korean and a Latin spelling needs a row
  // for each.
  static const std::vector<Substitution> t = {
      {"굴림", {"NanumGothic", "UnDotum", "DejaVu Sans"}},
      {"굴림체", {"NanumGothicCoding", "NanumGothic", "DejaVu Sans Mono"}},
      {"Gulim", {"NanumGothic", "UnDotum", "DejaVu Sans"}},
      {"GulimChe", {"NanumGothicCoding", "NanumGothic", "DejaVu Sans Mono"}},
      {"돋움", {"NanumGothic", "UnDotum", "DejaVu Sans"}},
      {"돋움체", {"NanumGothicCoding", "NanumGothic", "DejaVu Sans Mono"}},
      {"Dotum", {"NanumGothic", "UnDotum", "DejaVu Sans"}},
      {"DotumChe", {"NanumGothicCoding", "NanumGothic", "DejaVu Sans Mono"}},
      {"맑은 고딕", {"NanumGothic", "UnDotum", "DejaVu Sans"}},
      {"Malgun Gothic", {"NanumGothic", "UnDotum", "DejaVu Sans"}},
      {"HY견고딕", {"NanumGothic", "UnDotum", "DejaVu Sans"}},
      {"궁서", {"UnGungseo", "NanumMyeongjo", "DejaVu Serif"}},
      {"궁서체", {"UnGungseo", "NanumMyeongjo", "DejaVu Serif"}},
      {"Gungsuh", {"UnGungseo", "NanumMyeongjo", "DejaVu Serif"}},
      {"바탕", {"NanumMyeongjo", "UnBatang", "DejaVu Serif"}},
      {"바탕체", {"NanumMyeongjo", "UnBatang", "DejaVu Serif"}},
      {"Batang", {"NanumMyeongjo", "UnBatang", "DejaVu Serif"}},
      {"Vernada", {"DejaVu Sans", "NanumGothic"}},
      {"Verdana", {"DejaVu Sans", "NanumGothic"}},
      {"Arial", {"DejaVu Sans", "NanumGothic"}},
      {"Tahoma", {"DejaVu Sans", "NanumGothic"}},
      {"MS Sans Serif", {"DejaVu Sans", "NanumGothic"}},
      {"Times New Roman", {"DejaVu Serif", "NanumMyeongjo"}},
      {"Courier New", {"DejaVu Sans Mono", "NanumGothicCoding"}},
  };
  return t;
}

// Asks Qt's database directly, so the names set for tests do not change what substitute() picks.
bool installed(const QString& family) {
  return QFontDatabase::hasFamily(family);
}

const Substitution* find(const QString& name) {
  for (const auto& s : table()) {
    if (name.compare(QString::fromUtf8(s.windowsName), Qt::CaseInsensitive) == 0) return &s;
  }
  return nullptr;
}

QStringList& testNames() {
  static QStringList names;
  return names;
}

}  // namespace

bool addFontFile(const QString& path) {
  if (!QFile::exists(path)) return false;
  // Qt gives -1 for a file it cannot load as a font, and ids from 0 up otherwise.
  return QFontDatabase::addApplicationFont(path) >= 0;
}

void setFontNamesForTests(const QStringList& names) { testNames() = names; }

QStringList fontNames() {
  if (!testNames().isEmpty()) return testNames();
  QStringList names = QFontDatabase::families();
  std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    const int c = a.compare(b, Qt::CaseInsensitive);
    // Names equal but for case are ordered by code unit, so "Arial" comes before "arial" whatever
    // order Qt listed them in.
    return c != 0 ? c < 0 : a < b;
  });
  return names;
}

int fontCount() { return static_cast<int>(fontNames().size()); }

// The list is built again on each call, so an index may shift once a font is added; one out of
// range gives an empty string.
QString fontName(int index) { return fontNames().value(index); }

QString substitute(const QString& windowsName) {
  const Substitution* s = find(windowsName);
  if (!s) return windowsName;
  // With NanumGothic absent and UnDotum present, "굴림" gives "UnDotum"; with no candidate installed
  // the loop ends and the name itself goes back.
  for (const char* c : s->candidates) {
    const QString family = QString::fromUtf8(c);
    if (installed(family)) return family;
  }
  return windowsName;
}

QStringList windowsNames() {
  QStringList names;
  for (const auto& s : table()) names << QString::fromUtf8(s.windowsName);
  return names;
}

void installSubstitutions() {
  static bool done = false;
  if (done) return;
  done = true;
  for (const auto& s : table()) {
    QStringList list;
    for (const char* c : s.candidates) list << QString::fromUtf8(c);
    QFont::insertSubstitutions(QString::fromUtf8(s.windowsName), list);
  }
}

// fontconfig builds its configuration once per process and may be asked from any thread; Qt's
// font database asks it again when it first fills and finds it ready.
ConfigWarmup::ConfigWarmup() : thread_([] { FcInit(); }) {}

ConfigWarmup::~ConfigWarmup() { wait(); }

void ConfigWarmup::wait() {
  // joinable() is false after the first join, so the destructor may follow an explicit wait();
  // destroying a thread still joinable would end the program.
  if (thread_.joinable()) thread_.join();
}

}  // namespace vl::fonts
