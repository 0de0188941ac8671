// The text import: the English clean-up, diatheke's output, JSON books (whole and damaged), and the
// whole KJV and Korean texts in the stand-in tables.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <map>

#include "server/setup.h"
#include "tests/server/server_test_util.h"

using namespace vl::server;

namespace {

// Asks diatheke for its list of installed modules. A program that is not installed never finishes,
// so that gives false too, and the tests that need it are skipped.
bool haveKjv() {
  QProcess p;
  p.start(QStringLiteral("diatheke"), {"-b", "system", "-k", "modulelist"});
  if (!p.waitForFinished(10000)) return false;
  return p.readAllStandardOutput().contains(kKjvModule);
}

QString koreanDir() { return QStringLiteral(VL_SHARED_DATA "/krv-1961"); }

// The paragraph sign goes, curly quotes become straight, both dashes become a hyphen, ligatures
// become two letters, and runs of blanks and tabs shrink to one space with none at the ends.
TEST(EnglishCleanUp, TypableOnAKeyboard) {
  struct Case { const char* in; const char* out; };
  const Case cases[] = {
      {"\u00b6 And God said", "And God said"},
      {"the LORD\u2019s house", "the LORD's house"},
      {"\u2018Holy\u2019", "'Holy'"},
      {"\u201cHear,\u201d he said", "\"Hear,\" he said"},
      {"word\u2014word", "word-word"},
      {"Beth\u2013el", "Beth-el"},
      {"C\u00e6sar and \u00c6neas", "Caesar and Aeneas"},
      {"  two   blanks\tand a tab  ", "two blanks and a tab"},
      {"plain text stays", "plain text stays"},
  };
  // The literals hold UTF-8, so both sides are decoded before they are compared.
  for (const Case& c : cases) EXPECT_EQ(cleanEnglish(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// One chapter of diatheke's internal output: verse n is "text n" unless given.
QByteArray chapterOutput(const char* book, int chapter, int verses, std::map<int, QByteArray> special = {}) {
  QByteArray out;
  for (int v = 1; v <= verses; ++v) {
    // The map comes in by value, so looking up with [] cannot change the caller's.
    const QByteArray text = special.count(v) ? special[v] : QByteArray("text ") + QByteArray::number(v);
    out += QByteArray(book) + ' ' + QByteArray::number(chapter) + ':' + QByteArray::number(v) + ": " + text + '\n';
  }
  return out;
}

// Verse 1 has its title and opening tags before the reference on the same line, so the parser
// cannot expect a reference at the start of a line. The title must vanish, divineName must turn
// Lord into LORD, and added words must stay without their tags.
TEST(DiathekeOutput, MarkupTitlesAndDivineNameBecomePlainText) {
  Selection sel;
  sel.chapters = {{19, 3}};
  const QByteArray verse1 =
      "<title canonical=\"true\" type=\"psalm\">A <w savlm=\"strong:H4210\">Psalm</w> of David.</title> "
      "<lg sID=\"x\"/> <l level=\"1\" sID=\"y\"/> Psalms 3:1: \xc2\xb6 <divineName><w savlm=\"s\">Lord</w></divineName>, "
      "how are they <transChange type=\"added\">increased</transChange> that trouble me! <l eID=\"y\" level=\"1\"/>\n";
  std::map<int, QByteArray> special;
  // The divine name has an ending here: Lord becomes LORD while the 's stays small and its curly
  // apostrophe becomes straight.
  special[2] = "the <divineName>Lord\xe2\x80\x99s</divineName> <q marker=\"\">side</q><lb type=\"x-p\"/>";
  // Puts the marked-up line in place of the plain verse 1. The one-verse chapter is exactly as
  // long as the line to cut off, because verse 1 is not among the special texts.
  QByteArray out = verse1 + chapterOutput("Psalms", 3, 8, special).mid(chapterOutput("Psalms", 3, 1).size());
  // The closing line with a name in brackets must neither be refused as stray text nor end up in
  // verse 8.
  out += "(engKJV2006eb)\n";
  BibleText text;
  QString err;
  ASSERT_TRUE(parseDiathekeOutput(out, sel, &text, &err)) << err.toStdString();
  ASSERT_EQ(text.verses.size(), 8u);
  EXPECT_EQ(text.verses[0].text, QStringLiteral("LORD, how are they increased that trouble me!"));
  EXPECT_EQ(text.verses[1].text, QStringLiteral("the LORD's side"));
  EXPECT_EQ(text.verses[0].book, 19);
  EXPECT_EQ(text.verses[7].verse, 8);
}

// Each source has one fault, and the message must name the place. In the missing-verse case the
// output jumps from 35 to 37, so 36 is reported. The blank verse holds only spaces and a paragraph
// sign, so it is found empty only once cleaned. A stray line has no reference, so the last good
// verse before it is named.
TEST(DiathekeOutput, BadSourcesAreRefusedNamingBookAndChapter) {
  Selection sel;
  sel.chapters = {{42, 17}};
  struct Case { const char* name; QByteArray output; const char* message; };
  const Case cases[] = {
      {"empty verse", chapterOutput("Luke", 17, 37, {{36, ""}}), "Luke chapter 17: verse 36 is empty"},
      {"blank verse", chapterOutput("Luke", 17, 37, {{5, "  \xc2\xb6 "}}), "Luke chapter 17: verse 5 is empty"},
      {"missing verse", chapterOutput("Luke", 17, 35) + "Luke 17:37: text\n", "Luke chapter 17: verse 36 is missing"},
      {"missing chapter", chapterOutput("Luke", 18, 3), "Luke chapter 17 is missing"},
      {"extra chapter", chapterOutput("Luke", 17, 3) + chapterOutput("Luke", 18, 2), "Luke chapter 18"},
      {"stray line", chapterOutput("Luke", 17, 3) + "garbage without a reference\n", "after Luke chapter 17 verse 3"},
      {"unknown book", chapterOutput("Lukas", 17, 3), "Lukas"},
      {"nothing", "", "no verses"},
  };
  for (const Case& c : cases) {
    BibleText text;
    QString err;
    EXPECT_FALSE(parseDiathekeOutput(c.output, sel, &text, &err)) << c.name;
    EXPECT_TRUE(err.contains(QString::fromLatin1(c.message))) << c.name << ": " << err.toStdString();
    // A refused source must not hand over the verses read before the fault.
    EXPECT_TRUE(text.verses.empty()) << c.name;
  }
}

TEST(DiathekeOutput, MissingModuleIsAClearMessage) {
  // Without the program the error would be about diatheke itself and not about the module name.
  if (!haveKjv()) GTEST_SKIP() << "diatheke or " << kKjvModule << " is not installed";
  BibleText text;
  QString err;
  EXPECT_FALSE(readSwordModule(QStringLiteral("NoSuchModule"), Selection::minimal(), &text, &err));
  EXPECT_TRUE(err.contains(QStringLiteral("NoSuchModule"))) << err.toStdString();
}

// A small folder of JSON books for the minimal selection, with our own text.
class JsonFolder : public ::testing::Test {
 public:
  // Tests call this again to undo damage, so it must work on a folder that already exists: mkpath
  // accepts that, and each book is written anew, even one that was removed.
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    dir_ = tmp_.filePath(QStringLiteral("books"));
    QDir().mkpath(dir_);
    // The selection takes 31 + 25 + 24 = 80 verses here, 22 + 23 + 18 + 22 = 85 from Ruth and the
    // 20 of Psalm 72, which makes 185. Psalms 71 and 73 are there to be passed over.
    write("Genesis", {{1, 31}, {2, 25}, {3, 24}});
    write("Ruth", {{1, 22}, {2, 23}, {3, 18}, {4, 22}});
    write("Psalms", {{71, 24}, {72, 20}, {73, 28}});
  }
  // Each verse text names its own book, chapter and verse, so a test can find a place in the file
  // and see which verse it got back. The curly quotes would be changed if the English clean-up
  // were applied.
  static QJsonObject book(const char* name, const std::vector<std::pair<int, int>>& chapters) {
    QJsonArray cs;
    for (const auto& [c, n] : chapters) {
      QJsonArray vs;
      for (int v = 1; v <= n; ++v)
        vs.append(QJsonObject{{"verse", v}, {"text", QStringLiteral("%1 %2장 %3절 “본문”").arg(QLatin1String(name)).arg(c).arg(v)}});
      cs.append(QJsonObject{{"chapter", c}, {"verses", vs}});
    }
    return QJsonObject{{"book", QLatin1String(name)}, {"chapters", cs}};
  }
  void write(const char* name, const std::vector<std::pair<int, int>>& chapters) {
    writeRaw(name, QJsonDocument(book(name, chapters)).toJson());
  }
  // Takes bytes as they are, so a test can write broken JSON. The file is closed on return and can
  // be read at once.
  void writeRaw(const char* name, const QByteArray& bytes) {
    QFile f(QDir(dir_).filePath(QLatin1String(name) + QStringLiteral(".json")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
  QByteArray read(const char* name) {
    QFile f(QDir(dir_).filePath(QLatin1String(name) + QStringLiteral(".json")));
    // An ASSERT can only stand in a function that returns void, so a failed open is noted here and
    // the caller goes on with empty bytes.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  }
  QTemporaryDir tmp_;
  QString dir_;
};

TEST_F(JsonFolder, ReadsTheSelectionUnchanged) {
  BibleText text;
  QString err;
  ASSERT_TRUE(readJsonBooks(dir_, Selection::minimal(), &text, &err)) << err.toStdString();
  ASSERT_EQ(text.verses.size(), 185u);
  EXPECT_EQ(text.verses.front().text, QStringLiteral("Genesis 1장 1절 “본문”"));  // quotes kept as written
  EXPECT_EQ(text.verses.back().book, 19);
  EXPECT_EQ(text.verses.back().chapter, 72);
}

// Each case damages one book in its own way, by bytes where the JSON must break and through the
// object tree where it must stay well formed. The error must lead to the book and, where the file
// still exists, to the chapter.
TEST_F(JsonFolder, DamagedBooksNameBookAndChapter) {
  struct Case {
    const char* name;
    std::function<void(JsonFolder*)> damage;
    const char* message;
  };
  const Case cases[] = {
      {"broken JSON in chapter 2",
       [](JsonFolder* t) {
         // toJson writes Korean as plain UTF-8, so the text can be searched for in the bytes. The
         // inserted quotes end the string early, in the middle of chapter 2.
         QByteArray b = t->read("Genesis");
         const int at = b.indexOf("Genesis 2장 5절");
         t->writeRaw("Genesis", b.left(at) + "\"\"\"" + b.mid(at));
       },
       "Genesis chapter 2"},
      {"file cut short in chapter 3",
       [](JsonFolder* t) {
         QByteArray b = t->read("Ruth");
         // The cut falls inside the text of a verse in chapter 3, after chapters 1 and 2 have
         // ended properly.
         t->writeRaw("Ruth", b.left(b.indexOf("Ruth 3장 7절")));
       },
       "Ruth chapter 3"},
      {"empty verse",
       [](JsonFolder* t) {
         QJsonObject o = book("Ruth", {{1, 22}, {2, 23}, {3, 18}, {4, 22}});
         QJsonArray cs = o["chapters"].toArray();
         QJsonObject c3 = cs[2].toObject();
         QJsonArray vs = c3["verses"].toArray();
         // Arrays count from 0, so index 4 is verse 5. Its text is only blanks, which must count
         // as empty.
         vs[4] = QJsonObject{{"verse", 5}, {"text", "  "}};
         // The arrays and objects taken out are copies, so each changed piece has to be put back
         // into the one around it, from the inside out.
         c3["verses"] = vs;
         cs[2] = c3;
         o["chapters"] = cs;
         t->writeRaw("Ruth", QJsonDocument(o).toJson());
       },
       "Ruth chapter 3: verse 5 is empty"},
      {"verse without text",
       [](JsonFolder* t) {
         t->writeRaw("Psalms", R"({"book":"Psalms","chapters":[{"chapter":72,"verses":[{"verse":1}]}]})");
       },
       "Psalms chapter 72"},
      {"missing verse",
       [](JsonFolder* t) {
         QByteArray b = t->read("Psalms");
         QJsonObject o = QJsonDocument::fromJson(b).object();
         QJsonArray cs = o["chapters"].toArray();
         QJsonObject c72 = cs[1].toObject();
         QJsonArray vs = c72["verses"].toArray();
         // Index 9 is verse 10, and the verses after it keep their numbers, so the gap shows.
         // Chapter 72 itself is at index 1, behind 71.
         vs.removeAt(9);
         c72["verses"] = vs;
         cs[1] = c72;
         o["chapters"] = cs;
         t->writeRaw("Psalms", QJsonDocument(o).toJson());
       },
       "Psalms chapter 72: verse 10 is missing"},
      {"missing chapter", [](JsonFolder* t) { t->write("Genesis", {{1, 31}, {3, 24}}); }, "Genesis chapter 2 is missing"},
      {"missing book", [](JsonFolder* t) { QFile::remove(QDir(t->dir_).filePath("Ruth.json")); }, "Ruth"},
  };
  for (const Case& c : cases) {
    // Restores the three books, so each case starts from good files and its message can come only
    // from its own damage.
    SetUp();
    c.damage(this);
    BibleText text;
    QString err;
    EXPECT_FALSE(readJsonBooks(dir_, Selection::minimal(), &text, &err)) << c.name;
    EXPECT_TRUE(err.contains(QString::fromLatin1(c.message))) << c.name << ": " << err.toStdString();
  }
}

TEST_F(JsonFolder, DamagedSourceLeavesTheTablesUntouched) {
  const QString root = tmp_.filePath(QStringLiteral("servers"));
  SetupOptions o;
  o.textSource = TextSource::Minimal;
  o.koreanJsonDir = dir_;
  // Force permits replacing tables that exist, which makes this the hardest case: the source must
  // be read and checked before anything is dropped.
  o.force = true;
  QString log, err;
  // A fresh root stays empty.
  writeRaw("Ruth", read("Ruth").left(300));
  EXPECT_FALSE(createServers(root, o, &log, &err));
  EXPECT_TRUE(err.contains(QStringLiteral("Ruth"))) << err.toStdString();
  // Not even a database file may appear when the source is refused.
  EXPECT_FALSE(QFileInfo::exists(mainDatabasePath(root)));

  // Repairs Ruth, so this run succeeds and leaves tables that the next, failing run could harm.
  SetUp();
  ASSERT_TRUE(createServers(root, o, &log, &err)) << err.toStdString();
  {
    PlainDb member(memberDatabasePath(root));
    // Serves as a marker: tables made anew would lose this row. The inner scope closes the
    // connection before createServers runs again.
    ASSERT_TRUE(member.exec(QStringLiteral("INSERT INTO hrv_taza (idx) VALUES (1001)")));
  }
  writeRaw("Ruth", read("Ruth").left(300));
  EXPECT_FALSE(createServers(root, o, &log, &err));  // even with force, nothing is dropped
  PlainDb main(mainDatabasePath(root)), member(memberDatabasePath(root));
  EXPECT_EQ(main.value(QStringLiteral("SELECT count(*) FROM HRV")).toInt(), 185);
  // The key is two digits of book, three of chapter and three of verse, so 08004022 is Ruth 4:22,
  // the last verse of the damaged book.
  EXPECT_EQ(main.value(QStringLiteral("SELECT contents FROM HEV WHERE idx = '08004022'")).toString(),
            QStringLiteral("Ruth 4장 22절 “본문”"));
  EXPECT_EQ(member.value(QStringLiteral("SELECT count(*) FROM hrv_taza")).toInt(), 1);
}

// The verses per chapter of a text table, by Jang_Key.
std::map<QString, int> versesPerChapter(const PlainDb& db, const QString& table) {
  std::map<QString, int> out;
  // The first five digits of a verse key name its chapter: 08004022 counts towards 08004.
  for (const auto& r : db.rows(QStringLiteral("SELECT substr(idx, 1, 5), count(*) FROM %1 GROUP BY 1").arg(table)))
    out[r[0].toString()] = r[1].toInt();
  return out;
}

// Compares the verses in a text table with the counts kept in the matching bjul table. The same
// totals are expected of the English and the Korean text: 66 books, 1189 chapters and 31102
// verses.
void expectVerseCounts(const QString& root, const char* code, const char* textTable) {
  PlainDb main(mainDatabasePath(root)), member(memberDatabasePath(root));
  const auto verses = versesPerChapter(main, QLatin1String(textTable));
  EXPECT_EQ(verses.size(), 1189u) << textTable;
  int total = 0;
  for (const auto& [k, n] : verses) total += n;
  EXPECT_EQ(total, 31102) << textTable;
  std::map<QString, int> bjul;
  for (const auto& r : member.rows(QStringLiteral("SELECT idx, jcnt FROM bjul_%1").arg(QLatin1String(code))))
    bjul[r[0].toString()] = r[1].toInt();
  ASSERT_EQ(bjul.size(), 1189u) << code;
  for (const auto& [key, n] : verses) {
    // 1 Samuel 30, Psalm 72 and 2 Corinthians 13 are counted with one verse more than the text
    // table holds. That is why the bjul total is 31102 + 3 = 31105.
    const bool oneMore = key == "09030" || key == "19072" || key == "47013";
    // A chapter absent from the bjul table reads as 0 here, so it shows up as a wrong count under
    // its own key.
    EXPECT_EQ(bjul[key], n + (oneMore ? 1 : 0)) << code << " " << key.toStdString();
  }
  EXPECT_EQ(member.value(QStringLiteral("SELECT count(*) FROM books")).toInt(), 66);
  EXPECT_EQ(member.value(QStringLiteral("SELECT sum(book_max) FROM books")).toInt(), 1189);
}

TEST(FullImport, KjvForEveryTableWithoutKoreanJson) {
  if (!haveKjv()) GTEST_SKIP() << "diatheke or " << kKjvModule << " is not installed";
  QTemporaryDir tmp;
  const QString root = tmp.filePath(QStringLiteral("servers"));
  QString log, err;
  // Default options name no Korean folder, so the KJV text fills the Korean tables too and they
  // must reach the same counts.
  ASSERT_TRUE(createServers(root, SetupOptions{}, &log, &err)) << err.toStdString();
  for (const char* line : {"NIV: 31102 verses", "HRV: 31102 verses", "books: 66 books, 1189 chapters",
                           "bjul_NIV: 1189 chapters, 31105 verses counted"})
    EXPECT_TRUE(log.contains(QLatin1String(line))) << line << "\n" << log.toStdString();
  expectVerseCounts(root, "NIV", "NIV");
  expectVerseCounts(root, "HRV", "HRV");

  PlainDb main(mainDatabasePath(root));
  EXPECT_EQ(main.value(QStringLiteral("SELECT econ FROM NIV WHERE idx = '43003016'")).toString(),
            QStringLiteral("For God so loved the world, that he gave his only begotten Son, that whosoever believeth in "
                           "him should not perish, but have everlasting life."));
  // Psalm 3 has a title in the source, which must not run into its first verse.
  EXPECT_EQ(main.value(QStringLiteral("SELECT econ FROM NIV WHERE idx = '19003001'")).toString(),
            QStringLiteral("LORD, how are they increased that trouble me! many are they that rise up against me."));
  // This is the last verse read, so text that follows the verses in diatheke's output would show
  // at its end.
  EXPECT_EQ(main.value(QStringLiteral("SELECT econ FROM NIV WHERE idx = '66022021'")).toString(),
            QStringLiteral("The grace of our Lord Jesus Christ be with you all. Amen."));
  // Only what a keyboard types, no empty verse, no markup.
  EXPECT_EQ(main.value(QStringLiteral("SELECT count(*) FROM NIV WHERE econ GLOB '*[^ -~]*' OR econ GLOB '*[<>]*' "
                                      "OR trim(econ) = '' OR econ <> trim(econ)"))
                .toInt(),
            0);
  // The join keeps only rows whose key and text both agree, so the full number means that not one
  // verse differs.
  EXPECT_EQ(main.value(QStringLiteral("SELECT count(*) FROM NIV n JOIN HEB h ON h.idx = n.idx AND h.contents = n.econ"))
                .toInt(),
            31102);

  // The built-in minimal text is the same KJV, cleaned the same way.
  BibleText minimal;
  ASSERT_TRUE(readMinimalEnglish(&minimal, &err)) << err.toStdString();
  for (const Verse& v : minimal.verses)
    EXPECT_EQ(main.value(QStringLiteral("SELECT econ FROM NIV WHERE idx = ?"), {verseIdx(v.book, v.chapter, v.verse)})
                  .toString(),
              v.text);
}

TEST(FullImport, KoreanJsonUnchanged) {
  if (!QFileInfo(koreanDir()).isDir()) GTEST_SKIP() << "no Korean test data at " << koreanDir().toStdString();
  if (!haveKjv()) GTEST_SKIP() << "diatheke or " << kKjvModule << " is not installed";
  QTemporaryDir tmp;
  const QString root = tmp.filePath(QStringLiteral("servers"));
  SetupOptions o;
  o.koreanJsonDir = koreanDir();
  QString log, err;
  ASSERT_TRUE(createServers(root, o, &log, &err)) << err.toStdString();
  // For the Korean versions the text table and the bjul suffix share one name, hence the code is
  // passed twice.
  for (const char* code : {"HRV", "HEV", "HEB"}) expectVerseCounts(root, code, code);

  // Every verse as the book files hold it.
  PlainDb main(mainDatabasePath(root));
  // Loading the table once saves a query for each of the 31102 verses. A key that is not there
  // gives an empty text, which then differs from the book's.
  std::map<QString, QString> stored;
  for (const auto& r : main.rows(QStringLiteral("SELECT idx, contents FROM HRV"))) stored[r[0].toString()] = r[1].toString();
  int compared = 0;
  for (int b = 1; b <= kBookCount; ++b) {
    QFile f(QDir(koreanDir()).filePath(QLatin1String(bookInfo(b)->fileName) + QStringLiteral(".json")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << bookInfo(b)->fileName;
    for (const QJsonValue& c : QJsonDocument::fromJson(f.readAll()).object()["chapters"].toArray())
      for (const QJsonValue& v : c["verses"].toArray()) {
        EXPECT_EQ(stored[verseIdx(b, c["chapter"].toInt(), v["verse"].toInt())], v["text"].toString());
        ++compared;
      }
  }
  // Without this count, book files that parse to nothing would pass, since the loops would have no
  // verse to compare.
  EXPECT_EQ(compared, 31102);
  // Only HRV was compared with the files; this carries the result over to HEB by key and text.
  EXPECT_EQ(main.value(QStringLiteral("SELECT count(*) FROM HRV a JOIN HEB b USING (idx) WHERE a.contents = b.contents"))
                .toInt(),
            31102);
}

}  // namespace
