// SQLite sessions kept between a connection's close and the next open of the same catalog.
#include <QFile>
#include <QSqlDatabase>
#include <gtest/gtest.h>

#include "platform/data/ado.h"
#include "tests/data/fixture.h"

using namespace vl::data;
using fixture::Servers;

namespace {

struct KeepSessions {
  KeepSessions() { keepSqliteSessions(true); }
  ~KeepSessions() { keepSqliteSessions(false); }
};

int firstInt(Connection& c, const QString& sql) {
  RecordsetPtr rs;
  if (!c.execute(sql, {}, &rs).ok || !rs || rs->eof()) return -1;
  return rs->field(0).toInt();
}

TEST(SqliteSessions, ACloseKeepsTheSessionForTheNextOpenAndTurningOffClosesIt) {
  Servers s;
  const QStringList before = QSqlDatabase::connectionNames();
  KeepSessions keep;
  {
    Connection a;
    ASSERT_TRUE(a.open(Servers::mainText()));
    a.close();
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), before.size() + 1) << "kept after close";
    // The next open takes it, linked catalogs and all, and sees what another session wrote.
    {
      QSqlDatabase w = QSqlDatabase::addDatabase("QSQLITE", "writer");
      w.setDatabaseName(s.root + "/127.0.0.1/client.db");
      ASSERT_TRUE(w.open());
      QSqlQuery(QStringLiteral("INSERT INTO Gongi VALUES (4,'a','fourth',NULL)"), w);
      w.close();
    }
    QSqlDatabase::removeDatabase("writer");
    Connection b;
    ASSERT_TRUE(b.open(Servers::mainText()));
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), before.size() + 1) << "the kept one, not a new one";
    EXPECT_EQ(firstInt(b, "SELECT count(*) FROM Gongi"), 4);
    EXPECT_EQ(firstInt(b, "SELECT count(*) FROM NUV.UserVLN.dbo.Member"), 1);
    // Two open at once: the second is a session of its own; only one is kept on close.
    Connection c;
    ASSERT_TRUE(c.open(Servers::mainText()));
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), before.size() + 2);
    b.close();
    c.close();
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), before.size() + 1);
  }
  keepSqliteSessions(false);
  EXPECT_EQ(QSqlDatabase::connectionNames(), before);
}

// A catalog file made anew (or gone, or damaged) under the same name is never read through the
// session of the old one.
TEST(SqliteSessions, AFileReplacedGoneOrDamagedIsNotReadThroughAKeptSession) {
  Servers s;
  KeepSessions keep;
  const QString file = s.root + "/127.0.0.2/vlnmember.db";
  struct Case {
    const char* name;
    std::function<void()> change;
    bool opens;
  };
  const std::vector<Case> cases = {
      {"made anew", [&] {
         QFile::remove(file);
         fixture::makeDb(file, {"CREATE TABLE marker (x INTEGER)", "INSERT INTO marker VALUES (7)"});
       }, true},
      {"gone", [&] { QFile::remove(file); }, false},
      {"damaged", [&] {
         QFile::remove(file);
         QFile f(file);
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         f.write(QByteArray(4096, 'x'));
       }, false},
      {"overwritten in place", [&] {
         QFile f(file);
         ASSERT_TRUE(f.open(QIODevice::ReadWrite));
         f.write(QByteArray(4096, 'x'));
       }, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    QFile::remove(file);
    fixture::makeDb(file, {fixture::tazaTable("hrv_taza")});
    {
      Connection a;
      ASSERT_TRUE(a.open(Servers::memberText()));
      EXPECT_EQ(firstInt(a, "SELECT count(*) FROM hrv_taza"), 0);
    }
    k.change();
    Connection b;
    EXPECT_EQ(b.open(Servers::memberText()), k.opens) << b.lastError().toStdString();
    if (k.opens) {
      EXPECT_EQ(firstInt(b, "SELECT x FROM marker"), 7);
      EXPECT_FALSE(b.execute("SELECT count(*) FROM hrv_taza").ok) << "the old file's table";
    }
  }
}

}  // namespace
