/*
 * Reads an English Bible text from a folder of JSON books or from the output of the diatheke
 * program, and accepts it only if it matches the selection. Both parsers gather verses in a local
 * BibleText, run checkText() on it and move it into *out as the last step, so a failure leaves
 * *out as it was. The SWORD path runs diatheke first and parses the joined output, while the
 * built-in sample goes through the JSON path from a compiled-in resource. Errors travel up as
 * text, and outer callers put the folder or module name in front.
 */
#include "server/bible_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

#include "server/books.h"

// Q_INIT_RESOURCE declares a function, so it can't be used inside a namespace; this wrapper stands
// outside vl::server for that reason.
static void initMinimalResource() { Q_INIT_RESOURCE(minimal_kjv); }

namespace vl::server {
namespace {

// The fallback lets an error message be built even for a number that bookInfo() doesn't know.
QString bookName(int book) {
  const BookInfo* b = bookInfo(book);
  return b ? QString::fromLatin1(b->fileName) : QStringLiteral("book %1").arg(book);
}

QString where(int book, int chapter) {
  return QStringLiteral("%1 chapter %2").arg(bookName(book)).arg(chapter);
}

// Returns false so that a caller can set the message and leave in one statement; error may be
// null.
bool fail(QString* error, const QString& text) {
  if (error) *error = text;
  return false;
}

// The chapters the selection asks for, in canonical order.
std::vector<std::pair<int, int>> expectedChapters(const Selection& sel) {
  std::vector<std::pair<int, int>> out;
  if (sel.whole()) {
    for (int b = 1; b <= kBookCount; ++b)
      for (int c = 1; c <= bookInfo(b)->chapters; ++c) out.emplace_back(b, c);
  } else {
    out = sel.chapters;
    std::sort(out.begin(), out.end());
    // checkText() walks the verses once, so a chapter listed twice would be looked for again after
    // its verses were used up, and be reported missing.
    out.erase(std::unique(out.begin(), out.end()), out.end());
  }
  return out;
}

// The books the selection touches, in canonical order.
std::vector<int> expectedBooks(const Selection& sel) {
  std::vector<int> out;
  // The chapters come sorted by book, so comparing with the last entry is enough to drop repeats.
  for (const auto& bc : expectedChapters(sel))
    if (out.empty() || out.back() != bc.first) out.push_back(bc.first);
  return out;
}

// The chapter a damaged JSON file was in at the byte offset of the error: the last "chapter" number before it.
int chapterBefore(const QByteArray& raw, int offset) {
  static const QRegularExpression re(QStringLiteral("\"chapter\"\\s*:\\s*(\\d+)"));
  // The offset counts bytes, so the cut is made before decoding. A result of 0 means that no
  // chapter number came before the error.
  const QString head = QString::fromUtf8(raw.left(offset));
  int chapter = 0;
  auto it = re.globalMatch(head);
  while (it.hasNext()) chapter = it.next().captured(1).toInt();
  return chapter;
}

}  // namespace

bool Selection::contains(int book, int chapter) const {
  if (whole()) return bookInfo(book) && chapter >= 1 && chapter <= bookInfo(book)->chapters;
  return std::find(chapters.begin(), chapters.end(), std::make_pair(book, chapter)) != chapters.end();
}

// Eight chapters of three books: 1 to 3 of book 1, 1 to 4 of book 8, and 72 of book 19. The
// compiled-in JSON must hold all of them, or readMinimalEnglish() fails.
Selection Selection::minimal() {
  Selection s;
  for (int c = 1; c <= 3; ++c) s.chapters.emplace_back(1, c);
  for (int c = 1; c <= 4; ++c) s.chapters.emplace_back(8, c);
  s.chapters.emplace_back(19, 72);
  return s;
}

QString cleanEnglish(const QString& text) {
  QString t;
  t.reserve(text.size());
  for (QChar ch : text) {
    switch (ch.unicode()) {
      case 0x00B6: break;                                  // pilcrow
      case 0x2018: case 0x2019: case 0x201B: case 0x2032: t += QLatin1Char('\''); break;
      case 0x201C: case 0x201D: case 0x201F: case 0x2033: t += QLatin1Char('"'); break;
      case 0x2013: case 0x2014: case 0x2015: case 0x2212: t += QLatin1Char('-'); break;
      case 0x00E6: t += QLatin1String("ae"); break;
      case 0x00C6: t += QLatin1String("Ae"); break;
      default: t += ch;
    }
  }
  // Closes the gaps that a dropped pilcrow or a removed tag leaves: "¶ And  God" becomes "And
  // God".
  return t.simplified();
}

// The index i moves through the verses once while the expected chapters set the pace. Each
// chapter's verses must stand together and count up from 1, so the caller has to bring the
// chapters in canonical order.
bool checkText(const BibleText& text, const Selection& sel, QString* error) {
  const auto& v = text.verses;
  std::size_t i = 0;
  for (const auto& [book, chapter] : expectedChapters(sel)) {
    int n = 0;
    for (; i < v.size() && v[i].book == book && v[i].chapter == chapter; ++i) {
      ++n;
      if (v[i].verse != n) {
        // With verses 1, 2, 4 the count is 3 when 4 arrives, so verse 3 is missing; with 1, 2, 2
        // the second 2 is below the count and is reported as repeated.
        if (v[i].verse > n)
          return fail(error, QStringLiteral("%1: verse %2 is missing").arg(where(book, chapter)).arg(n));
        return fail(error, QStringLiteral("%1: verse %2 comes again or out of order")
                               .arg(where(book, chapter)).arg(v[i].verse));
      }
      if (v[i].text.trimmed().isEmpty())
        return fail(error, QStringLiteral("%1: verse %2 is empty").arg(where(book, chapter)).arg(n));
    }
    if (n == 0) {
      // If chapters come as 1, 2, 1 while 3 is expected, chapter 1 is reported as out of order; if
      // they come as 1, 3, chapter 2 is reported as missing.
      if (i < v.size() && v[i].book == book && v[i].chapter < chapter)
        return fail(error, QStringLiteral("%1: chapters out of order").arg(where(book, v[i].chapter)));
      return fail(error, QStringLiteral("%1 is missing").arg(where(book, chapter)));
    }
  }
  // Verses left over after the last expected chapter are an error too, so the text holds nothing
  // beyond the selection.
  if (i < v.size())
    return fail(error, QStringLiteral("%1: not expected here (a chapter the book does not have, or out of order)")
                           .arg(where(v[i].book, v[i].chapter)));
  return true;
}

bool readJsonBooks(const QString& dir, const Selection& sel, BibleText* out, QString* error) {
  QDir d(dir);
  if (!QFileInfo(dir).isDir()) return fail(error, QStringLiteral("%1: no such folder of JSON books").arg(dir));
  // File names are matched without regard to case.
  QHash<int, QString> files;
  for (const QFileInfo& fi : d.entryInfoList({QStringLiteral("*.json"), QStringLiteral("*.JSON")}, QDir::Files)) {
    int b = bookFromFileName(fi.completeBaseName());
    // Files whose names give no book are passed over. If two names give the same book, the later
    // one replaces the earlier.
    if (b) files.insert(b, fi.filePath());
  }
  BibleText text;
  for (int book : expectedBooks(sel)) {
    const QString name = bookName(book);
    if (!files.contains(book))
      return fail(error, QStringLiteral("%1: no file for %2 (%2.json)").arg(dir, name));
    QFile f(files.value(book));
    if (!f.open(QIODevice::ReadOnly))
      return fail(error, QStringLiteral("%1: cannot be read (%2)").arg(f.fileName(), f.errorString()));
    const QByteArray raw = f.readAll();
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(raw, &pe);
    if (pe.error != QJsonParseError::NoError) {
      const int chapter = chapterBefore(raw, pe.offset);
      return fail(error, QStringLiteral("%1: damaged JSON in %2 (%3 at byte %4)")
                             .arg(f.fileName(), chapter ? where(book, chapter) : name + QStringLiteral(" before chapter 1"),
                                  pe.errorString())
                             .arg(pe.offset));
    }
    const QJsonArray chapters = doc.object().value(QStringLiteral("chapters")).toArray();
    // toArray() gives an empty array for a missing key or another type, so one test covers those
    // cases as well as an empty list.
    if (!doc.isObject() || chapters.isEmpty())
      return fail(error, QStringLiteral("%1: %2 has no chapters").arg(f.fileName(), name));
    for (const QJsonValue& cv : chapters) {
      const QJsonObject co = cv.toObject();
      // A missing, non-numeric or fractional number becomes 0 and is refused by the next test.
      const int chapter = co.value(QStringLiteral("chapter")).toInt(0);
      if (chapter <= 0)
        return fail(error, QStringLiteral("%1: %2 has a chapter without a number").arg(f.fileName(), name));
      if (!sel.contains(book, chapter)) {
        // For a partial selection the file may hold the complete book, and the other chapters are
        // skipped. For the whole Bible a chapter outside the book's range means a bad file.
        if (sel.whole())
          return fail(error, QStringLiteral("%1: %2 is not part of the book").arg(f.fileName(), where(book, chapter)));
        continue;
      }
      const QJsonValue vs = co.value(QStringLiteral("verses"));
      if (!vs.isArray())
        return fail(error, QStringLiteral("%1: %2 has no verses").arg(f.fileName(), where(book, chapter)));
      for (const QJsonValue& vv : vs.toArray()) {
        const QJsonObject vo = vv.toObject();
        const QJsonValue t = vo.value(QStringLiteral("text"));
        const int verse = vo.value(QStringLiteral("verse")).toInt(0);
        if (verse <= 0 || !t.isString())
          return fail(error, QStringLiteral("%1: %2 has a verse without a number or text")
                                 .arg(f.fileName(), where(book, chapter)));
        text.verses.push_back({book, chapter, verse, t.toString()});
      }
    }
  }
  // Chapters in canonical order whatever the order inside a file.
  std::stable_sort(text.verses.begin(), text.verses.end(), [](const Verse& a, const Verse& b) {
    // The verse number is left out on purpose of the comparison: the stable sort keeps the file's
    // order within a chapter, so checkText() can still see verses that are out of order.
    return std::make_pair(a.book, a.chapter) < std::make_pair(b.book, b.chapter);
  });
  if (!checkText(text, sel, error)) {
    // checkText() knows nothing of the source, so the folder is added here.
    if (error) *error = QStringLiteral("%1: %2").arg(dir, *error);
    return false;
  }
  *out = std::move(text);
  return true;
}

bool parseDiathekeOutput(const QByteArray& output, const Selection& sel, BibleText* out, QString* error) {
  // Psalm titles and notes are not part of the verse; the divine name is printed in capitals up to an
  // apostrophe ("LORD's"); every other element only wraps text.
  static const QRegularExpression dropped(QStringLiteral("<(title|note)\\b[^>]*>.*?</\\1>"));
  static const QRegularExpression divine(QStringLiteral("<divineName>(.*?)</divineName>"));
  static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
  // "I Samuel 3:4: And he" gives "I Samuel", 3, 4 and "And he". The text may be absent;
  // checkText() then reports the verse as empty.
  static const QRegularExpression ref(QStringLiteral("^\\s*(\\S.*?) (\\d+):(\\d+):(?: (.*))?$"));
  // Matches a line that is only one pair of parentheses, such as "(KJV)". With several runs
  // joined, it can also come between verses.
  static const QRegularExpression trailer(QStringLiteral("^\\s*\\([^()]*\\)\\s*$"));

  BibleText text;
  const QList<QByteArray> lines = output.split('\n');
  for (const QByteArray& rawLine : lines) {
    QString line = QString::fromUtf8(rawLine);
    if (line.trimmed().isEmpty() || trailer.match(line).hasMatch()) continue;
    // Must come before the general tag removal, which would leave the words of a title or note in
    // the verse.
    line.remove(dropped);
    QString withDivine;
    int last = 0;
    auto it = divine.globalMatch(line);
    while (it.hasNext()) {
      const auto m = it.next();
      withDivine += line.mid(last, m.capturedStart() - last);
      QString name = m.captured(1).remove(tag);
      // Both apostrophes are looked for because cleanEnglish() straightens the curly one only
      // later. "<divineName>Lord's</divineName>" becomes "LORD's".
      int apos = name.indexOf(QRegularExpression(QStringLiteral("['\\x{2019}]")));
      withDivine += apos < 0 ? name.toUpper() : name.left(apos).toUpper() + name.mid(apos);
      last = m.capturedEnd();
    }
    withDivine += line.mid(last);
    line = withDivine.remove(tag);
    // Entities are decoded after the tags are gone, so a decoded "<" can't be taken for a tag.
    // "&amp;" comes last, so "&amp;lt;" ends as "&lt;" and not as "<".
    line.replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&quot;"), QLatin1String("\"")).replace(QLatin1String("&apos;"), QLatin1String("'"))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
    const auto m = ref.match(line);
    if (!m.hasMatch()) {
      const QString after = text.verses.empty()
                                ? QStringLiteral("at the start")
                                : QStringLiteral("after %1 verse %2")
                                      .arg(where(text.verses.back().book, text.verses.back().chapter))
                                      .arg(text.verses.back().verse);
      // An unknown line stops the reading instead of being joined to the verse before it; the
      // message quotes at most 80 characters.
      return fail(error, QStringLiteral("diatheke output: a line without a verse reference %1: %2")
                             .arg(after, line.left(80)));
    }
    const int book = bookFromSwordName(m.captured(1));
    if (!book) return fail(error, QStringLiteral("diatheke output: unknown book name \"%1\"").arg(m.captured(1)));
    text.verses.push_back({book, m.captured(2).toInt(), m.captured(3).toInt(), cleanEnglish(m.captured(4))});
  }
  if (text.verses.empty()) return fail(error, QStringLiteral("diatheke printed no verses"));
  if (!checkText(text, sel, error)) return false;
  *out = std::move(text);
  return true;
}

bool readSwordModule(const QString& module, const Selection& sel, BibleText* out, QString* error) {
  // The whole Bible in four runs side by side (about a quarter of the verses each); a selection in one run.
  QStringList keys;
  if (sel.whole()) {
    // The ranges must follow each other without gap or overlap and in canonical order, since the
    // SWORD path has no sorting step before checkText().
    for (const auto& [first, last] : {std::pair{1, 10}, {11, 19}, {20, 39}, {40, 66}})
      keys << QStringLiteral("%1-%2").arg(QLatin1String(bookInfo(first)->swordName), QLatin1String(bookInfo(last)->swordName));
  } else {
    QStringList parts;
    for (const auto& [book, chapter] : expectedChapters(sel))
      parts << QStringLiteral("%1 %2").arg(QLatin1String(bookInfo(book)->swordName)).arg(chapter);
    keys << parts.join(QLatin1Char(';'));
  }
  // Each run writes into a file of its own, so that no run waits for its pipe to be read.
  QTemporaryDir tmp;
  if (!tmp.isValid()) return fail(error, QStringLiteral("no temporary folder for diatheke's output"));
  // Declared after tmp, so on an early return the processes are ended by their destructors before
  // the folder is removed.
  std::vector<std::unique_ptr<QProcess>> runs;
  for (const QString& key : keys) {
    runs.push_back(std::make_unique<QProcess>());
    // The size is taken after push_back, so the files are named from "1" up; the reading loop
    // below counts the same way.
    runs.back()->setStandardOutputFile(tmp.filePath(QString::number(runs.size())));
    runs.back()->start(QStringLiteral("diatheke"), {QStringLiteral("-b"), module, QStringLiteral("-f"),
                                                    QStringLiteral("internal"), QStringLiteral("-l"), QStringLiteral("en"),
                                                    QStringLiteral("-k"), key});
  }
  QByteArray output;
  // All runs are already started here, so waiting for them in turn still lets them work side by
  // side. Each wait has its own limit: 10 seconds to start and 5 minutes to finish.
  for (auto& p : runs) {
    if (!p->waitForStarted(10000))
      return fail(error, QStringLiteral("diatheke could not be started (Debian packages diatheke and sword-text-kjv)"));
    if (!p->waitForFinished(300000) || p->exitStatus() != QProcess::NormalExit) {
      p->kill();
      return fail(error, QStringLiteral("diatheke did not finish reading module %1").arg(module));
    }
  }
  // Joins the files in the order of the keys, not in the order in which the runs ended, which
  // keeps the verses canonical.
  for (std::size_t i = 1; i <= runs.size(); ++i) {
    QFile f(tmp.filePath(QString::number(i)));
    if (!f.open(QIODevice::ReadOnly)) return fail(error, QStringLiteral("diatheke's output cannot be read"));
    output += f.readAll();
  }
  QString why;
  if (!parseDiathekeOutput(output, sel, out, &why)) {
    // Compares with the exact message set in parseDiathekeOutput(); the two texts must be changed
    // together.
    if (why == QLatin1String("diatheke printed no verses"))
      why += QStringLiteral(" for module %1 (is it installed? see diatheke -b system -k modulelist)").arg(module);
    return fail(error, QStringLiteral("SWORD module %1: %2").arg(module, why));
  }
  return true;
}

bool readMinimalEnglish(BibleText* out, QString* error) {
  // Registers the resource before the ":/" path is opened; from then on readJsonBooks() reads it
  // like an ordinary folder.
  initMinimalResource();
  return readJsonBooks(QStringLiteral(":/vl_server/minimal-kjv"), Selection::minimal(), out, error);
}

}  // namespace vl::server
