/*
 * Holds the fixed list of the 66 books and looks it up by number, by JSON file name or by diatheke
 * reference name. A name lookup that misses gives 0, which bookInfo answers with nullptr. jangKey
 * and verseIdx pad their numbers to fixed widths, so that sorting the keys as text gives canonical
 * order.
 */
#include "server/books.h"

namespace vl::server {
namespace {

// Row position and number must agree: bookInfo finds a row by its position, while the name lookups
// return the number field.
const BookInfo kBooks[kBookCount] = {
    {1, "Genesis", "Genesis", 50},
    {2, "Exodus", "Exodus", 40},
    {3, "Leviticus", "Leviticus", 27},
    {4, "Numbers", "Numbers", 36},
    {5, "Deuteronomy", "Deuteronomy", 34},
    {6, "Joshua", "Joshua", 24},
    {7, "Judges", "Judges", 21},
    {8, "Ruth", "Ruth", 4},
    {9, "1Samuel", "I Samuel", 31},
    {10, "2Samuel", "II Samuel", 24},
    {11, "1Kings", "I Kings", 22},
    {12, "2Kings", "II Kings", 25},
    {13, "1Chronicles", "I Chronicles", 29},
    {14, "2Chronicles", "II Chronicles", 36},
    {15, "Ezra", "Ezra", 10},
    {16, "Nehemiah", "Nehemiah", 13},
    {17, "Esther", "Esther", 10},
    {18, "Job", "Job", 42},
    {19, "Psalms", "Psalms", 150},
    {20, "Proverbs", "Proverbs", 31},
    {21, "Ecclesiastes", "Ecclesiastes", 12},
    {22, "SongofSolomon", "Song of Solomon", 8},
    {23, "Isaiah", "Isaiah", 66},
    {24, "Jeremiah", "Jeremiah", 52},
    {25, "Lamentations", "Lamentations", 5},
    {26, "Ezekiel", "Ezekiel", 48},
    {27, "Daniel", "Daniel", 12},
    {28, "Hosea", "Hosea", 14},
    {29, "Joel", "Joel", 3},
    {30, "Amos", "Amos", 9},
    {31, "Obadiah", "Obadiah", 1},
    {32, "Jonah", "Jonah", 4},
    {33, "Micah", "Micah", 7},
    {34, "Nahum", "Nahum", 3},
    {35, "Habakkuk", "Habakkuk", 3},
    {36, "Zephaniah", "Zephaniah", 3},
    {37, "Haggai", "Haggai", 2},
    {38, "Zechariah", "Zechariah", 14},
    {39, "Malachi", "Malachi", 4},
    {40, "Matthew", "Matthew", 28},
    {41, "Mark", "Mark", 16},
    {42, "Luke", "Luke", 24},
    {43, "John", "John", 21},
    {44, "Acts", "Acts", 28},
    {45, "Romans", "Romans", 16},
    {46, "1Corinthians", "I Corinthians", 16},
    {47, "2Corinthians", "II Corinthians", 13},
    {48, "Galatians", "Galatians", 6},
    {49, "Ephesians", "Ephesians", 6},
    {50, "Philippians", "Philippians", 4},
    {51, "Colossians", "Colossians", 4},
    {52, "1Thessalonians", "I Thessalonians", 5},
    {53, "2Thessalonians", "II Thessalonians", 3},
    {54, "1Timothy", "I Timothy", 6},
    {55, "2Timothy", "II Timothy", 4},
    {56, "Titus", "Titus", 3},
    {57, "Philemon", "Philemon", 1},
    {58, "Hebrews", "Hebrews", 13},
    {59, "James", "James", 5},
    {60, "1Peter", "I Peter", 5},
    {61, "2Peter", "II Peter", 3},
    {62, "1John", "I John", 5},
    {63, "2John", "II John", 1},
    {64, "3John", "III John", 1},
    {65, "Jude", "Jude", 1},
    {66, "Revelation", "Revelation of John", 22},
};

}  // namespace

const BookInfo* bookInfo(int book) {
  if (book < 1 || book > kBookCount) return nullptr;
  return &kBooks[book - 1];
}

int bookFromFileName(const QString& name) {
  for (const BookInfo& b : kBooks)
    if (name.compare(QLatin1String(b.fileName), Qt::CaseInsensitive) == 0) return b.number;
  return 0;
}

int bookFromSwordName(const QString& name) {
  // Exact match, unlike bookFromFileName: "I Samuel" gives 9, while "1Samuel" or "i samuel" gives
  // 0.
  for (const BookInfo& b : kBooks)
    if (name == QLatin1String(b.swordName)) return b.number;
  return 0;
}

// The added 100 and 1000 supply the leading zeros: book 1 becomes "101" and then "01", chapter 1
// becomes "1001" and then "001". This holds up to book 99 and chapter 999; chapter 1000 would come
// out as "000".
QString jangKey(int book, int chapter) {
  // book + 100 and chapter + 1000, keeping the last two and three digits.
  return QString::number(book + 100).right(2) + QString::number(chapter + 1000).right(3);
}

// Psalm 119:176 gives "19119176". The first five characters are the jangKey, which the setup's SQL
// cuts off again with substr.
QString verseIdx(int book, int chapter, int verse) {
  return jangKey(book, chapter) + QString::number(verse + 1000).right(3);
}

}  // namespace vl::server
