#include <gtest/gtest.h>

#include "platform/data/ado.h"

using namespace vl::data;

TEST(ConnectionText, ComposedAsTheWindowsFormAndParsedBack) {
  const QString t = composeConnectionText("pw", "vostel", "vlnmember", "127.0.0.2", 1383);
  EXPECT_EQ(t, "Provider=SQLOLEDB.1;Password=pw;UID=vostel;Initial Catalog=vlnmember;Data Source=127.0.0.2,1383");
  const ConnectionInfo i = parseConnectionText(t);
  EXPECT_TRUE(i.valid);
  EXPECT_EQ(i.provider, "SQLOLEDB.1");
  EXPECT_EQ(i.password, "pw");
  EXPECT_EQ(i.user, "vostel");
  EXPECT_EQ(i.catalog, "vlnmember");
  EXPECT_EQ(i.host, "127.0.0.2");
  EXPECT_EQ(i.port, 1383);
}

TEST(ConnectionText, PasswordsWithSeparatorsSurvive) {
  for (const QString pw : {QStringLiteral("a;b=c"), QStringLiteral("\"quoted\""), QStringLiteral(" edge "),
                           QStringLiteral("'x'"), QStringLiteral("}{;}")}) {
    const ConnectionInfo i = parseConnectionText(composeConnectionText(pw, "u", "c", "h", 1));
    EXPECT_TRUE(i.valid);
    EXPECT_EQ(i.password, pw);
    EXPECT_EQ(i.catalog, "c");
  }
  const ConnectionInfo i = parseConnectionText(composeConnectionText("p", "u", "c;d", "h;Port=1", 1383));
  EXPECT_EQ(i.catalog, "c;d");
  EXPECT_EQ(i.host, "h;Port=1");
  EXPECT_EQ(i.port, 1383);
}

TEST(ConnectionText, IncompleteTextsAreInvalid) {
  for (const char* t : {"", "Provider=SQLOLEDB.1", "Initial Catalog=c", "Data Source=h,1383",
                        "Initial Catalog=c;Data Source=h,notaport", "Password=\"open;Initial Catalog=c;Data Source=h"})
    EXPECT_FALSE(parseConnectionText(t).valid) << t;
  EXPECT_EQ(parseConnectionText("Initial Catalog=c;Data Source=h").port, 1433);
}

TEST(ConnectionText, OdbcTextForFreeTds) {
  ConnectionInfo i = parseConnectionText(composeConnectionText("p}w;x", "vostel", "client", "10.0.0.5", 1383));
  EXPECT_EQ(odbcConnectionString(i, "FreeTDS"),
            "DRIVER={FreeTDS};Server=10.0.0.5;Port=1383;Database={client};UID={vostel};PWD={p}}w;x};"
            "ClientCharset=UTF-8;TDS_Version=7.4");
  EXPECT_TRUE(odbcConnectionString(i, "/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so")
                  .startsWith("DRIVER=/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so;"));
}
