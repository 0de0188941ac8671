// The file list: Windows name patterns, and the folder read as it is when the list is set.
#include "platform/forms/file_list.h"

#include "tests/viewer/viewer_fixture.h"

using vl::forms::fileNameMatches;
using vl::forms::listMatchingFiles;

namespace {

TEST(FileListPattern, MatchesAsWindowsNamesDo) {
  const struct {
    const char* name;
    const char* pattern;
    bool match;
  } cases[] = {
      {"kim2024-05-01.txt", "kim*.txt", true},
      {"KIM2024-05-01.TXT", "kim*.txt", true},   // letter case aside
      {"kim7.txt", "kim*.txt", true},            // another member whose ID begins the same
      {"kim.txt", "kim*.txt", true},
      {"lee2024-05-01.txt", "kim*.txt", false},
      {"kim2024-05-01.txt.bak", "kim*.txt", false},
      {"kim2024-05-01.txt", "*.txt", true},
      {"notes.doc", "*.txt", false},
      {"a.txt", "?.txt", true},
      {"ab.txt", "?.txt", false},
      {"[a]1.txt", "[a]*.txt", true},            // brackets are plain characters
      {"a1.txt", "[a]*.txt", false},
      {"김철수2024-05-01.txt", "김철수*.txt", true},
      {"noext", "*.*", true},
      {"x.doc", "*.txt;*.doc", true},
      {"x.txt", "", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(fileNameMatches(u(c.name), u(c.pattern)), c.match) << c.name << " ~ " << c.pattern;
}

TEST(FileListFolder, ListsMatchingFilesSortedWithoutFoldersOrHiddenOnes) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const char* n : {"b.txt", "A.txt", "a2.txt", ".hidden.txt", "c.doc"}) {
    QFile f(dir.filePath(u(n)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.txt")));
  EXPECT_EQ(listMatchingFiles(dir.path(), QStringLiteral("*.txt")),
            (QStringList{QStringLiteral("A.txt"), QStringLiteral("a2.txt"), QStringLiteral("b.txt")}));

  EXPECT_TRUE(listMatchingFiles(dir.filePath(QStringLiteral("missing")), QStringLiteral("*.txt")).isEmpty());
  EXPECT_TRUE(listMatchingFiles(dir.filePath(QStringLiteral("b.txt")), QStringLiteral("*.txt")).isEmpty())
      << "a file where the folder should be";
  EXPECT_TRUE(listMatchingFiles(QString(), QStringLiteral("*.txt")).isEmpty());
}

}  // namespace
