#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "client/shell/client_state.h"
#include "platform/settings/settings.h"
#include "platform/text/text.h"

using namespace vl::client;

namespace {
struct LogEnv {
  QTemporaryDir dir;
  LogEnv() {
    vl::settings::setProgramFolder(dir.path());
    resetModule1();
    M().G_MemberId = "vlnMember";
    at(QDate(2024, 3, 7), QTime(9, 5, 3));
  }
  ~LogEnv() {
    vl::text::setClientClockFixed(QDateTime());
    vl::settings::setProgramFolder(QString());
    resetModule1();
  }
  static void at(QDate d, QTime t) { vl::text::setClientClockFixed(QDateTime(d, t)); }
  QString txt() const { return dir.filePath("Txt"); }
  QStringList files() const { return QDir(txt()).entryList(QDir::Files, QDir::Name); }
  QByteArray read(const QString& name) const {
    QFile f(QDir(txt()).filePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

QByteArray ansi(const char* utf8) { return vl::text::toAnsi(QString::fromUtf8(utf8)); }
}  // namespace

TEST(TypingLog, FirstLineOncePerDayInCodePage949WithTheEmptyLine) {
  LogEnv e;
  ASSERT_TRUE(Write_LoginTxt());
  LogEnv::at(QDate(2024, 3, 7), QTime(21, 0, 0));
  ASSERT_TRUE(Write_LoginTxt());
  EXPECT_EQ(e.files(), QStringList{"vlnMember2024-03-07.txt"});
  const QByteArray first = ansi("2024-03-07 오전 9:05:03 vlnMember  첫 로그인 하다\r\n\r\n");
  EXPECT_EQ(e.read("vlnMember2024-03-07.txt"), first);
  EXPECT_TRUE(first.contains("\xc3\xb9"));  // 첫 in code page 949, not UTF-8

  // The next day gets a file of its own; the earlier one stays.
  LogEnv::at(QDate(2024, 3, 8), QTime(0, 0, 1));
  ASSERT_TRUE(Write_LoginTxt());
  EXPECT_EQ(e.files(), (QStringList{"vlnMember2024-03-07.txt", "vlnMember2024-03-08.txt"}));
  EXPECT_EQ(e.read("vlnMember2024-03-08.txt"), ansi("2024-03-08 오전 12:00:01 vlnMember  첫 로그인 하다\r\n\r\n"));
}

TEST(TypingLog, IdInAnotherCaseFindsTheSameFile) {
  LogEnv e;
  ASSERT_TRUE(Write_LoginTxt());
  ASSERT_TRUE(Append_TxtRecord("창세기 1장 1절", "  태초에 하나님이 천지를 창조하시니라"));
  const QByteArray before = e.read("vlnMember2024-03-07.txt");

  M().G_MemberId = "VLNMEMBER";
  LogEnv::at(QDate(2024, 3, 7), QTime(13, 0, 0));
  ASSERT_TRUE(Write_LoginTxt());
  EXPECT_EQ(e.files(), QStringList{"vlnMember2024-03-07.txt"});
  EXPECT_EQ(e.read("vlnMember2024-03-07.txt"), before);
  EXPECT_EQ(typingLogPath(), QDir(e.txt()).filePath("vlnMember2024-03-07.txt"));

  ASSERT_TRUE(Append_TxtRecord("Genesis 1:2", "  And the earth was without form"));
  EXPECT_EQ(e.read("vlnMember2024-03-07.txt"),
            ansi("2024-03-07 오전 9:05:03 vlnMember  첫 로그인 하다\r\n\r\n"
                 "[창세기 1장 1절]   태초에 하나님이 천지를 창조하시니라\r\n\r\n"
                 "[Genesis 1:2]   And the earth was without form\r\n\r\n"));
}

TEST(TypingLog, RecordsKeepWhatTheCodePageCannotHoldAsQuestionMarks) {
  LogEnv e;
  ASSERT_TRUE(Write_LoginTxt());
  ASSERT_TRUE(Append_TxtRecord("t", " a\U0001F600b똠"));
  EXPECT_TRUE(e.read("vlnMember2024-03-07.txt").endsWith(ansi("[t]  a?b똠\r\n\r\n")));
}

TEST(TypingLog, FailuresAreReturnedAndNothingIsWrittenElsewhere) {
  LogEnv e;
  // No folder yet: a verse record is skipped, and nothing is created.
  EXPECT_FALSE(Append_TxtRecord("t", " x"));
  EXPECT_FALSE(QFileInfo::exists(e.txt()));
  EXPECT_EQ(typingLogPath(), QDir(e.txt()).filePath("vlnMember2024-03-07.txt"));
  // A file where the folder should be.
  QFile inTheWay(e.txt());
  ASSERT_TRUE(inTheWay.open(QIODevice::WriteOnly));
  inTheWay.close();
  EXPECT_FALSE(Write_LoginTxt());
  EXPECT_FALSE(Append_TxtRecord("t", " x"));
  EXPECT_EQ(QFileInfo(e.txt()).size(), 0);
  // A folder where the day's file should be.
  QFile::remove(e.txt());
  ASSERT_TRUE(QDir().mkpath(QDir(e.txt()).filePath("vlnMember2024-03-07.txt")));
  EXPECT_FALSE(Append_TxtRecord("t", " x"));
}

TEST(TypingLog, RecordOnADayWithoutFirstLineStartsTheFile) {
  // After midnight the typing window goes on: the record opens the new day's file for appending.
  LogEnv e;
  ASSERT_TRUE(Write_LoginTxt());
  LogEnv::at(QDate(2024, 3, 8), QTime(0, 0, 5));
  ASSERT_TRUE(Append_TxtRecord("t", " x"));
  EXPECT_EQ(e.read("vlnMember2024-03-08.txt"), QByteArray("[t]  x\r\n\r\n"));
}

TEST(TypingLog, AnIdThatLooksLikeAPathStaysInsideTxt) {
  struct Case {
    const char* id;
    const char* file;
  };
  for (const Case c : {Case{"../pwn", "..%2Fpwn2024-03-07.txt"}, Case{"a/../../b", "a%2F..%2F..%2Fb2024-03-07.txt"},
                       // Every other ID keeps its name as it was.
                       Case{"vln%2Fm", "vln%2Fm2024-03-07.txt"}, Case{"..", "..2024-03-07.txt"},
                       Case{"a\\b", "a\\b2024-03-07.txt"}, Case{"김 철수", "김 철수2024-03-07.txt"}}) {
    LogEnv e;
    M().G_MemberId = QString::fromUtf8(c.id);
    ASSERT_TRUE(Write_LoginTxt()) << c.id;
    ASSERT_TRUE(Append_TxtRecord("t", " x")) << c.id;
    const QStringList inside = QDir(e.txt()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(inside, QStringList{QString::fromUtf8(c.file)}) << c.id;
    EXPECT_EQ(typingLogPath(), QDir(e.txt()).filePath(QString::fromUtf8(c.file)));
    // Nothing beside Txt in the program folder, nothing above it.
    EXPECT_EQ(QDir(e.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"Txt"});
    EXPECT_TRUE(QDir(QFileInfo(e.dir.path()).path()).entryList({"pwn*", "b2024*"}).isEmpty());
    EXPECT_EQ(e.read(QString::fromUtf8(c.file)).right(10), QByteArray("[t]  x\r\n\r\n"));
  }
}

TEST(TypingLog, FileNamePartKeepsASlashOrNulOutOfTheName) {
  struct Case {
    const char* value;
    const char* name;
  };
  for (const Case c : {Case{"/tmp/x", "%2Ftmp%2Fx"}, Case{"../../etc", "..%2F..%2Fetc"}, Case{"a%b", "a%b"},
                       Case{"demo", "demo"}, Case{"똠햏 \\:*?", "똠햏 \\:*?"}, Case{"", ""}}) {
    EXPECT_EQ(fileNamePart(QString::fromUtf8(c.value)), QString::fromUtf8(c.name)) << c.value;
  }
  EXPECT_EQ(fileNamePart(QString(QChar(0)) + "x"), QString("%00x"));
}

namespace {
// Runs the writes in a child whose files may grow to `limit` bytes at most (as a full disk
// stops a write part way); the child reports how each write went as bits of its exit status.
int withFileSizeLimit(rlim_t limit, const std::function<int()>& writes) {
  const pid_t pid = fork();
  if (pid == 0) {
    std::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG instead of killing the child
    rlimit r{};
    getrlimit(RLIMIT_FSIZE, &r);
    r.rlim_cur = limit;
    if (setrlimit(RLIMIT_FSIZE, &r) != 0) _exit(100);
    _exit(writes());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

TEST(TypingLog, ARecordThatDoesNotFitLeavesTheFileAsItWasAndTheNextOneFollowsIt) {
  LogEnv e;
  ASSERT_TRUE(Write_LoginTxt());
  const QByteArray before = e.read("vlnMember2024-03-07.txt");
  const QString verse = QString::fromUtf8("  태초에 하나님이 천지를 창조하시니라").repeated(200);
  // Room for a few bytes only: the write stops inside a double-byte character.
  EXPECT_EQ(withFileSizeLimit(before.size() + 7, [&] { return Append_TxtRecord("창세기 1장 1절", verse) ? 1 : 0; }), 0);
  EXPECT_EQ(e.read("vlnMember2024-03-07.txt"), before);

  // Space again: the next record stands on its own line after the earlier ones.
  ASSERT_TRUE(Append_TxtRecord("창세기 1장 2절", "  땅이 혼돈하고"));
  const QByteArray after = e.read("vlnMember2024-03-07.txt");
  EXPECT_EQ(after, before + ansi("[창세기 1장 2절]   땅이 혼돈하고\r\n\r\n"));
  bool ok = false;
  vl::text::fromAnsi(after, &ok);
  EXPECT_TRUE(ok);
}

TEST(TypingLog, AFirstLineThatDoesNotFitLeavesNoFileSoTheNextSwitchWritesIt) {
  LogEnv e;
  ASSERT_TRUE(QDir().mkpath(e.txt()));
  EXPECT_EQ(withFileSizeLimit(9, [] { return Write_LoginTxt() ? 1 : 0; }), 0);
  EXPECT_TRUE(e.files().isEmpty());
  ASSERT_TRUE(Write_LoginTxt());
  EXPECT_EQ(e.read("vlnMember2024-03-07.txt"), ansi("2024-03-07 오전 9:05:03 vlnMember  첫 로그인 하다\r\n\r\n"));
}
