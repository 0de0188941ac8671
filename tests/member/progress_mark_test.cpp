// Loading the progress row with the week and day rules, the login mark and this PC's session code.
#include <QSet>
#include <gtest/gtest.h>

#include "client/shell/progress_mark.h"
#include "member_fixture.h"
#include "platform/registry/user_folder.h"

using namespace vl::client;
using namespace vl::common;

TEST(WeekRules, DateTexts) {
  EXPECT_EQ(dateOfText(QStringLiteral("2024-03-05")), QDate(2024, 3, 5));
  EXPECT_EQ(dateOfText(QStringLiteral("2024-3-5")), QDate(2024, 3, 5));
  for (const char* bad : {"", "2024-13-01", "2024/03/05", "오늘", "2024-02-30"})
    EXPECT_FALSE(dateOfText(QString::fromUtf8(bad)).isValid()) << bad;
}

TEST(WeekRules, WeekAndDayTests) {
  EXPECT_EQ(serverDateText(QStringLiteral("2024-03-05 오전 10:00:00")), QStringLiteral("2024-03-05"));
  EXPECT_EQ(serverDateText(QStringLiteral("2024-03-05")), QStringLiteral("2024-03-05"));
  struct Case { const char* last; const char* d; int weekDate; std::optional<bool> week; bool day; };
  const Case cases[] = {
      {"2024-03-05 오전 9:00:00", "2024-03-05", 10, true, true},
      {"2024-03-04 오후 11:59:59", "2024-03-05", 10, true, false},
      {"2023-03-07 오전 9:00:00", "2024-03-05", 10, false, false},  // same week number, last year
      {"2024-03-05 오전 9:00:00", "2024-03-05", 9, false, true},    // stored week is not today's
      {"2024-03-05", "2024-03-05", 10, true, true},
      {"abcd-03-05 오전 9:00:00", "2024-03-05", 10, std::nullopt, false},
      {"2024-03-05 오전 9:00:00", "2024-13-05", 10, std::nullopt, false},
      {"", "2024-03-05", 10, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last);
    EXPECT_EQ(weekStillCounts(QString::fromUtf8(c.last), QString::fromLatin1(c.d), c.weekDate), c.week);
    EXPECT_EQ(dayStillCounts(QString::fromUtf8(c.last), QString::fromLatin1(c.d)), c.day);
  }
}

class ProgressMark : public MemberFixture {
 protected:
  // A progress row of the member in hrv_taza.
  void putRow(const QVariant& lastDate, const QVariant& weekDate, const QVariant& weekCnt,
              const QVariant& todayCnt, const QVariant& totalCnt = 1234, const QVariant& bRead = 2) {
    onMember(QStringLiteral("DELETE FROM hrv_taza"));
    QString cols = QStringLiteral("idx, total_cnt, week_cnt, today_cnt, week_date, last_date, b_read");
    QString vals = QStringLiteral("?, ?, ?, ?, ?, ?, ?");
    for (int b = 1; b <= 66; ++b) {
      cols += QStringLiteral(", b%1").arg(b);
      vals += QStringLiteral(", '001001'");
    }
    onMember(QStringLiteral("INSERT INTO hrv_taza (%1) VALUES (%2)").arg(cols, vals),
             {kMember, totalCnt, weekCnt, todayCnt, weekDate, lastDate, bRead});
  }
  void atServerTime(const char* fixed) {
    setServerClock(fixed);
    Get_NowTime();
  }
  std::vector<QVariantList> mark() {
    return onMain(QStringLiteral("SELECT Uidx, OK, Acode FROM Ing_Member"));
  }
  static bool isCode(const QString& s) {
    if (s.size() != kSessionCodeLength) return false;
    for (QChar ch : s)
      if (!QLatin1String(kSessionAlphabet).contains(ch)) return false;
    return true;
  }
  const QString kCode = QStringLiteral("A").repeated(32) + QStringLiteral("0123456789abcdefghijklmnopqrstuv");
};

TEST_F(ProgressMark, WeekAndDayRulesOnTheServerClock) {
  struct Case {
    const char* what;
    const char* clock;
    const char* lastDate;
    int weekDate, weekCnt, todayCnt;
    int wantWeekCnt, wantWeekDate, wantTodayCnt;
  };
  const Case cases[] = {
      {"same day", "2024-03-05 10:00:00", "2024-03-05 오전 9:00:00", 10, 56, 7, 56, 10, 7},
      {"yesterday, same week", "2024-03-05 10:00:00", "2024-03-04 오후 11:59:59", 10, 56, 7, 56, 10, 0},
      {"Saturday to Sunday", "2024-03-10 00:00:01", "2024-03-09 오후 11:59:59", 10, 56, 7, 0, 11, 0},
      {"Sunday to Saturday", "2024-03-16 23:59:59", "2024-03-10 오전 0:00:01", 11, 56, 7, 56, 11, 0},
      {"31 December to 1 January", "2025-01-01 00:00:01", "2024-12-31 오후 11:59:59", 53, 56, 7, 0, 1, 0},
      {"same week number, a year later", "2024-03-05 10:00:00", "2023-03-07 오전 9:00:00", 10, 56, 7, 0, 10, 0},
      {"a leap year's last Sunday begins week 54", "2000-12-31 08:00:00", "2000-12-30 오후 1:00:00", 53, 56, 7, 0, 54, 0},
      {"stored week is not today's", "2024-03-05 10:00:00", "2024-03-05 오전 9:00:00", 9, 56, 7, 0, 10, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    putRow(QString::fromUtf8(c.lastDate), c.weekDate, c.weekCnt, c.todayCnt);
    atServerTime(c.clock);
    Send_Data();
    const auto& m = M();
    EXPECT_EQ(m.G_WeekCnt, c.wantWeekCnt);
    EXPECT_EQ(m.G_WeekDate, c.wantWeekDate);
    EXPECT_EQ(m.G_TodayCnt, c.wantTodayCnt);
    EXPECT_EQ(m.G_LastDate, QString::fromUtf8(c.lastDate)) << "the stored date stays until a verse is typed";
    EXPECT_EQ(m.G_TotalCnt, 1234);
    EXPECT_EQ(m.G_ReadRound, 2);
  }
}

TEST_F(ProgressMark, NewRowIsCreatedForAnEightDigitMember) {
  auto& m = M();
  m.G_MemberNum = 12345678;
  m.G_TotalCnt = 99;
  m.G_WeekCnt = 99;
  m.G_TodayCnt = 99;
  for (const char* kind : {"hrv", "heb", "niv"}) {
    SCOPED_TRACE(kind);
    m.G_Kind = QString::fromLatin1(kind);
    atServerTime("2024-03-05 10:00:00");
    Send_Data();
    const auto rows = onMember(QStringLiteral("SELECT idx, b1, b66 FROM %1_taza").arg(kind));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].toLongLong(), 12345678);
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("001001"));
    EXPECT_EQ(m.G_LastDate, QString::fromUtf8(kNewRowLastDate));
    EXPECT_EQ(m.G_TotalCnt, 0);
    EXPECT_EQ(m.G_WeekCnt, 0);
    EXPECT_EQ(m.G_TodayCnt, 0);
    EXPECT_EQ(m.G_ReadRound, 0);
    EXPECT_EQ(m.G_WeekDate, 10);
  }
  EXPECT_EQ(mark().size(), 1u);
}

TEST_F(ProgressMark, LoginMarkCases) {
  const QString other = QStringLiteral("Z").repeated(64);
  struct Case {
    const char* what;
    QVariant registry;           // invalid: no value
    std::optional<QString> acode;  // nullopt: no Ing_Member row
    enum { Kept, Replaced } code;  // this PC's code afterwards
    bool registryRewritten;
  };
  const std::vector<Case> cases = {
      {"no registry value, no row", QVariant(), std::nullopt, Case::Replaced, true},
      {"empty registry value", QString(), std::nullopt, Case::Replaced, true},
      {"our code, no row", kCode, std::nullopt, Case::Kept, false},
      {"a longer value counts by its first 64", kCode + QStringLiteral("EXTRA"), std::nullopt, Case::Kept, false},
      {"row holds our code", kCode, kCode, Case::Kept, false},
      {"row holds another PC's code", kCode, other, Case::Kept, false},
      {"row holds our code in other letter case", kCode, kCode.toLower(), Case::Kept, false},
      {"row holds our code with a trailing blank", kCode, kCode + QLatin1Char(' '), Case::Kept, false},
      {"row holds blanks", kCode, QStringLiteral("   "), Case::Replaced, true},
      {"row holds Errorkey", kCode, QStringLiteral("Errorkey"), Case::Replaced, true},
  };
  putRow(QStringLiteral("2024-03-05 오전 9:00:00"), 10, 1, 1);
  atServerTime("2024-03-05 10:00:00");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    onMain(QStringLiteral("DELETE FROM Ing_Member"));
    if (c.acode) onMain(QStringLiteral("INSERT INTO Ing_Member (Uidx, OK, Acode) VALUES (?, 0, ?)"), {kMember, *c.acode});
    QDir(vl::userConfigFolder()).removeRecursively();
    if (c.registry.isValid()) setRegistryCode(c.registry.toString());
    M().G_DBSessionCode.clear();

    Send_Data();

    const QString code = M().G_SessionCode;
    EXPECT_TRUE(isCode(code)) << code.toStdString();
    if (c.code == Case::Kept) EXPECT_EQ(code, kCode);
    if (c.registryRewritten)
      EXPECT_EQ(registryCode(), code);
    else
      EXPECT_EQ(registryCode(), c.registry.toString());
    const auto rows = mark();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].toLongLong(), static_cast<qlonglong>(kMember));
    EXPECT_EQ(rows[0][1].toInt(), 1);
    EXPECT_EQ(rows[0][2].toString(), code);
    EXPECT_EQ(M().G_DBSessionCode, c.acode.value_or(QString()));
  }
}

TEST_F(ProgressMark, FailurePathMakesANewCodeAndStillMarks) {
  struct Case {
    const char* what;
    bool memberDown;
    QVariant weekDate;  // a Null makes the load fail after total_cnt
  };
  const Case cases[] = {
      {"member server unreachable", true, 10},
      {"a Null counter", false, QVariant()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshServers();
    putRow(QStringLiteral("2024-03-05 오전 9:00:00"), c.weekDate, 56, 7, 777, 3);
    onMain(QStringLiteral("INSERT INTO Ing_Member (Uidx, OK, Acode) VALUES (?, 0, ?)"), {kMember, kCode});
    setRegistryCode(kCode);
    atServerTime("2024-03-05 10:00:00");
    if (c.memberDown) breakServer("127.0.0.2");
    auto& m = M();
    m.G_TotalCnt = -1;
    m.G_WeekDate = -1;
    m.G_WeekCnt = -1;
    m.G_TodayCnt = -1;
    m.G_ReadRound = -1;

    Send_Data();

    // The counters keep what was set before the failure.
    EXPECT_EQ(m.G_TotalCnt, c.memberDown ? -1 : 777);
    EXPECT_EQ(m.G_LastDate, c.memberDown ? QString() : QStringLiteral("2024-03-05 오전 9:00:00"));
    EXPECT_EQ(m.G_WeekDate, -1);
    EXPECT_EQ(m.G_WeekCnt, -1);
    EXPECT_EQ(m.G_TodayCnt, -1);
    EXPECT_EQ(m.G_ReadRound, -1);
    EXPECT_TRUE(isCode(m.G_SessionCode));
    EXPECT_NE(m.G_SessionCode, kCode);
    EXPECT_EQ(registryCode(), m.G_SessionCode);
    const auto rows = mark();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][1].toInt(), 1);
    EXPECT_EQ(rows[0][2].toString(), m.G_SessionCode);
  }
}

TEST_F(ProgressMark, BothServersUnreachableEndQuietly) {
  setRegistryCode(kCode);
  atServerTime("2024-03-05 10:00:00");
  breakServer("127.0.0.2");
  breakServer(vl::server::kMainHost);
  M().G_TotalCnt = 5;
  Send_Data();
  EXPECT_EQ(M().G_TotalCnt, 5);
  EXPECT_TRUE(isCode(M().G_SessionCode));
  EXPECT_NE(M().G_SessionCode, kCode);
}

TEST_F(ProgressMark, AnUnknownKindLoadsNothing) {
  M().G_Kind = QStringLiteral("hrv_taza; DROP TABLE books; --");
  atServerTime("2024-03-05 10:00:00");
  Send_Data();
  EXPECT_EQ(onMember(QStringLiteral("SELECT COUNT(*) FROM books"))[0][0].toInt(), 66);
  EXPECT_EQ(mark().size(), 1u) << "the failure path still marks the member";
  EXPECT_EQ(progressTable(QStringLiteral("heb")), QStringLiteral("heb_taza"));
  EXPECT_TRUE(progressTable(QStringLiteral("hev")).isEmpty());
}

TEST_F(ProgressMark, EndTazaClearsOnlyOk) {
  onMain(QStringLiteral("INSERT INTO Ing_Member (Uidx, OK, Acode) VALUES (?, 1, ?), (?, 1, ?)"),
         {kMember, kCode, 7, kCode});
  End_Taza();
  const auto rows = onMain(QStringLiteral("SELECT Uidx, OK, Acode FROM Ing_Member ORDER BY Uidx"));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][1].toInt(), 1) << "another member's mark stays";
  EXPECT_EQ(rows[1][1].toInt(), 0);
  EXPECT_EQ(rows[1][2].toString(), kCode);
  breakServer(vl::server::kMainHost);
  End_Taza();  // skipped quietly
}

TEST_F(ProgressMark, SessionCodesAreRandomAndKept) {
  QSet<QString> seen;
  for (int i = 0; i < 200; ++i) {
    const QString c = newSessionCode();
    ASSERT_TRUE(isCode(c)) << c.toStdString();
    seen.insert(c);
  }
  EXPECT_EQ(seen.size(), 200);
  Create_Code();
  EXPECT_TRUE(isCode(M().G_SessionCode));
  EXPECT_EQ(registryCode(), M().G_SessionCode);

  // A file where the configuration folder should be: the write fails, the new code is still used.
  QDir(vl::userConfigFolder()).removeRecursively();
  QFile block(vl::userConfigFolder());
  ASSERT_TRUE(block.open(QIODevice::WriteOnly));
  block.close();
  const QString before = M().G_SessionCode;
  Create_Code();
  EXPECT_TRUE(isCode(M().G_SessionCode));
  EXPECT_NE(M().G_SessionCode, before);
  EXPECT_EQ(registryCode(), QString::fromLatin1(kErrorKey));
}

TEST_F(ProgressMark, DashboardReads) {
  BookMaxArray bookMax{};
  bookMax[66] = 9;
  EXPECT_FALSE(Read_HomeRows(bookMax)) << "no row yet";
  EXPECT_EQ(bookMax[0], 50);
  EXPECT_EQ(bookMax[18], 150);
  EXPECT_EQ(bookMax[65], 22);
  EXPECT_EQ(bookMax[66], 9) << "entries after the table's rows stay";

  putRow(QStringLiteral("2024-03-05 오전 9:00:00"), 10, 1, 1);
  onMember(QStringLiteral("UPDATE hrv_taza SET b1 = '003007', b2 = 'yes', b3 = NULL"));
  const auto books = Read_HomeRows(bookMax);
  ASSERT_TRUE(books);
  ASSERT_EQ(books->size(), kBooks);
  EXPECT_EQ((*books)[0].toString(), QStringLiteral("003007"));
  EXPECT_EQ((*books)[1].toString(), QStringLiteral("yes"));
  EXPECT_TRUE((*books)[2].isNull());
  EXPECT_EQ((*books)[65].toString(), QStringLiteral("001001"));

  M().G_Kind = QStringLiteral("niv");
  EXPECT_FALSE(Read_HomeRows(bookMax)) << "another kind's row is missing";

  // Unreachable: the counts keep their values.
  BookMaxArray kept{};
  kept.fill(3);
  breakServer("127.0.0.2");
  EXPECT_FALSE(Read_HomeRows(kept));
  EXPECT_EQ(kept[0], 3);
}
