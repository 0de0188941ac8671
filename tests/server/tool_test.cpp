// The setup tool as a program, the demo settings of the program folder, and the demo servers reached
// through the data layer exactly as the programs reach them.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/data/ado.h"
#include "platform/settings/settings.h"
#include "server/setup.h"

namespace {

// Result of one run of the tool. A crash is stored as code -1, which keeps it apart from the exit
// codes 0 and 1 expected below.
struct ToolRun {
  int code;
  QString out, err;
};

// Runs the tool and blocks until it ends or two minutes have passed. By default the child gets the
// environment of the test process; tests that need their own settings file pass a changed copy.
ToolRun runSetup(const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(VL_SETUP_EXE), args);
  p.waitForFinished(120000);
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
          QString::fromUtf8(p.readAllStandardError())};
}

TEST(SetupTool, PrintsTheCountsAndFailsWithAClearMessage) {
  QTemporaryDir tmp;
  const QString root = tmp.filePath(QStringLiteral("servers"));
  ToolRun ok = runSetup({QStringLiteral("--root"), root, QStringLiteral("--minimal")});
  EXPECT_EQ(ok.code, 0) << ok.err.toStdString();
  // The books line shows that chapter counts cover the whole canon even with the minimal text. The
  // 186 counted verses against 185 stored ones come from Psalm 72, counted as 21 with 20 verses of
  // text.
  for (const char* line : {"created NIV: 185 verses", "created HRV: 185 verses", "books: 66 books, 1189 chapters",
                           "bjul_HEV: 8 chapters, 186 verses counted"})
    EXPECT_TRUE(ok.out.contains(QLatin1String(line))) << line << "\n" << ok.out.toStdString();

  // The same root again: existing tables have to be reported as kept, and that still counts as
  // success.
  ToolRun again = runSetup({QStringLiteral("--root"), root, QStringLiteral("--minimal")});
  EXPECT_EQ(again.code, 0);
  EXPECT_TRUE(again.out.contains(QStringLiteral("kept    NIV: 185 verses"))) << again.out.toStdString();

  // A root that hasn't been used yet, so the last check can tell whether the failed run created a
  // main database.
  const QString other = tmp.filePath(QStringLiteral("other"));
  ToolRun bad = runSetup({QStringLiteral("--root"), other, QStringLiteral("--minimal"), QStringLiteral("--korean-json"),
                      tmp.filePath(QStringLiteral("no-such-books"))});
  EXPECT_EQ(bad.code, 1);
  EXPECT_TRUE(bad.err.contains(QStringLiteral("no-such-books"))) << bad.err.toStdString();
  // A missing Korean folder has to be noticed before the main database is made.
  EXPECT_FALSE(QFileInfo::exists(vl::server::mainDatabasePath(other)));
}

TEST(SetupTool, DefaultRootIsTheSettingsSqliteRoot) {
  QTemporaryDir tmp;
  const QString ini = tmp.filePath(QStringLiteral("versalune.ini"));
  QFile f(ini);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // SqliteRoot is relative on purpose. The last check expects the data folder beside the settings
  // file, not in the working directory of the tool.
  f.write("[Database]\nProvider=sqlite\nSqliteRoot=data\n");
  // Closing flushes the text to disk before the tool reads it.
  f.close();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("VERSALUNE_SETTINGS"), ini);
  // No --root here, so the root can come only from the settings file named in the environment.
  ToolRun r = runSetup({QStringLiteral("--minimal")}, env);
  EXPECT_EQ(r.code, 0) << r.err.toStdString();
  EXPECT_TRUE(QFileInfo(vl::server::mainDatabasePath(tmp.filePath(QStringLiteral("data")))).isFile());
}

TEST(SetupTool, ASettingsFileHoldingAPasswordIsMadeOwnerOnly) {
  QTemporaryDir tmp;
  const QString ini = tmp.filePath(QStringLiteral("versalune.ini"));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("VERSALUNE_SETTINGS"), ini);
  // Three cases: a password in a file others can read takes the rights from 0644 to 0600, a file
  // that is already 0600 stays so, and an empty password leaves 0644 alone.
  const struct {
    const char* password;
    QFile::Permissions before, after;
  } cases[] = {
      {"hunter2", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther,
       QFile::ReadOwner | QFile::WriteOwner},
      {"hunter2", QFile::ReadOwner | QFile::WriteOwner, QFile::ReadOwner | QFile::WriteOwner},
      {"", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther,
       QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther},
  };
  // All cases share one settings file and one data folder, so the second and third runs meet
  // servers that already exist.
  for (const auto& c : cases) {
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[Database]\nProvider=sqlite\nSqliteRoot=data\nDB_Password=" + QByteArray(c.password) + "\n");
    f.close();
    // Set explicitly because a new file gets its rights from the umask and a truncated one keeps
    // those of the case before.
    ASSERT_TRUE(QFile::setPermissions(ini, c.before));
    ToolRun r = runSetup({QStringLiteral("--minimal")}, env);
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    // On Unix Qt also reports the rights of the current user as separate flags. The mask leaves
    // just the owner, group and other bits, which are the ones the cases list.
    const QFile::Permissions mask = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                    QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                                    QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(ini) & mask, c.after) << c.password;
  }
}

TEST(DemoSettings, ProgramFolderPointsAtTheStandIns) {
  vl::settings::Settings s;
  QString err;
  ASSERT_TRUE(vl::settings::load(QStringLiteral(VL_PROGRAM_DIR "/versalune.ini"), &s, &err)) << err.toStdString();
  // Group and other must have neither read nor write permission; the owner's own bits are masked
  // out and not judged.
  EXPECT_EQ(QFile::permissions(QStringLiteral(VL_PROGRAM_DIR "/versalune.ini")) &
                (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
            QFile::Permissions()) << "owner-only: it may be given DB_Password";
  EXPECT_EQ(s.provider.kind, vl::data::ProviderKind::Sqlite);
  // Both paths are cleaned so that a doubled slash or a "." part doesn't count as a difference.
  EXPECT_EQ(QDir::cleanPath(s.provider.sqliteRoot), QDir::cleanPath(QStringLiteral(VL_PROGRAM_DIR "/servers")));
  // The settings file and the setup constants have to name the same hosts and catalog, or the
  // programs would look for databases where the setup doesn't put them.
  EXPECT_EQ(s.server.DB_Server, QLatin1String(vl::server::kMainHost));
  EXPECT_EQ(s.server.DB_MemberNet, QLatin1String(vl::server::kMemberNet));
  EXPECT_EQ(s.server.DB_Catalog, QLatin1String(vl::server::kMainCatalog));
  for (const QString& host : {s.web.typing, s.web.main, s.web.member, s.web.org})
    EXPECT_EQ(host, QStringLiteral("127.0.0.1:8737"));
  for (const QStringList& hosts : {s.web.pub, s.web.sister})
    for (const QString& host : hosts) EXPECT_EQ(host, QStringLiteral("127.0.0.1:8737"));
}

TEST(DemoServers, ReachedThroughTheDataLayer) {
  QTemporaryDir tmp;
  const QString root = tmp.filePath(QStringLiteral("servers"));
  vl::server::SetupOptions o;
  o.textSource = vl::server::TextSource::Minimal;
  QString log, err;
  ASSERT_TRUE(vl::server::createServers(root, o, &log, &err)) << err.toStdString();

  vl::data::ProviderConfig cfg;
  cfg.kind = vl::data::ProviderKind::Sqlite;
  cfg.sqliteRoot = root;
  // The connections below aren't given this configuration themselves, so it has to be set before
  // the first open.
  vl::data::setProviderConfig(cfg);
  // Only the two host settings are filled in; catalog, user, password and port keep their
  // defaults.
  vl::settings::ServerSettings server;
  server.DB_Server = QString::fromLatin1(vl::server::kMainHost);
  server.DB_MemberNet = QString::fromLatin1(vl::server::kMemberNet);

  vl::data::Connection main;
  ASSERT_TRUE(main.open(vl::settings::mainConnectionText(server))) << main.lastError().toStdString();
  vl::data::RecordsetPtr rs;
  ASSERT_TRUE(main.execute(QStringLiteral("SELECT * FROM NUV.UserVLN.dbo.Member WHERE id = ?"), {QStringLiteral("demo")}, &rs))
      << main.lastError().toStdString();
  ASSERT_FALSE(rs->eof());
  // The column was created as idx, so the lookup by field name has to ignore case.
  EXPECT_EQ(rs->field(QStringLiteral("IDX")).toString(), QStringLiteral("1001"));
  const QStringList where = rs->field(QStringLiteral("juminno2")).toString().split(QLatin1Char(';'));
  // Both parts are used as indexes into the list further down, so the test has to stop here if one
  // is missing. "2;vlnmember" gives "2" and "vlnmember".
  ASSERT_EQ(where.size(), 2);
  // These are written in the SQL Server dialect, with TOP 5 and four-part names, and have to work
  // unchanged on SQLite. Each must return at least one row.
  for (const char* sql : {"SELECT TOP 5 * FROM Gongi ORDER BY num DESC", "SELECT * FROM Update_Info ORDER BY num DESC",
                          "SELECT Mcode FROM NUV.NUV2013.dbo.Login_Log WHERE num = 1001",
                          "SELECT * FROM NUV.nuv.dbo.Reading_Member WHERE id = 'reader'",
                          "SELECT contents FROM HRV WHERE idx LIKE '19072%' ORDER BY idx"}) {
    ASSERT_TRUE(main.execute(QLatin1String(sql), {}, &rs)) << sql << ": " << main.lastError().toStdString();
    EXPECT_FALSE(rs->eof()) << sql;
  }
  main.close();

  vl::data::Connection member;
  // Repeats the path from the member row to the member's database: DB_MemberNet followed by
  // where[0] is the server and where[1] the catalog.
  ASSERT_TRUE(member.open(vl::data::composeConnectionText(server.DB_Password, server.DB_User, where[1],
                                                          server.DB_MemberNet + where[0], server.DB_Port)))
      << member.lastError().toStdString();
  ASSERT_TRUE(member.execute(QStringLiteral("SELECT jcnt FROM bjul_NIV WHERE idx = ?"), {QStringLiteral("19072")}, &rs));
  ASSERT_FALSE(rs->eof());
  // Psalm 72 has 21 here, the counted value and not the 20 verses of its text.
  EXPECT_EQ(rs->field(0).toInt(), 21);
}

}  // namespace
