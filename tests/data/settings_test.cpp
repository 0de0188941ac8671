/*
 * Checks how settings travel between an INI file, a Settings object and the process-wide current
 * settings. The tests write a file into a temporary folder of their own and pass it to load, using
 * kGood whole or with one line changed. From there they compare fields, read the error text, or
 * send the object through save or setCurrent. Two of the tests also change state shared by the
 * whole process: the environment variable, the program folder, the provider configuration and the
 * client clock.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/settings/settings.h"
#include "platform/text/text.h"

using namespace vl::settings;

namespace {
const char* kGood =
    "; demo\n"
    "[Database]\n"
    "Provider=sqlite\n"
    "SqliteRoot=servers\n"
    "LoginTimeout=7\n"
    "DB_Server=127.0.0.1\n"
    "DB_MemberNet=127.0.0.\n"
    "DB_Port=1383\n"
    "DB_Catalog=client\n"
    "DB_User=vostel\n"
    "DB_Password=hunter2\n"
    "[StandIn]\n"
    "ServerClockFixed=2024-05-01 08:00:00\n"
    "ClientClockOffset=-60\n"
    "[Web]\n"
    "TypingHost=127.0.0.1:8737\n"
    "PubHost2=pub2.example\n"
    "[Desktop]\n"
    "PrintToPdf=out/print.pdf\n";

// Truncates, so a loop can write one case after another under the same name. The QFile closes and
// flushes when it goes out of scope, so the content is on disk before the caller hands the path to
// load.
QString write(const QTemporaryDir& d, const QByteArray& content, const QString& name = "versalune.ini") {
  const QString p = d.filePath(name);
  QFile f(p);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(content);
  return p;
}

// kGood with one line replaced (or added to its section).
QByteArray with(const char* key, const char* line) {
  QByteArray s(kGood);
  const QByteArray k = QByteArray(key) + "=";
  // The leading newline ties the match to the start of a line, so a key that is merely the tail of
  // a longer key is not hit. No key stands on kGood's first line, so each has that newline.
  const int at = s.indexOf("\n" + k);
  if (at >= 0) {
    // For DB_Port, at + 1 is the D and end - at - 1 is 12, the length of "DB_Port=1383". Both
    // newlines stay, so the other lines keep their numbers. The new line may carry a different
    // key, as the client clock test does.
    const int end = s.indexOf('\n', at + 1);
    s.replace(at + 1, end - at - 1, line);
  } else {
    s.replace("[Database]\n", "[Database]\n" + QByteArray(line) + "\n");
  }
  return s;
}

// Returns just the permission bits. st starts zeroed, so a stat that fails gives 0, which does not
// pass for 0600.
mode_t modeOf(const QString& p) {
  struct stat st {};
  ::stat(QFile::encodeName(p).constData(), &st);
  return st.st_mode & 0777;
}
}  // namespace

TEST(Settings, LoadsValuesResolvesPathsAndKeepsDefaults) {
  QTemporaryDir d;
  Settings s;
  QString err;
  ASSERT_TRUE(load(write(d, kGood), &s, &err)) << err.toStdString();
  EXPECT_EQ(s.provider.kind, vl::data::ProviderKind::Sqlite);
  // A relative path in the file counts from the folder that holds the file, not from the working
  // directory; printToPdf below follows the same rule.
  EXPECT_EQ(s.provider.sqliteRoot, QDir(d.path()).filePath("servers"));
  EXPECT_EQ(s.provider.loginTimeoutSeconds, 7);
  // Not in kGood, so this is the default.
  EXPECT_EQ(s.provider.odbcDriver, "FreeTDS");
  EXPECT_EQ(s.provider.clockFixed, "2024-05-01 08:00:00");
  EXPECT_EQ(s.server.DB_Server, "127.0.0.1");
  EXPECT_EQ(s.server.DB_MemberNet, "127.0.0.");
  EXPECT_EQ(s.server.DB_Port, 1383);
  EXPECT_EQ(s.server.DB_Password, "hunter2");
  EXPECT_EQ(s.clientClockOffsetSeconds, -60);
  EXPECT_EQ(s.web.typing, "127.0.0.1:8737");
  // The list has five hosts although the file names one: PubHost2 replaces the entry at index 1,
  // because the keys count from 1, and the rest keep their defaults.
  ASSERT_EQ(s.web.pub.size(), 5);
  EXPECT_EQ(s.web.pub[1], "pub2.example");
  ASSERT_EQ(s.web.sister.size(), 3);
  EXPECT_EQ(s.browserCommand, "xdg-open");
  EXPECT_EQ(s.printToPdf, QDir(d.path()).filePath("out/print.pdf"));
  // The port has no field of its own in the connection text; it follows the server after a comma.
  EXPECT_EQ(mainConnectionText(s.server),
            "Provider=SQLOLEDB.1;Password=hunter2;UID=vostel;Initial Catalog=client;Data Source=127.0.0.1,1383");
}

// Each case pairs a bad file with the text its message must contain: section and key for a bad
// value, a line number for a line that cannot be parsed.
TEST(Settings, MissingOrDamagedFileNamesTheFileAndTheKey) {
  QTemporaryDir d;
  struct Case { QByteArray content; const char* key; };
  // 70000 is past the largest port, 65535, and 127.0.0 lacks the closing dot that kGood's value
  // has. A semicolon in a server or catalog name would start a new field in the connection text,
  // so such values must be refused.
  const Case cases[] = {
      {with("DB_Port", "DB_Port=abc"), "Database/DB_Port"},
      {with("DB_Port", "DB_Port=70000"), "Database/DB_Port"},
      {with("Provider", "Provider=mysql"), "Database/Provider"},
      {with("LoginTimeout", "LoginTimeout=0"), "Database/LoginTimeout"},
      {with("DB_Server", "DB_Server="), "Database/DB_Server"},
      {with("DB_Server", "DB_Server=10.0.0.1;Initial Catalog=x"), "Database/DB_Server"},
      {with("DB_MemberNet", "DB_MemberNet=127.0.0"), "Database/DB_MemberNet"},
      {with("DB_Catalog", "DB_Catalog=client;Data Source=evil"), "Database/DB_Catalog"},
      {with("ServerClockFixed", "ServerClockFixed=yesterday"), "StandIn/ServerClockFixed"},
      {with("TypingHost", "TypingHost=evil.example/path?x="), "Web/TypingHost"},
      {with("DB_User", "DB_User=\"unterminated"), "Database/DB_User"},
      {QByteArray(kGood).replace("DB_Port=1383", "DB_Port 1383"), "line 8"},
      {QByteArray(kGood).replace("[StandIn]", "[StandIn"), "line 12"},
      {"DB_Server=1.2.3.4\n", "DB_Server"},
      {QByteArray(kGood) + "\xff\xfe\n", "not UTF-8"},
  };
  for (const Case& c : cases) {
    Settings s;
    // A marker to show that a load that fails leaves the caller's object as it was, even when the
    // bad line comes after good ones.
    s.server.DB_Server = "untouched";
    QString err;
    const QString path = write(d, c.content);
    EXPECT_FALSE(load(path, &s, &err)) << c.key;
    EXPECT_TRUE(err.startsWith(path + ": ")) << err.toStdString();
    EXPECT_TRUE(err.contains(QString::fromUtf8(c.key))) << err.toStdString();
    // The files made from kGood hold this password, and the message must not repeat it even when
    // the bad line is next to it.
    EXPECT_FALSE(err.contains("hunter2")) << err.toStdString();
    EXPECT_EQ(s.server.DB_Server, "untouched");
  }
  Settings s;
  QString err;
  EXPECT_FALSE(load(d.filePath("nothere.ini"), &s, &err));
  EXPECT_TRUE(err.startsWith(d.filePath("nothere.ini") + ": ")) << err.toStdString();
  // A folder exists under the name but cannot be read as a file, which is a different failure from
  // a missing path.
  QDir().mkdir(d.filePath("adir.ini"));
  EXPECT_FALSE(load(d.filePath("adir.ini"), &s, &err));
  EXPECT_TRUE(err.contains("adir.ini")) << err.toStdString();
}

TEST(Settings, LoadCurrentReportsToStderrAndReturnsFalse) {
  QTemporaryDir d;
  qputenv("VERSALUNE_SETTINGS", QFile::encodeName(d.filePath("missing.ini")));
  EXPECT_EQ(settingsPath(), d.filePath("missing.ini"));
  testing::internal::CaptureStderr();
  EXPECT_FALSE(loadCurrentOrReport());
  const std::string out = testing::internal::GetCapturedStderr();
  EXPECT_NE(out.find("missing.ini"), std::string::npos) << out;
  // From here on the path must come from the program folder. Unsetting also keeps the variable
  // from reaching tests that run later in the same process.
  qunsetenv("VERSALUNE_SETTINGS");
  setProgramFolder(d.path());
  EXPECT_EQ(settingsPath(), d.filePath("versalune.ini"));
  EXPECT_EQ(programFolder(), d.path());
}

TEST(Settings, SavedFileIsPrivateAndReadsBackTheSame) {
  QTemporaryDir d;
  Settings s;
  QString err;
  ASSERT_TRUE(load(write(d, kGood), &s, &err));
  // Blanks at both ends, a semicolon, an equals sign, quotes and a backslash can all be lost or
  // misread in an INI value unless save quotes what load unquotes.
  s.server.DB_Password = " a;b=\"c\" \\ ";
  s.provider.kind = vl::data::ProviderKind::Odbc;
  s.web.sister[2] = "sister3.example";
  // An existing file readable by others becomes private too.
  const QString path = write(d, "old", "saved.ini");
  ::chmod(QFile::encodeName(path).constData(), 0644);
  ASSERT_TRUE(save(path, s, &err)) << err.toStdString();
  EXPECT_EQ(modeOf(path), 0600u);
  Settings back;
  ASSERT_TRUE(load(path, &back, &err)) << err.toStdString();
  EXPECT_EQ(back.server.DB_Password, s.server.DB_Password);
  EXPECT_EQ(back.provider.kind, vl::data::ProviderKind::Odbc);
  EXPECT_EQ(back.provider.sqliteRoot, s.provider.sqliteRoot);
  EXPECT_EQ(back.web.sister[2], "sister3.example");
  EXPECT_EQ(back.provider.clockFixed, s.provider.clockFixed);
  EXPECT_EQ(back.clientClockOffsetSeconds, -60);
  // No temporary file may stay beside the saved one, since it would hold the password too.
  EXPECT_FALSE(QFile::exists(path + ".tmp"));

  // The parent folders do not exist and save does not make them. The message names the file but
  // shows no part of the password, which contains "a;b".
  EXPECT_FALSE(save(d.filePath("no/such/folder/x.ini"), s, &err));
  EXPECT_TRUE(err.contains("x.ini"));
  EXPECT_FALSE(err.contains("a;b"));
}

TEST(Settings, CurrentAppliesTheProviderAndTheClientClock) {
  QTemporaryDir d;
  Settings s;
  QString err;
  // Swaps the offset line for a fixed time, so the client clock stands still at a value that can
  // be compared exactly.
  ASSERT_TRUE(load(write(d, with("ClientClockOffset", "ClientClockFixed=2024-02-29 23:30:00")), &s, &err))
      << err.toStdString();
  setCurrent(s);
  EXPECT_EQ(current().server.DB_Password, "hunter2");
  EXPECT_EQ(vl::data::providerConfig().sqliteRoot, QDir(d.path()).filePath("servers"));
  // The server clock and the client clock are separate: one setCurrent call gives them different
  // fixed times.
  EXPECT_EQ(vl::data::providerConfig().clockFixed, "2024-05-01 08:00:00");
  EXPECT_EQ(vl::text::clientNow(), QDateTime(QDate(2024, 2, 29), QTime(23, 30)));
  // Default settings let the client clock run again, which also keeps the fixed time out of later
  // tests.
  setCurrent(Settings());
  EXPECT_NE(vl::text::clientNow(), QDateTime(QDate(2024, 2, 29), QTime(23, 30)));
}
