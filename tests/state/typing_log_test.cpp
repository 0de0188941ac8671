#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "client/shell/module1.h"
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
