// Stand-in servers made by versalune-setup in a temporary folder, served over TDS on 127.0.0.1 and
// 127.0.0.2 by the TDS test server; the same files reached through the SQLite provider for comparison.
#pragma once

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/data/ado.h"
#include "platform/text/text.h"
#include "tests/support/servers_fixture.h"
#include "tests/support/stand_in.h"
#include "tests/support/tds_server.h"

namespace odbctest {

inline QString u(const char* s) { return QString::fromUtf8(s); }
inline const char* kPassword = "secret";

inline QString krvDir() { return QStringLiteral(VL_SHARED_DATA "/krv-1961"); }

struct Verse {
  int number;
  QString text;
};

// The KRV chapter with the most text (in code page 949 bytes) and its book's name.
inline std::vector<Verse> longestKrvChapter(QString* where) {
  // With no folder or no readable text this stays empty and *where is left untouched, so callers
  // need their own fallback.
  std::vector<Verse> best;
  qsizetype bestBytes = 0;
  // Sorted by name, so that with the strict comparison below a tie goes to the same chapter on
  // each run.
  const QStringList files = QDir(krvDir()).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
  for (const QString& f : files) {
    QFile file(QDir(krvDir()).filePath(f));
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QJsonObject book = QJsonDocument::fromJson(file.readAll()).object();
    for (const QJsonValue& c : book.value(QStringLiteral("chapters")).toArray()) {
      std::vector<Verse> verses;
      qsizetype bytes = 0;
      for (const QJsonValue& v : c.toObject().value(QStringLiteral("verses")).toArray()) {
        const QJsonObject o = v.toObject();
        verses.push_back({o.value(QStringLiteral("verse")).toInt(), o.value(QStringLiteral("text")).toString()});
        // Counted in code page bytes: a Hangul syllable takes two and a blank one, so the
        // character count could pick another chapter.
        bytes += vl::text::toAnsi(verses.back().text).size();
      }
      if (bytes > bestBytes) {
        bestBytes = bytes;
        best = verses;
        *where = book.value(QStringLiteral("book")).toString() + QLatin1Char(' ') +
                 QString::number(c.toObject().value(QStringLiteral("chapter")).toInt());
      }
    }
  }
  return best;
}

// A value as both providers must agree on it: NULL apart from the empty text, numbers by value.
inline QString canonical(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return QStringLiteral("<NULL>");
  switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Double: case QMetaType::Bool:
      // An integer 3 and a double 3.0 both become #3, so a provider may choose its number type; 17
      // digits keep different doubles apart.
      return QStringLiteral("#") + QString::number(v.toDouble(), 'g', 17);
    case QMetaType::QDateTime:
      // Fractions of a second are left out and do not count as a difference.
      return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default:
      // The quotes keep an empty text ('') apart from <NULL>, and the text '5' apart from the
      // number #5.
      return QStringLiteral("'") + v.toString() + QLatin1Char('\'');
  }
}

using Rows = std::vector<QStringList>;

class TdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip returns from this SetUp only; a derived SetUp has to test IsSkipped itself before
    // it goes on.
    if (!vl::test::tdsStandInPresent())
      GTEST_SKIP() << "no TDS test server at " << vl::test::tdsStandInScript().toStdString();
    ASSERT_TRUE(tmp_.isValid());
    root_ = tmp_.filePath(QStringLiteral("servers"));
    QString err;
    ASSERT_TRUE(vl::test::makeStandInServers(root_, &err, QDir(krvDir()).exists() ? krvDir() : QString()))
        << err.toStdString();
    // The port must be free on both addresses, since both servers and both connection texts use
    // it.
    port_ = vl::test::freePort({QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.2")});
    ASSERT_GT(port_, 0);
  }
  void TearDown() override { vl::data::setProviderConfig({}); }

  // Both servers, with the stand-in's options (collation, text type, faults...).
  void startServers(const QStringList& options = {}, const QString& password = QString::fromLatin1(kPassword)) {
    // Stopped first, so that a test can call this again on the same port with other options or
    // another password.
    main_.stop();
    member_.stop();
    QString err;
    ASSERT_TRUE(main_.start(QStringLiteral("127.0.0.1"), port_, root_ + QStringLiteral("/127.0.0.1"), password,
                            tmp_.filePath(QStringLiteral("main.jsonl")), options, &err))
        << err.toStdString();
    ASSERT_TRUE(member_.start(QStringLiteral("127.0.0.2"), port_, root_ + QStringLiteral("/127.0.0.2"), password,
                              tmp_.filePath(QStringLiteral("member.jsonl")), options, &err))
        << err.toStdString();
  }

  void useOdbc(int statementTimeout = 30) {
    vl::data::ProviderConfig cfg;
    cfg.kind = vl::data::ProviderKind::Odbc;
    cfg.loginTimeoutSeconds = 5;
    cfg.statementTimeoutSeconds = statementTimeout;
    vl::data::setProviderConfig(cfg);
  }
  void useSqlite() {
    vl::data::ProviderConfig cfg;
    cfg.kind = vl::data::ProviderKind::Sqlite;
    // The same folder the TDS servers serve, so a row written through one provider can be read
    // through the other.
    cfg.sqliteRoot = root_;
    vl::data::setProviderConfig(cfg);
  }

  QString text(const QString& host, const QString& catalog, const QString& password = QString::fromLatin1(kPassword)) const {
    return vl::data::composeConnectionText(password, QStringLiteral("vostel"), catalog, host, port_);
  }
  QString mainText() const { return text(QStringLiteral("127.0.0.1"), QStringLiteral("client")); }
  QString memberText() const { return text(QStringLiteral("127.0.0.2"), QStringLiteral("vlnmember")); }

  // A statement's rows, each value canonical; an expectation fails on an error.
  static Rows rows(const QString& connectionText, const QString& sql, const QVariantList& params = {}) {
    Rows out;
    for (const QVariantList& r : vl::test::rowsOf(connectionText, sql, params)) {
      QStringList row;
      for (const QVariant& v : r) row << canonical(v);
      out.push_back(row);
    }
    return out;
  }
  static vl::data::Status run(const QString& connectionText, const QString& sql, const QVariantList& params = {}) {
    // A failed open comes back as a status with the connection's error, so the caller checks one
    // result for both steps.
    vl::data::Connection c;
    if (!c.open(connectionText)) {
      vl::data::Status st;
      st.error = c.lastError();
      return st;
    }
    return c.execute(sql, params);
  }

  // Declared before the servers and so destroyed after them: the folder with their files and logs
  // outlives both.
  QTemporaryDir tmp_{vl::test::tmpTemplate("odbc")};
  QString root_;
  int port_ = 0;
  vl::test::TdsServer main_, member_;
};

}  // namespace odbctest
