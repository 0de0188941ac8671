/*
 * Checks the pure rules for one update row with tables of text and numbers, without files, network
 * or registry. A row's file entry is split into fields, then its local target and its remote path
 * are each judged separately; an entry that splits well can still be refused there. The remaining
 * tests cover the progress bar's step and whether a version counts as installed.
 */
#include <gtest/gtest.h>

#include "updater/update_entry.h"

using namespace vl::updater;

// Empty fields are kept and fields after the third are ignored. ";;" therefore parses, and its
// empty name is refused only by targetRelativePath.
TEST(UpdateEntry, SplitsIntoThreeFieldsAndRefusesFewer) {
  struct Case {
    const char* text;
    bool ok;
    const char *remote, *sub, *name;
  } cases[] = {
      {"1.3.0/notes.txt;;notes.txt", true, "1.3.0/notes.txt", "", "notes.txt"},
      {"1.3.0/lib.so;\\lib;libvl.so", true, "1.3.0/lib.so", "\\lib", "libvl.so"},
      {"a;\\b;c;extra;more", true, "a", "\\b", "c"},
      {";;", true, "", "", ""},
      {"a;b", false, "", "", ""},
      {"a", false, "", "", ""},
      {"", false, "", "", ""},
  };
  for (const Case& c : cases) {
    UpdateEntry e;
    // Fatal, because the field checks below make no sense after a wrong parse result.
    ASSERT_EQ(parseUpdateEntry(QString::fromUtf8(c.text), &e), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_EQ(e.remotePath, QString::fromUtf8(c.remote)) << c.text;
    EXPECT_EQ(e.localSubfolder, QString::fromUtf8(c.sub)) << c.text;
    EXPECT_EQ(e.fileName, QString::fromUtf8(c.name)) << c.text;
  }
}

// A subfolder must be empty or start with a backslash; both slash kinds separate its parts, and
// doubled or trailing backslashes vanish. The name must be a single part. "." or ".." as a part,
// or a colon, refuses the entry.
TEST(UpdateEntry, TargetStaysInsideTheProgramFolder) {
  struct Case {
    const char *sub, *name, *expected;  // "" = refused
  } cases[] = {
      {"", "notes.txt", "notes.txt"},
      {"\\sub", "data.txt", "sub/data.txt"},
      {"\\sub\\deep", "data.txt", "sub/deep/data.txt"},
      {"\\sub\\", "data.txt", "sub/data.txt"},
      {"\\\\sub", "data.txt", "sub/data.txt"},
      {"\\글꼴", "한글.ttf", "글꼴/한글.ttf"},
      {"sub", "data.txt", ""},            // joined to the folder's own name on Windows: a sibling
      {"\\..", "data.txt", ""},
      {"\\sub\\..\\..", "data.txt", ""},
      {"\\sub/../..", "data.txt", ""},
      {"\\.", "data.txt", ""},
      {"\\C:\\Windows", "data.txt", ""},
      {"", "..", ""},
      {"", ".", ""},
      {"", "..\\data.txt", ""},
      {"", "sub\\data.txt", ""},
      {"", "sub/data.txt", ""},
      {"", "C:data.txt", ""},
      {"", "", ""},
      {"\\sub", "", ""},
  };
  for (const Case& c : cases) {
    const UpdateEntry e{QStringLiteral("r"), QString::fromUtf8(c.sub), QString::fromUtf8(c.name)};
    EXPECT_EQ(targetRelativePath(e), QString::fromUtf8(c.expected)) << c.sub << " | " << c.name;
  }
  // Built by hand because the table's C strings would end at the NUL.
  EXPECT_TRUE(targetRelativePath({"r", "", QStringLiteral("a") + QChar(0) + "b"}).isEmpty());
}

// The step is 10000 / n rounded: 10000 / 32 = 312.5 gives 312, not 313. Zero files give 0 instead
// of a division by zero.
TEST(UpdateEntry, BarStepRoundsHalvesToEven) {
  struct Case {
    int n, step, finalWidth;
  } cases[] = {{1, 10000, 10000}, {3, 3333, 9999}, {7, 1429, 10003}, {32, 312, 9984}, {96, 104, 9984},
               {80000, 0, 0}, {0, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(barStep(c.n), c.step) << c.n;
    // The sum of n steps may miss 10000 either way: 7 * 1429 = 10003, 3 * 3333 = 9999.
    EXPECT_EQ(barStep(c.n) * c.n, c.finalWidth) << c.n;
  }
}

// The direction matters: row "2.3" matches a recorded "2.3.3", but not the reverse. Blanks are not
// trimmed.
TEST(UpdateEntry, InstalledWhenTheRecordedVersionBeginsWithTheRow) {
  struct Case {
    const char *row, *recorded;
    bool installed;
  } cases[] = {
      {"2.3.3", "2.3.3", true},   {"2.3", "2.3.3", true},      {"2.3.3", "2.3", false},
      {"2.3.1", "2.3.10", true},  {"2.3.10", "2.3.1", false},  {"2.3.3 ", "2.3.3", false},
      {"10.20.300", "10.20.3", false},  // the recorded text keeps 7 characters
  };
  for (const Case& c : cases)
    EXPECT_EQ(countsAsInstalled(QString::fromUtf8(c.row), QString::fromUtf8(c.recorded)), c.installed)
        << c.row << " vs " << c.recorded;
}

// One part equal to ".." is enough to refuse, even in "a/..", which would end in pub itself; dots
// inside a longer name are fine. Escapes are decoded repeatedly, so "%25252e" becomes "%252e",
// "%2e" and then ".". Backslashes separate parts too, and malformed escapes such as "%zz" stay
// plain text.
TEST(UpdateEntry, RemotePathNeverLeavesPub) {
  struct Case {
    const char* remote;
    bool stays;
  } cases[] = {
      {"2.0.0/Scribewell", true},
      {"2.0.0/파일 1.txt", true},
      {"a/%41.txt", true},             // an escape that stays where it is
      {"a..b/c..", true},
      {"a/.../b", true},
      {"./a", true},
      {"%zz/%4", true},
      {"..a/b", true},
      {"/abs", true},                   // "/pub//abs" is still below /pub/
      {"", true},
      {"../../etc/passwd", false},
      {"..", false},
      {"a/../../b", false},
      {"a/..", false},
      {"a\\..\\..\\b", false},
      {"%2e%2e/x", false},
      {"%2E./x", false},
      {".%2e/x", false},
      {"a%2f..%2f..%2fx", false},
      {"a%5c..%5cx", false},
      {"%252e%252e/x", false},          // decoded twice by a server in front of another
      {"%25252e%25252e/x", false},
      {"a/%2e%2e", false},
      {"%c0%ae%c0%ae/x", false},        // overlong "." of old servers
      {"%C1%9Cx", false},
      {"a%00.txt", false},
  };
  for (const Case& c : cases) EXPECT_EQ(remotePathStaysInPub(QString::fromUtf8(c.remote)), c.stays) << c.remote;
}
