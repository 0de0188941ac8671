// Helpers of the server tests: a plain QSqlDatabase on one stand-in file.
#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QUuid>
#include <QVariant>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

// One connection to a database file, opened read-write without creating it.
class PlainDb {
 public:
  // A fresh UUID names the connection, so several PlainDb objects, even on one file, don't replace
  // each other in Qt's connection registry.
  explicit PlainDb(const QString& path) : name_(QUuid::createUuid().toString()) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
    // The URI form carries mode=rw, which makes open() fail on a missing file; SQLite's default
    // would create an empty one.
    db.setDatabaseName(QStringLiteral("file:%1?mode=rw").arg(path));
    ok_ = db.open();
  }
  ~PlainDb() {
    { QSqlDatabase::database(name_, false).close(); }
    // No handle may be alive here, or Qt warns that the connection is still in use; the inner
    // braces above end the temporary one first.
    QSqlDatabase::removeDatabase(name_);
  }
  bool ok() const { return ok_; }
  QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }

  // All rows of a query, each a list of values.
  std::vector<QVariantList> rows(const QString& sql, const QVariantList& params = {}) const {
    QSqlQuery q(db());
    std::vector<QVariantList> out;
    // A bad statement is recorded as a test failure, so an empty result can't pass for "no rows".
    if (!q.prepare(sql)) {
      ADD_FAILURE() << "prepare failed: " << sql.toStdString();
      return out;
    }
    for (const QVariant& p : params) q.addBindValue(p);
    if (!q.exec()) {
      ADD_FAILURE() << "query failed: " << sql.toStdString();
      return out;
    }
    while (q.next()) {
      QVariantList r;
      for (int i = 0; i < q.record().count(); ++i) r << q.value(i);
      out.push_back(r);
    }
    return out;
  }
  // No row gives a null QVariant, whose toInt() is 0 and toString() is empty.
  QVariant value(const QString& sql, const QVariantList& params = {}) const {
    auto r = rows(sql, params);
    return r.empty() ? QVariant() : r.front().value(0);
  }
  // Failure shows only in the result, so callers must check it.
  bool exec(const QString& sql, const QVariantList& params = {}) const {
    QSqlQuery q(db());
    if (!q.prepare(sql)) return false;
    for (const QVariant& p : params) q.addBindValue(p);
    return q.exec();
  }
  QStringList columns(const QString& table) const {
    QStringList out;
    // table_info returns columns in declared order with the name at position 1; an unknown table
    // gives an empty list.
    for (const auto& r : rows(QStringLiteral("PRAGMA table_info(%1)").arg(table))) out << r.value(1).toString();
    return out;
  }

 private:
  QString name_;
  bool ok_ = false;
};

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
