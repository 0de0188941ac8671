// The statements of the typing window, in T-SQL with '?' parameters. Only the fixed codes of the
// progress kind and the Bible text and the book column name are joined into a text; each function
// returns an empty text for anything else, so an odd value can never change a statement.
#pragma once

#include <QString>

namespace vl::typing::sql {

// "hrv", "heb", "niv" -> the progress table; "HRV", "HEV", "HEB", "NIV" -> a text table.
bool isProgressKind(const QString& kind);
bool isBibleVersion(const QString& version);
// "b1" to "b66".
QString bookColumn(int book);

QString bookRow();                                   // ? = book_id
QString progressRow(const QString& kind);            // ? = idx (member number as text)
QString verseCount(const QString& version);          // ? = Jang_Key
QString bookSpanExists();                            // ? = Kind, B_read, Bnum, M_idx
QString bookSpanInsert();                            // M_idx, B_read, Kind, Bnum, S_Time, E_Time
QString chapterSpanExists();                         // ? = Kind, B_read, B_idx, M_idx
QString chapterSpanInsert();                         // M_idx, B_read, Kind, B_idx, S_Time, E_Time
// Rows of a chapter by prefix: ? = Jang_Key + "%". NIV reads econ, the Korean texts contents.
QString chapterText(const QString& version);
QString bookSpanEnd();                               // ? = E_Time, Kind, B_read, M_idx, Bnum
QString chapterSpanEnd();                            // ? = E_Time, Kind, B_read, B_idx, M_idx
// ? = total, week, today, [position,] week_date, last_date, idx
QString saveProgress(const QString& kind, int book, bool withPosition);
// ? = b_read, "001001" x 66, last_date, idx
QString newReadThrough(const QString& kind);
QString historyInsert(const QString& kind);          // ? = upday, Mnum, Rcnt
QString readThroughEnd();                            // ? = E_Time, Kind, M_idx, B_read
QString readThroughInsert();                         // ? = M_idx, B_read, Kind, S_Time, E_Time

}  // namespace vl::typing::sql
