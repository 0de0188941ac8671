#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QRandomGenerator>

#include "client/shell/md5.h"

using vl::client::CMD5;

namespace {

// Qt's digest of the bytes MD5 is defined over (the low byte of each UTF-16 unit); tests only.
QString oracle(const QString& text) {
  QByteArray bytes;
  for (const QChar c : text) bytes.append(static_cast<char>(c.unicode() & 0xff));
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

TEST(Md5, Rfc1321Suite) {
  const struct {
    const char* text;
    const char* digest;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  CMD5 md5;
  for (const auto& c : cases) EXPECT_EQ(md5.MD5(QString::fromLatin1(c.text)), c.digest) << c.text;
}

TEST(Md5, BlockBoundaries) {
  CMD5 md5;
  // 55 fits one block with its padding, 56 needs two; 64 and beyond span several blocks.
  for (int n : {54, 55, 56, 57, 63, 64, 65, 119, 120, 127, 128, 129, 1000}) {
    QString text;
    for (int i = 0; i < n; ++i) text += QLatin1Char(static_cast<char>('a' + i % 26));
    EXPECT_EQ(md5.MD5(text), oracle(text)) << n;
  }
}

TEST(Md5, OnlyTheLowByteOfEachCharacterCounts) {
  CMD5 md5;
  // U+AC00 (가) contributes 0x00, U+D55C (한) 0x5C, U+0141 0x41 'A'.
  EXPECT_EQ(md5.MD5(QString(QChar(0xAC00))), md5.MD5(QString(QChar(0x0000))));
  EXPECT_EQ(md5.MD5(QStringLiteral("한")), md5.MD5(QStringLiteral("\\")));
  EXPECT_EQ(md5.MD5(QString(QChar(0x0141)) + QStringLiteral("bc")), md5.MD5(QStringLiteral("Abc")));
  EXPECT_EQ(md5.MD5(QStringLiteral("비밀번호")), oracle(QStringLiteral("비밀번호")));
  // Latin-1 characters are their own byte, not UTF-8.
  EXPECT_EQ(md5.MD5(QString(QChar(0xE9))),
            QString::fromLatin1(QCryptographicHash::hash("\xE9", QCryptographicHash::Md5).toHex()));
}

TEST(Md5, RandomTextsMatchTheStandardDigest) {
  CMD5 md5;
  QRandomGenerator rng(20240611);
  for (int round = 0; round < 2000; ++round) {
    const int len = static_cast<int>(rng.bounded(300));
    QString text;
    for (int i = 0; i < len; ++i) {
      // Mostly ASCII, with Latin-1 and Hangul units mixed in.
      const quint32 pick = rng.bounded(10);
      const char16_t u = pick < 6   ? static_cast<char16_t>(0x20 + rng.bounded(0x5f))
                         : pick < 8 ? static_cast<char16_t>(rng.bounded(0x100))
                                    : static_cast<char16_t>(0xAC00 + rng.bounded(11172));
      text += QChar(u);
    }
    const QString got = md5.MD5(text);
    ASSERT_EQ(got, oracle(text)) << "length " << len;
    ASSERT_EQ(got, got.toLower());
  }
}

}  // namespace
