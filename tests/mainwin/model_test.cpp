// The main window's pieces without controls: member file lines, the login post, the progress
// connection text.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "client/shell/main_window_model.h"
#include "platform/text/text.h"

using namespace vl::client;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// The boxes' choices and texts, and the member-file line they make.
struct LineCase {
  bool saveId, savePw;
  const char* id;
  const char* pw;
  const char* line;
};

TEST(MemberFileLine, IsBuiltFromTheBoxesAndReadBackFieldByField) {
  for (const LineCase c : {LineCase{true, true, "demo", "QUJD", "yes;demo;yes;QUJD;"}, LineCase{true, false, "demo", "", "yes;demo;no;;"},
                       LineCase{false, true, "", "QUJD", "no;;yes;QUJD;"}, LineCase{false, false, "", "", "no;;no;;"}}) {
    EXPECT_EQ(memberFileLine(c.saveId, u(c.id), c.savePw, u(c.pw)), u(c.line));
    const MemberFileFields f = parseMemberFileLine(u(c.line));
    EXPECT_EQ(f.saveId, c.saveId);
    EXPECT_EQ(f.id, u(c.id));
    EXPECT_EQ(f.savePw, c.savePw);
    EXPECT_EQ(f.pwField, u(c.pw));
  }
  // Short lines: the fields present are used.
  const MemberFileFields shortLine = parseMemberFileLine(u("yes;demo"));
  EXPECT_TRUE(shortLine.saveId);
  EXPECT_EQ(shortLine.id, u("demo"));
  EXPECT_FALSE(shortLine.savePw);
}

TEST(MemberFileLine, AFieldTheLineCannotCarryRemembersNothing) {
  for (const LineCase c : {LineCase{true, true, "emo\U0001F600", "QUJD", "no;;no;;"}, LineCase{true, false, "ab;cd", "", "no;;no;;"},
                       LineCase{true, true, "a\r\nb", "QUJD", "no;;no;;"}, LineCase{true, true, "demo", "", "no;;no;;"},
                       LineCase{true, true, "demo", "QU;JD", "no;;no;;"},
                       // A field that is not written does not matter.
                       LineCase{false, true, "ab;cd", "QUJD", "no;;yes;QUJD;"}, LineCase{true, false, "demo", "QU;JD", "yes;demo;no;;"},
                       LineCase{true, false, "똠햏", "", "yes;똠햏;no;;"}}) {
    EXPECT_EQ(memberFileLine(c.saveId, u(c.id), c.savePw, u(c.pw)), u(c.line)) << c.id << " " << c.pw;
  }
}

TEST(MemberFilePassword, IsProtectedForThisUserOnly) {
  QTemporaryDir tmp;
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(tmp.filePath(u("me"))));
  const QString field = protectPasswordField(u("비번 pw;1"));
  ASSERT_FALSE(field.isEmpty());
  EXPECT_FALSE(field.contains(u(";")));
  EXPECT_NE(field, protectPasswordField(u("비번 pw;1"))) << "a fresh nonce each time";
  EXPECT_EQ(passwordFromField(field), u("비번 pw;1"));
  // Text that is no protected form comes back as it is (an earlier version's plain password).
  for (const char* plain : {"demo1234", "abcd", "", "not base64!"}) EXPECT_EQ(passwordFromField(u(plain)), u(plain));
  // Protected text that does not open is never a password: another user's key, or a damaged field.
  QByteArray damaged = QByteArray::fromBase64(field.toLatin1());
  damaged[damaged.size() - 1] = static_cast<char>(damaged.back() ^ 1);
  EXPECT_EQ(passwordFromField(QString::fromLatin1(damaged.toBase64())), QString());
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(tmp.filePath(u("someone-else"))));
  EXPECT_EQ(passwordFromField(field), QString());
}

TEST(LoginPost, BodyIsTheCodePageBytesOfTheUnencodedValues) {
  bool ok = false;
  EXPECT_EQ(loginPostBody(u("a b&c"), u("p=%1"), &ok), QByteArray("id=a b&c&pwd=p=%1"));
  EXPECT_TRUE(ok);
  EXPECT_EQ(loginPostBody(u("똠"), u("햏"), &ok), QByteArray("id=") + vl::text::toAnsi(u("똠")) + "&pwd=" +
                                                     vl::text::toAnsi(u("햏")));
  EXPECT_TRUE(ok);
  loginPostBody(u("demo"), u("\U0001F600"), &ok);
  EXPECT_FALSE(ok);
}

TEST(MemberConnection, ComesFromTheOctetAndCatalogOrIsEmpty) {
  vl::settings::ServerSettings s;
  s.DB_MemberNet = u("10.1.2.");
  s.DB_Port = 1383;
  s.DB_User = u("vostel");
  s.DB_Password = u("pw");
  EXPECT_EQ(memberConnectionText(u("7;member7"), s),
            u("Provider=SQLOLEDB.1;Password=pw;UID=vostel;Initial Catalog=member7;Data Source=10.1.2.7,1383"));
  EXPECT_EQ(memberConnectionText(u("7;member7;extra"), s),
            u("Provider=SQLOLEDB.1;Password=pw;UID=vostel;Initial Catalog=member7;Data Source=10.1.2.7,1383"));
  for (const char* bad : {"", "7", "7;", ";member7"}) EXPECT_TRUE(memberConnectionText(u(bad), s).isEmpty()) << bad;
}

TEST(QueryValue, KeepsEveryCharacterInsideItsValueInTheCodePageThePagesSpeak) {
  struct Case {
    const char* value;
    const char* encoded;
  };
  for (const Case& c : {Case{"", ""}, Case{"demo-1._~", "demo-1._~"}, Case{"a b", "a%20b"},
                        Case{"&#=?'\"%+/;", "%26%23%3D%3F%27%22%25%2B%2F%3B"}, Case{"김 철수", "%B1%E8%20%C3%B6%BC%F6"},
                        // A trail byte in the letters stays a letter: the page decodes the same bytes.
                        Case{"똠", "%8Cc"},
                        // Outside the code page: the UTF-8 bytes, so the link still opens.
                        Case{"똠 \U0001F600", "%EB%98%A0%20%F0%9F%98%80"}}) {
    EXPECT_EQ(queryValue(u(c.value)), u(c.encoded)) << c.value;
  }
}

TEST(NumberText, IsPlainDecimalDigits) {
  EXPECT_EQ(numberText(QVariant(2001)), u("2001"));
  EXPECT_EQ(numberText(QVariant(2001.0)), u("2001"));
  EXPECT_EQ(numberText(QVariant(u("2001"))), u("2001"));
  EXPECT_EQ(numberText(QVariant(12345678.0)), u("12345678"));
}

}  // namespace
