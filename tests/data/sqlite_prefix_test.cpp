// A LIKE on a bound prefix of digits is also bounded by the prefix's range, so SQLite's index finds
// the rows; every other LIKE is left as it is, and the rows found are the same either way.
#include <gtest/gtest.h>

#include "platform/data/ado.h"
#include "platform/data/provider_impl.h"
#include "tests/data/fixture.h"

using namespace vl::data;

namespace {

TEST(SqlitePrefix, OnlyADigitPrefixGetsItsRange) {
  struct Case {
    const char* sql;
    QVariantList params;
    const char* sqlAfter;
    QVariantList paramsAfter;
  };
  const std::vector<Case> cases = {
      {"SELECT contents FROM HRV WHERE idx LIKE ? ORDER BY idx ASC", {"19119%"},
       "SELECT contents FROM HRV WHERE (idx LIKE ? AND idx >= ? AND idx < ?) ORDER BY idx ASC", {"19119%", "19119", "1911:"}},
      // The parameter's number counts the '?'s before it, not one inside quoted text.
      {"SELECT a FROM t WHERE b = '?' AND c = ? AND d.idx like ?", {1, "08%"},
       "SELECT a FROM t WHERE b = '?' AND c = ? AND (d.idx LIKE ? AND d.idx >= ? AND d.idx < ?)", {1, "08%", "08", "09"}},
      {"SELECT 1 FROM t WHERE x LIKE ? AND y LIKE ?", {"1%", "2%"},
       "SELECT 1 FROM t WHERE (x LIKE ? AND x >= ? AND x < ?) AND (y LIKE ? AND y >= ? AND y < ?)",
       {"1%", "1", "2", "2%", "2", "3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    QString sql = QString::fromUtf8(c.sql);
    QVariantList params = c.params;
    addPrefixRanges(&sql, &params);
    EXPECT_EQ(sql, QString::fromUtf8(c.sqlAfter));
    EXPECT_EQ(params, c.paramsAfter);
  }
  // Left as they are: a wildcard or set inside, letters (their case), no final '%', a literal.
  for (const QVariant& p : {QVariant("19_19%"), QVariant("19[1]%"), QVariant("ab%"), QVariant("%19"), QVariant("19119"),
                            QVariant(19), QVariant("19%%")}) {
    QString sql = QStringLiteral("SELECT 1 FROM t WHERE idx LIKE ?");
    QVariantList params{p};
    addPrefixRanges(&sql, &params);
    EXPECT_EQ(sql, QStringLiteral("SELECT 1 FROM t WHERE idx LIKE ?")) << p.toString().toStdString();
    EXPECT_EQ(params.size(), 1);
  }
  QString literal = QStringLiteral("SELECT 1 FROM t WHERE idx LIKE '19%'");
  QVariantList none;
  addPrefixRanges(&literal, &none);
  EXPECT_EQ(literal, QStringLiteral("SELECT 1 FROM t WHERE idx LIKE '19%'"));
}

TEST(SqlitePrefix, TheRowsFoundAreThoseOfTheLikeAlone) {
  fixture::Servers s;
  fixture::makeDb(s.root + "/127.0.0.1/client.db",
                  {"CREATE TABLE HRV (idx TEXT COLLATE NOCASE PRIMARY KEY, contents TEXT)",
                   "INSERT INTO HRV VALUES ('19118029','a'),('19119001','b'),('19119176','c'),('1911:000','d'),"
                   "('19120001','e'),('1911','f'),('19119','g'),('08001001','h'),('09001001','i')"});
  Connection c;
  ASSERT_TRUE(c.open(fixture::Servers::mainText()));
  for (const auto& [pattern, expected] : std::vector<std::pair<QString, QString>>{
           {"19119%", "gbc"}, {"1911%", "fagbcd"}, {"08%", "h"}, {"0%", "hi"}, {"9%", ""}, {"1911:%", "d"}}) {
    RecordsetPtr rs;
    ASSERT_TRUE(c.execute("SELECT contents FROM HRV WHERE idx LIKE ? ORDER BY idx ASC", {pattern}, &rs).ok);
    QString got;
    for (; rs && !rs->eof(); rs->moveNext()) got += rs->field(0).toString();
    EXPECT_EQ(got, expected) << pattern.toStdString();
  }
}

}  // namespace
