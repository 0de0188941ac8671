// Settings values that are refused, the message box at start, and the warning for a password
// file others can read.
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/forms/msgbox.h"
#include "platform/forms/settings_box.h"
#include "platform/settings/settings.h"

using namespace vl::settings;

namespace {

// The [Database] lines come first and the [Web] header is put in after them, so extra text lands
// in its section by position alone. Both extras must end their own lines: without the newline
// after "DB_Password=hunter2" the [Web] header would become part of the password.
QByteArray settingsText(const QByteArray& extraDatabase, const QByteArray& extraWeb) {
  return "[Database]\nDB_Server=127.0.0.1\nDB_MemberNet=127.0.0.\n" + extraDatabase + "[Web]\n" + extraWeb;
}

// Repeated calls on one folder write the same file, so a later case replaces an earlier one. The
// mode is set after the file is closed, which gives exactly the bits asked for whatever the
// process's umask is.
QString write(const QTemporaryDir& d, const QByteArray& content, mode_t mode = 0600) {
  const QString p = d.filePath(QStringLiteral("versalune.ini"));
  QFile f(p);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(content);
  f.close();
  ::chmod(QFile::encodeName(p).constData(), mode);
  return p;
}

// The rows stand on both sides of the limits: 0 and 65536 are refused, 1 and 65535 taken. Leading
// zeros do not matter, since the number counts: 08737 is taken, 00000 is refused as 0. An address
// with no port is taken too.
TEST(SettingsPorts, OnlyPortsFrom1To65535AreTaken) {
  QTemporaryDir d;
  const struct {
    const char* section;  // "db" or "web"
    const char* line;
    const char* key;      // empty: accepted
  } cases[] = {
      {"web", "TypingHost=127.0.0.1:99999", "Web/TypingHost"},
      {"web", "TypingHost=127.0.0.1:0", "Web/TypingHost"},
      {"web", "TypingHost=127.0.0.1:65536", "Web/TypingHost"},
      {"web", "TypingHost=127.0.0.1:00000", "Web/TypingHost"},
      {"web", "PubHost3=pub.example:70000", "Web/PubHost3"},
      {"db", "DB_Server=127.0.0.1:0", "Database/DB_Server"},
      {"web", "TypingHost=127.0.0.1:1", ""},
      {"web", "TypingHost=127.0.0.1:65535", ""},
      {"web", "TypingHost=127.0.0.1:08737", ""},
      {"web", "TypingHost=127.0.0.1", ""},
  };
  for (const auto& c : cases) {
    const QByteArray line = QByteArray(c.line) + "\n";
    const bool db = QByteArray(c.section) == "db";
    QByteArray text = settingsText(db ? QByteArray() : QByteArray(), db ? QByteArray() : line);
    // The base text already has a DB_Server line, so the case takes its place instead of adding a
    // second value for the same key.
    if (db) text.replace("DB_Server=127.0.0.1\n", line);
    const QString path = write(d, text);
    Settings s;
    QString err;
    const bool loaded = load(path, &s, &err);
    if (*c.key == '\0') {
      EXPECT_TRUE(loaded) << c.line << ": " << err.toStdString();
      continue;
    }
    EXPECT_FALSE(loaded) << c.line;
    const QString value = QString::fromLatin1(c.line).section(QLatin1Char('='), 1);
    EXPECT_EQ(err, QStringLiteral("%1: %2: \"%3\" has a port outside 1 to 65535").arg(path, c.key, value))
        << c.line;
  }
}

// Read permission for the group (0640) or for others (0604) is enough for a warning. An empty
// password gives none even at 0644, as there is nothing to expose.
TEST(SettingsPassword, AFileOthersCanReadIsWarnedAbout) {
  QTemporaryDir d;
  const struct {
    const char* password;
    mode_t mode;
    bool warned;
  } cases[] = {
      {"hunter2", 0644, true}, {"hunter2", 0640, true}, {"hunter2", 0604, true},
      {"hunter2", 0600, false}, {"hunter2", 0400, false}, {"", 0644, false},
  };
  for (const auto& c : cases) {
    const QString path = write(d, settingsText("DB_Password=" + QByteArray(c.password) + "\n", ""), c.mode);
    qputenv("VERSALUNE_SETTINGS", QFile::encodeName(path));
    testing::internal::CaptureStderr();
    // The warning does not stop the start: loading succeeds for the exposed files as well.
    EXPECT_TRUE(loadCurrentOrReport());
    const QString out = QString::fromStdString(testing::internal::GetCapturedStderr());
    EXPECT_EQ(out.contains(path + QStringLiteral(": warning: the settings file holds DB_Password")), c.warned)
        << c.password << " " << std::oct << c.mode << ": " << out.toStdString();
    EXPECT_FALSE(out.contains(QLatin1String("hunter2"))) << "the password is never shown";
    // The same verdict, now asked of the settings that the call above has just loaded.
    EXPECT_EQ(exposedPasswordWarning(current()).isEmpty(), !c.warned);
  }
  // The variable belongs to the whole process, and its path dies with the temporary folder.
  qunsetenv("VERSALUNE_SETTINGS");
}

TEST(SettingsBox, ABadFileIsShownInTheClientsBoxAndOnStderr) {
  QTemporaryDir d;
  const struct {
    const char* name;
    QByteArray content;  // empty: no file at all
    const char* problem;
  } cases[] = {
      {"missing", {}, "the settings file is missing"},
      {"damaged", QByteArray("[Database\n"), "damaged section header"},
      {"not text", QByteArray("[Database]\nDB_Server=\xff\n"), "not UTF-8 text"},
      {"bad port", settingsText("", "TypingHost=127.0.0.1:99999\n"), "has a port outside 1 to 65535"},
  };
  for (const auto& c : cases) {
    // Takes away the file of the case before, so that "missing" holds wherever it stands in the
    // table.
    QFile::remove(d.filePath(QStringLiteral("versalune.ini")));
    const QString path = c.content.isEmpty() ? d.filePath(QStringLiteral("versalune.ini")) : write(d, c.content);
    qputenv("VERSALUNE_SETTINGS", QFile::encodeName(path));
    QStringList boxes;
    // The hook writes into a list local to this round, so it is taken off again before the list
    // goes out of scope.
    vl::forms::setMsgBoxHook([&](const QString& text, const QString& caption) { boxes << caption + u'|' + text; });
    testing::internal::CaptureStderr();
    EXPECT_FALSE(vl::forms::loadSettingsOrShow()) << c.name;
    // Trimming drops the line end of the stderr output, which the text in the box does not have.
    const QString out = QString::fromStdString(testing::internal::GetCapturedStderr()).trimmed();
    vl::forms::setMsgBoxHook(nullptr);
    ASSERT_EQ(boxes.size(), 1) << c.name;
    EXPECT_TRUE(out.startsWith(path + QStringLiteral(": "))) << out.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String(c.problem))) << out.toStdString();
    EXPECT_EQ(boxes[0], QStringLiteral("Versalune프로그램|") + out) << "the same message as on stderr";
  }
  // A good file shows nothing.
  qputenv("VERSALUNE_SETTINGS", QFile::encodeName(write(d, settingsText("", ""))));
  int shown = 0;
  vl::forms::setMsgBoxHook([&](const QString&, const QString&) { ++shown; });
  EXPECT_TRUE(vl::forms::loadSettingsOrShow());
  vl::forms::setMsgBoxHook(nullptr);
  EXPECT_EQ(shown, 0);
  qunsetenv("VERSALUNE_SETTINGS");
}

}  // namespace
