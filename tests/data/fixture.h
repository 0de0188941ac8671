// A small stand-in server tree in a temporary folder: the main server 127.0.0.1 (client.db and its
// linked catalogs in NUV/) and one member server 127.0.0.2 (vlnmember.db).
#pragma once

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/data/ado.h"

namespace fixture {

// Runs statements on a new SQLite file (test set-up only).
inline void makeDb(const QString& path, const QStringList& statements) {
  // SQLite creates a missing file but not a missing folder.
  QDir().mkpath(QFileInfo(path).absolutePath());
  {
    // The inner block ends the life of db and its queries before removeDatabase; Qt warns of a
    // connection still in use otherwise. The fixed connection name is free again after each call,
    // so calls must follow one another and not overlap.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
    db.setDatabaseName(path);
    // ASSERT_TRUE returns from the function it stands in, so makeDb must stay void, and the caller
    // carries on after a failure.
    ASSERT_TRUE(db.open());
    for (const QString& s : statements) {
      QSqlQuery q(db);
      ASSERT_TRUE(q.exec(s)) << s.toStdString() << ": " << q.lastError().text().toStdString();
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
}

// Builds the statement for one progress table: seven fixed columns and then b1 to b66, 73 in all.
// The key ignores ASCII letter case, so "Demo" and "demo" are the same idx.
inline QString tazaTable(const QString& name) {
  QString s = QStringLiteral("CREATE TABLE %1 (idx TEXT COLLATE NOCASE PRIMARY KEY, total_cnt INTEGER, week_cnt INTEGER, "
                             "today_cnt INTEGER, week_date INTEGER, last_date TEXT, b_read INTEGER").arg(name);
  for (int b = 1; b <= 66; ++b) s += QStringLiteral(", b%1 TEXT").arg(b);
  return s + QLatin1Char(')');
}

// Builds the files on construction and points the data layer at them. The provider setting is
// shared by the whole process, so only one of these should live at a time.
struct Servers {
  QTemporaryDir dir;
  QString root;

  Servers() {
    root = dir.path() + QStringLiteral("/servers");
    const QString main = root + QStringLiteral("/127.0.0.1");
    // Notices 1 and 2 have a NULL body and 3 has text, so both kinds can be read. Ing_Member and
    // bibledic start empty.
    makeDb(main + QStringLiteral("/client.db"),
           {QStringLiteral("CREATE TABLE Gongi (num INTEGER PRIMARY KEY, kind TEXT, title TEXT, body TEXT)"),
            QStringLiteral("INSERT INTO Gongi VALUES (1,'a','first',NULL),(2,'a','second',NULL),(3,'a','third','x')"),
            QStringLiteral("CREATE TABLE Ing_Member (Uidx INTEGER PRIMARY KEY, OK INTEGER, Acode TEXT)"),
            QStringLiteral("CREATE TABLE bibledic (WORD TEXT COLLATE NOCASE, BIGO TEXT)")});
    // Linked catalogs lie in NUV under the main server's folder, one file per catalog.
    makeDb(main + QStringLiteral("/NUV/UserVLN.db"),
           {QStringLiteral("CREATE TABLE Member (id TEXT COLLATE NOCASE PRIMARY KEY, idx REAL, pwd TEXT, name TEXT, juminno2 TEXT)"),
            QStringLiteral("INSERT INTO Member VALUES ('vlnmember', 12345, 'd41d8cd98f00b204e9800998ecf8427e', '홍길동', '2;vlnmember')")});
    makeDb(main + QStringLiteral("/NUV/nuv.db"),
           {QStringLiteral("CREATE TABLE Reading_Member (num INTEGER, id TEXT COLLATE NOCASE)")});
    makeDb(main + QStringLiteral("/NUV/NUV2013.db"),
           {QStringLiteral("CREATE TABLE Chookie_info (num INTEGER PRIMARY KEY, hskin INTEGER, hfsize INTEGER, hfnt TEXT, "
                           "efnt TEXT, hbkind TEXT, hboval TEXT, htkind TEXT, bigo TEXT)"),
            QStringLiteral("CREATE TABLE Login_Log (num INTEGER, Mcode TEXT)")});
    // The three progress tables share one shape and start without rows.
    makeDb(root + QStringLiteral("/127.0.0.2/vlnmember.db"),
           {tazaTable(QStringLiteral("hrv_taza")), tazaTable(QStringLiteral("heb_taza")), tazaTable(QStringLiteral("niv_taza"))});
    vl::data::ProviderConfig cfg;
    cfg.kind = vl::data::ProviderKind::Sqlite;
    cfg.sqliteRoot = root;
    // Set last, when all the files are in place.
    vl::data::setProviderConfig(cfg);
  }
  // The destructor body runs before the members are destroyed, so the provider is reset before the
  // temporary folder is deleted.
  ~Servers() { vl::data::setProviderConfig({}); }

  static QString text(const QString& host, const QString& catalog) {
    return vl::data::composeConnectionText(QStringLiteral("secret"), QStringLiteral("vostel"), catalog, host, 1383);
  }
  static QString mainText() { return text(QStringLiteral("127.0.0.1"), QStringLiteral("client")); }
  static QString memberText() { return text(QStringLiteral("127.0.0.2"), QStringLiteral("vlnmember")); }
};

}  // namespace fixture
