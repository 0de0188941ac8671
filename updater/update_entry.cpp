/*
 * Decides, without touching disk or network, what one update row means: how its entry splits,
 * where the file lands and whether its remote path is acceptable. parseUpdateEntry comes first,
 * since both path checks work on the fields it fills. A refusal is told by the return value alone,
 * an empty path or false.
 */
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

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One round of percent-decoding; an escape that is not one ("%zz", "%4") stays as written.
QByteArray decodeOnce(const QByteArray& in) {
  QByteArray out;
  out.reserve(in.size());
  for (qsizetype i = 0; i < in.size(); ++i) {
    if (in[i] == '%' && i + 2 < in.size() && hexValue(in[i + 1]) >= 0 && hexValue(in[i + 2]) >= 0) {
      out += char(hexValue(in[i + 1]) * 16 + hexValue(in[i + 2]));
      i += 2;
    } else {
      out += in[i];
    }
  }
  return out;
}

bool leavesItsFolder(const QByteArray& path) {
  for (const char c : path)
    if (c == '\0' || c == '\xC0' || c == '\xC1') return true;
  qsizetype start = 0;
  for (qsizetype i = 0; i <= path.size(); ++i) {
    // The end of the text counts as a separator, so a closing ".." is caught too: in "a/.." start
    // is 2 and i reaches 4.
    if (i == path.size() || path[i] == '/' || path[i] == '\\') {
      if (i - start == 2 && path[start] == '.' && path[start + 1] == '.') return true;
      start = i + 1;
    }
  }
  return false;
}

}  // namespace

bool remotePathStaysInPub(const QString& remotePath) {
  QByteArray path = remotePath.toUtf8();
  // Each round a server might decode; a text stops changing after at most size / 2 rounds.
  for (;;) {
    if (leavesItsFolder(path)) return false;
    // "%252e." becomes "%2e." and then "..", which the check at the top of the third round
    // refuses.
    const QByteArray next = decodeOnce(path);
    if (next == path) return true;
    path = next;
  }
}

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
  // Empty parts are dropped, so a lone "\" means the program folder itself.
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
  // 32 entries give 312.5 and so 312; three give 3333, which leaves the bar at 9999.
  return static_cast<int>(std::nearbyint(10000.0 / n));
}

bool countsAsInstalled(const QString& rowVersion, const QString& regVersion) {
  // A prefix is enough: "1.2" counts as installed under "1.2.5", and an empty row version matches
  // any record.
  return rowVersion == regVersion.left(rowVersion.size());
}

}  // namespace vl::updater
