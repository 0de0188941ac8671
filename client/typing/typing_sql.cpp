/*
 * Returns statement texts only; running them and binding the values is left to the caller, who
 * must bind in the order of the question marks. Table and column names cannot be parameters, so
 * they pass through isProgressKind, isBibleVersion or bookColumn before they are joined in. An
 * empty text means the request was refused and there is nothing to run.
 */
#include "client/typing/typing_sql.h"

#include <QStringList>

namespace vl::typing::sql {

// The comparison is case-sensitive: "niv" is a progress kind and "NIV" a Bible text, and neither
// check accepts the other's spelling.
bool isProgressKind(const QString& k) {
  return k == QLatin1String("hrv") || k == QLatin1String("heb") || k == QLatin1String("niv");
}

bool isBibleVersion(const QString& v) {
  return v == QLatin1String("HRV") || v == QLatin1String("HEV") || v == QLatin1String("HEB") ||
         v == QLatin1String("NIV");
}

QString bookColumn(int book) {
  return book >= 1 && book <= 66 ? QStringLiteral("b") + QString::number(book) : QString();
}

QString bookRow() { return QStringLiteral("SELECT * FROM books WHERE book_id = ?"); }

QString progressRow(const QString& kind) {
  if (!isProgressKind(kind)) return {};
  return QStringLiteral("SELECT * FROM %1_taza WHERE idx = ?").arg(kind);
}

QString verseCount(const QString& version) {
  if (!isBibleVersion(version)) return {};
  return QStringLiteral("SELECT jcnt FROM bjul_%1 WHERE idx = ?").arg(version);
}

QString bookSpanExists() {
  return QStringLiteral("SELECT * FROM dbo.B_info WHERE Kind = ? AND B_read = ? AND Bnum = ? AND M_idx = ?");
}
QString bookSpanInsert() {
  return QStringLiteral("INSERT INTO dbo.B_info (M_idx, B_read, Kind, Bnum, S_Time, E_Time) VALUES (?, ?, ?, ?, ?, ?)");
}
QString chapterSpanExists() {
  return QStringLiteral("SELECT * FROM dbo.Jang_info WHERE Kind = ? AND B_read = ? AND B_idx = ? AND M_idx = ?");
}
QString chapterSpanInsert() {
  return QStringLiteral(
      "INSERT INTO dbo.Jang_info (M_idx, B_read, Kind, B_idx, S_Time, E_Time) VALUES (?, ?, ?, ?, ?, ?)");
}

QString chapterText(const QString& version) {
  // Upper-casing comes before the check, so "hrv" is accepted here, whereas verseCount refuses it.
  const QString v = version.toUpper();
  if (!isBibleVersion(v)) return {};
  const QString column = v == QLatin1String("NIV") ? QStringLiteral("econ") : QStringLiteral("contents");
  return QStringLiteral("SELECT %1 FROM %2 WHERE idx LIKE ? ORDER BY idx ASC").arg(column, v);
}

// M_idx comes before Bnum here, while chapterSpanEnd has B_idx before M_idx; a list of values for
// one does not fit the other.
QString bookSpanEnd() {
  return QStringLiteral("UPDATE dbo.B_info SET E_Time = ? WHERE Kind = ? AND B_read = ? AND M_idx = ? AND Bnum = ?");
}
QString chapterSpanEnd() {
  return QStringLiteral(
      "UPDATE dbo.Jang_info SET E_Time = ? WHERE Kind = ? AND B_read = ? AND B_idx = ? AND M_idx = ?");
}

// The book number matters only when the position is saved. For "hrv", book 1 with position, "b1 =
// ?" stands between today_cnt and week_date, which makes seven parameters; without it there are
// six, and every value after the third moves up one place.
QString saveProgress(const QString& kind, int book, bool withPosition) {
  const QString column = bookColumn(book);
  if (!isProgressKind(kind) || (withPosition && column.isEmpty())) return {};
  QString s = QStringLiteral("UPDATE %1_taza SET total_cnt = ?, week_cnt = ?, today_cnt = ?, ").arg(kind);
  if (withPosition) s += column + QStringLiteral(" = ?, ");
  s += QStringLiteral("week_date = ?, last_date = ? WHERE idx = ?");
  return s;
}

QString newReadThrough(const QString& kind) {
  if (!isProgressKind(kind)) return {};
  QStringList columns;
  // The book columns add 66 parameters; with b_read, last_date and idx the caller binds 69.
  for (int b = 1; b <= 66; ++b) columns << bookColumn(b) + QStringLiteral(" = ?");
  return QStringLiteral("UPDATE %1_taza SET total_cnt = 0, b_read = ?, %2, last_date = ? WHERE idx = ?")
      .arg(kind, columns.join(QStringLiteral(", ")));
}

QString historyInsert(const QString& kind) {
  if (!isProgressKind(kind)) return {};
  // The four-part name is T-SQL for a table on a linked server: server NUV, database nuv2013,
  // schema dbo.
  return QStringLiteral("INSERT INTO NUV.nuv2013.dbo.Complete_History_%1 (upday, Mnum, Rcnt) VALUES (?, ?, ?)")
      .arg(kind);
}

QString readThroughEnd() {
  return QStringLiteral("UPDATE dbo.T_info SET E_Time = ? WHERE Kind = ? AND M_idx = ? AND B_read = ?");
}
QString readThroughInsert() {
  return QStringLiteral("INSERT INTO dbo.T_info (M_idx, B_read, Kind, S_Time, E_Time) VALUES (?, ?, ?, ?, ?)");
}

}  // namespace vl::typing::sql
