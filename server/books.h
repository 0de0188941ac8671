// The 66 books in canonical order (Genesis = 1, Revelation = 66) and the key texts built from them.
#pragma once

#include <QString>

namespace vl::server {

struct BookInfo {
  int number;             // 1 to 66
  const char* fileName;   // English name without blanks, as the JSON books are named ("1Samuel", "SongofSolomon")
  const char* swordName;  // the name diatheke prints in its verse references ("I Samuel", "Revelation of John")
  int chapters;           // chapters in the book
};

constexpr int kBookCount = 66;
constexpr int kChapterCount = 1189;  // chapters of the whole Bible

// Book 1 to 66; nullptr outside that range.
const BookInfo* bookInfo(int book);
// The book whose file name (without ".json", compared without regard to case) is given; 0 when none.
int bookFromFileName(const QString& name);
// The book whose diatheke reference name is given; 0 when none.
int bookFromSwordName(const QString& name);

// Jang_Key: "BBCCC", two-digit book and three-digit chapter ("01001", "19072").
QString jangKey(int book, int chapter);
// idx of a verse in the text tables: the Jang_Key followed by the three-digit verse, so that
// ascending idx is verse order ("01001001").
QString verseIdx(int book, int chapter, int verse);

}  // namespace vl::server
