/*
 * Wildcard matching, folder reading and the list box stay separate: setting the path or pattern
 * leads to Refresh, which fills the box from a fresh, sorted listing. A selection does not survive
 * this, because the box is emptied first.
 */
#include "platform/forms/file_list.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace vl::forms {

namespace {
// Wildcard match by hand: QDir's filters would give "[" a meaning Windows names never had.
bool matchOne(const QString& name, qsizetype n, const QString& pat, qsizetype p) {
  while (p < pat.size()) {
    const QChar c = pat.at(p);
    if (c == QLatin1Char('*')) {
      while (p < pat.size() && pat.at(p) == QLatin1Char('*')) ++p;
      if (p == pat.size()) return true;
      // Tries each length for the star, shortest first: "*b?" on "abbc" fails with the star as
      // "a", since "c" is left over, then matches with it as "ab".
      for (qsizetype k = n; k <= name.size(); ++k)
        if (matchOne(name, k, pat, p)) return true;
      return false;
    }
    if (n >= name.size()) return false;
    if (c != QLatin1Char('?') && QString::compare(QString(c), QString(name.at(n)), Qt::CaseInsensitive) != 0)
      return false;
    ++n;
    ++p;
  }
  // The pattern must use up the whole name, so "a?" does not match "abc".
  return n == name.size();
}
}  // namespace

bool fileNameMatches(const QString& name, const QString& pattern) {
  // An empty pattern yields no parts and so matches nothing.
  const QStringList parts = pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
  for (const QString& raw : parts) {
    const QString p = raw.trimmed();
    // "*.*" is every name, also one without a dot.
    if (p == QLatin1String("*.*") || matchOne(name, 0, p, 0)) return true;
  }
  return false;
}

QStringList listMatchingFiles(const QString& folder, const QString& pattern) {
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) return {};
  QStringList out;
  const QStringList names = QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
  for (const QString& n : names)
    if (fileNameMatches(n, pattern)) out << n;
  std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) {
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    // Names differing only in case get a fixed order: "A.txt" before "a.txt".
    return c != 0 ? c < 0 : a < b;
  });
  return out;
}

FileListBox::FileListBox(Container* parent, const char* name) : ListBox(parent, name) {}

void FileListBox::setPath(const QString& folder) {
  path_ = folder;
  Refresh();
}

void FileListBox::setPattern(const QString& pattern) {
  pattern_ = pattern;
  Refresh();
}

void FileListBox::Refresh() {
  Clear();
  for (const QString& n : listMatchingFiles(path_, pattern_)) AddItem(n);
}

}  // namespace vl::forms
