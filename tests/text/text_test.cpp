/*
 * Checks the text helpers against fixed expectations: conversion to and from code page 949, Korean
 * date texts and the client clock. The conversion tests look at the ok flag as well as the result,
 * because the result alone does not tell that characters were lost. Date texts are written and
 * then parsed back to the same time. The clock test changes state that outlives it, so it ends by
 * setting the clock back.
 */
#include <gtest/gtest.h>

#include "platform/text/text.h"

using namespace vl::text;

TEST(CodePage949, RoundTripsTheExtendedSyllables) {
  // 똠, 햏 and 뷁 are in Microsoft's extension only; IBM's table loses them.
  for (const QString s : {QStringLiteral("똠"), QStringLiteral("햏"), QStringLiteral("뷁"),
                          QStringLiteral("태초에 하나님이 천지를 창조하시니라"), QStringLiteral("abc 123")}) {
    bool ok = false;
    const QByteArray b = toAnsi(s, &ok);
    ASSERT_TRUE(ok) << s.toStdString();
    EXPECT_EQ(fromAnsi(b, &ok), s);
    EXPECT_TRUE(ok);
  }
  // The trail byte 0x63 is also the ASCII letter c, so such bytes can only be read by following
  // the lead bytes.
  EXPECT_EQ(toAnsi(QStringLiteral("똠")), QByteArray("\x8c\x63"));
  EXPECT_EQ(toAnsi(QStringLiteral("가")), QByteArray("\xb0\xa1"));
}

TEST(CodePage949, ReportsWhatItCannotConvert) {
  for (const QString s : {QStringLiteral("emoji \U0001F600"), QStringLiteral("ก"), QStringLiteral("ā")}) {
    // Preset to the opposite of what is expected, so a conversion that leaves the flag alone fails
    // too.
    bool ok = true;
    toAnsi(s, &ok);
    EXPECT_FALSE(ok) << s.toStdString();
  }
  // A lead byte cut off at the end, and one followed by a byte that cannot trail it.
  for (const QByteArray b : {QByteArray("abc\xb0"), QByteArray("\xb0\x20")}) {
    bool ok = true;
    fromAnsi(b, &ok);
    EXPECT_FALSE(ok) << b.toHex().toStdString();
  }
}

TEST(Dates, KoreanDefaultForms) {
  struct Case { QTime t; const char* text; };
  const Case cases[] = {
      {QTime(0, 5, 9), "2024-03-07 오전 12:05:09"},  {QTime(1, 1, 1), "2024-03-07 오전 1:01:01"},
      {QTime(11, 59, 59), "2024-03-07 오전 11:59:59"}, {QTime(12, 0, 0), "2024-03-07 오후 12:00:00"},
      {QTime(13, 30, 0), "2024-03-07 오후 1:30:00"},   {QTime(23, 59, 59), "2024-03-07 오후 11:59:59"},
  };
  const QDate d(2024, 3, 7);
  for (const Case& c : cases) {
    const QDateTime t(d, c.t);
    EXPECT_EQ(generalDateTime(t), QString::fromUtf8(c.text));
    EXPECT_EQ(parseGeneralDateTime(QString::fromUtf8(c.text)), t) << c.text;
  }
  EXPECT_EQ(shortDate(d), QStringLiteral("2024-03-07"));
  // Without 오전 or 오후 the hour is on the 24-hour clock: 13:30 parses here, while 오전 13:00:00 below
  // is rejected.
  EXPECT_EQ(parseGeneralDateTime(QStringLiteral("2024-03-07 13:30:00")), QDateTime(d, QTime(13, 30)));
  EXPECT_EQ(parseGeneralDateTime(QStringLiteral("2000-01-01 오전 01:01:01")), QDateTime(QDate(2000, 1, 1), QTime(1, 1, 1)));
  for (const char* bad : {"", "2024-03-07", "2024-03-07 오전 13:00:00", "2024-03-07 AM 1:00:00", "2024-13-07 오전 1:00:00"})
    EXPECT_FALSE(parseGeneralDateTime(QString::fromUtf8(bad)).isValid()) << bad;
}

TEST(ClientClock, FixedWinsOverOffset) {
  const QDateTime fixed(QDate(2023, 12, 31), QTime(23, 59, 0));
  setClientClockOffset(86400);
  setClientClockFixed(fixed);
  EXPECT_EQ(clientNow(), fixed);
  // An invalid time ends the fixed clock, and the offset of one day set earlier counts again.
  setClientClockFixed(QDateTime());
  const qint64 ahead = QDateTime::currentDateTime().secsTo(clientNow());
  EXPECT_NEAR(ahead, 86400, 5);
  setClientClockOffset(0);
  EXPECT_NEAR(QDateTime::currentDateTime().secsTo(clientNow()), 0, 5);
}
