// Bible texts read from a source (a SWORD module through diatheke, or a folder of JSON books) and checked
// before anything is written: every chapter of the selection present, verses numbered from 1 without a gap,
// no empty verse. Every failure names the book and the chapter.
#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace vl::server {

struct Verse {
  int book = 0;
  int chapter = 0;
  int verse = 0;
  QString text;
};

// The verses of one text, in canonical order.
struct BibleText {
  std::vector<Verse> verses;
};

// Which chapters to take: the whole Bible, or a list of (book, chapter).
struct Selection {
  std::vector<std::pair<int, int>> chapters;  // empty = the whole Bible
  bool whole() const { return chapters.empty(); }
  bool contains(int book, int chapter) const;
  // Genesis 1-3, Ruth 1-4 (a whole book) and Psalm 72 (one of the chapters whose verse count carries one more).
  static Selection minimal();
};

// Makes an English verse typable on a keyboard: drops the pilcrow, turns typographic quotes into ' and ",
// dashes into -, the æ ligature into ae, and folds blanks into one.
QString cleanEnglish(const QString& text);

// Reads the books of the selection from a folder of JSON books ({"book", "chapters": [{"chapter",
// "verses": [{"verse", "text"}]}]}). The book number comes from the file name ("Genesis.json") in canonical
// order. The text is kept exactly as written.
bool readJsonBooks(const QString& dir, const Selection& sel, BibleText* out, QString* error);

// Reads the selection of a SWORD module with diatheke (a few runs side by side for the whole Bible) and cleans the English.
bool readSwordModule(const QString& module, const Selection& sel, BibleText* out, QString* error);
// The parser behind readSwordModule, on diatheke's "internal" output (one verse a line).
bool parseDiathekeOutput(const QByteArray& output, const Selection& sel, BibleText* out, QString* error);

// Checks that the text holds exactly the chapters of the selection, verses numbered 1..n, none empty.
bool checkText(const BibleText& text, const Selection& sel, QString* error);

// The module of Debian's sword-text-kjv.
inline const char* kKjvModule = "engKJV2006eb";

// The English text of the minimal selection, built into the library (the KJV, cleaned as above).
bool readMinimalEnglish(BibleText* out, QString* error);

}  // namespace vl::server
