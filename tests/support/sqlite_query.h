// One statement on a stand-in server's SQLite file, for tests that set up or read a server's rows.
#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace vl::test {

// The first column of every row; a marker text when the file or the statement fails, so a
// statement that must succeed can be checked with isEmpty().
inline QStringList sql(const QString& file, const QString& statement) {
  const QString name = QStringLiteral("vl-test-sql");
  QStringList out;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
    db.setDatabaseName(file);
    if (!db.open()) {
      out << "<no database>";
    } else {
      QSqlQuery q(db);
      if (!q.exec(statement)) out << "<failed: " + statement + ">";
      while (q.isActive() && q.next()) out << q.value(0).toString();
    }
  }
  QSqlDatabase::removeDatabase(name);
  return out;
}

}  // namespace vl::test
