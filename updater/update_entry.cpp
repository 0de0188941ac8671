#include "updater/update_entry.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace vl::updater {
namespace {

// A part that steps out of its folder, names a drive or is no name at all.
bool badPart(const QString& part) {
  return part == QLatin1String("..") || part == QLatin1String(".") || part.contains(QLatin1Char(':')) ||
         part.contains(QChar(0));
}

}  // namespace

bool parseUpdateEntry(const QString& text, UpdateEntry* out) {
  const QStringList f = text.split(QLatin1Char(';'));
  if (f.size() < 3) return false;
  *out = UpdateEntry{f.at(0), f.at(1), f.at(2)};
  return true;
}

QString targetRelativePath(const UpdateEntry& e) {
  const QString& sub = e.localSubfolder;
  if (!sub.isEmpty() && !sub.startsWith(QLatin1Char('\\'))) return {};
  static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
  QStringList parts;
  for (const QString& p : sub.split(separators, Qt::SkipEmptyParts)) {
    if (badPart(p)) return {};
    parts << p;
  }
  const QString& name = e.fileName;
  if (name.isEmpty() || name.contains(separators) || badPart(name)) return {};
  parts << name;
  return parts.join(QLatin1Char('/'));
}

int barStep(int n) {
  if (n <= 0) return 0;
  return static_cast<int>(std::nearbyint(10000.0 / n));
}

bool countsAsInstalled(const QString& rowVersion, const QString& regVersion) {
  return rowVersion == regVersion.left(rowVersion.size());
}

}  // namespace vl::updater
