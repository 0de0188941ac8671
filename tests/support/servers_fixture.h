// Test helpers around the stand-in servers: a temporary folder's place and plain statements.
#pragma once

#include <QDir>
#include <QVariant>
#include <gtest/gtest.h>
#include <vector>

#include "tests/support/stand_in.h"

namespace vl::test {

// A QTemporaryDir template under $VL_TEST_TMP (or the system's temporary folder).
inline QString tmpTemplate(const char* prefix) {
  const QString base = qEnvironmentVariable("VL_TEST_TMP", QDir::tempPath());
  QDir().mkpath(base);
  return QDir(base).filePath(QString::fromLatin1(prefix) + QStringLiteral("-XXXXXX"));
}

// The rows of a statement on the server of a connection text; a failed expectation on an error.
inline std::vector<QVariantList> rowsOf(const QString& connectionText, const QString& sql,
                                        const QVariantList& params = {}) {
  vl::data::Connection c;
  EXPECT_TRUE(c.open(connectionText)) << c.lastError().toStdString();
  vl::data::RecordsetPtr rs;
  const auto st = c.execute(sql, params, &rs);
  EXPECT_TRUE(st.ok) << sql.toStdString() << ": " << st.error.toStdString();
  std::vector<QVariantList> rows;
  for (; rs && !rs->eof(); rs->moveNext()) {
    QVariantList r;
    for (int i = 0; i < rs->fieldCount(); ++i) r << rs->field(i);
    rows.push_back(r);
  }
  return rows;
}

}  // namespace vl::test
