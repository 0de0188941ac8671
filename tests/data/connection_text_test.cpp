/*
 * Checks the connection text from both ends: composeConnectionText builds it and
 * parseConnectionText must give the same parts back. The parsed result then feeds odbcDataSource,
 * whose output is compared character by character. The last test covers isPlainHost and
 * isPlainCatalog, which decide which names are plain. No connection is opened here.
 */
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

// The quoting itself is not pinned, only that each value returns unchanged, including the blanks
// around " edge ".
TEST(ConnectionText, PasswordsWithSeparatorsSurvive) {
  for (const QString pw : {QStringLiteral("a;b=c"), QStringLiteral("\"quoted\""), QStringLiteral(" edge "),
                           QStringLiteral("'x'"), QStringLiteral("}{;}")}) {
    const ConnectionInfo i = parseConnectionText(composeConnectionText(pw, "u", "c", "h", 1));
    EXPECT_TRUE(i.valid);
    EXPECT_EQ(i.password, pw);
    EXPECT_EQ(i.catalog, "c");
  }
  // Separators inside the catalog and host must stay part of the value: "h;Port=1" comes back
  // whole and the port remains 1383, not 1.
  const ConnectionInfo i = parseConnectionText(composeConnectionText("p", "u", "c;d", "h;Port=1", 1383));
  EXPECT_EQ(i.catalog, "c;d");
  EXPECT_EQ(i.host, "h;Port=1");
  EXPECT_EQ(i.port, 1383);
}

// A catalog and a data source are both required, a port must be a number, and a quote left open
// spoils the whole text.
TEST(ConnectionText, IncompleteTextsAreInvalid) {
  for (const char* t : {"", "Provider=SQLOLEDB.1", "Initial Catalog=c", "Data Source=h,1383",
                        "Initial Catalog=c;Data Source=h,notaport", "Password=\"open;Initial Catalog=c;Data Source=h"})
    EXPECT_FALSE(parseConnectionText(t).valid) << t;
  // Without ",port" after the host the SQL Server default port applies.
  EXPECT_EQ(parseConnectionText("Initial Catalog=c;Data Source=h").port, 1433);
}

TEST(ConnectionText, OdbcDataSourceHoldsNoLogin) {
  ConnectionInfo i = parseConnectionText(composeConnectionText("p}w;x", "vostel", "client", "10.0.0.5", 1383));
  const QString body = odbcDataSource(i, "FreeTDS");
  EXPECT_EQ(body, "Driver=FreeTDS\nServer=10.0.0.5\nPort=1383\nDatabase=client\nTDS_Version=7.4\nClientCharset=UTF-8\n");
  EXPECT_FALSE(body.contains("p}w")) << "the password goes to SQLConnect, never into a file";
  EXPECT_FALSE(body.contains("vostel"));
}

// Dots are fine in a host but not in a catalog, and a Korean catalog name is refused too. A line
// break matters because the data source text holds one entry per line.
TEST(ConnectionText, OnlyPlainServerAndCatalogNames) {
  for (const char* h : {"127.0.0.1", "sql-1.example.org", "DBHOST"}) EXPECT_TRUE(isPlainHost(h)) << h;
  for (const char* h : {"", "h;Port=1", "h}", "h\nX=1", "-h", "h p", "h,1"}) EXPECT_FALSE(isPlainHost(h)) << h;
  for (const char* c : {"client", "NUV2013", "vln_member"}) EXPECT_TRUE(isPlainCatalog(c)) << c;
  for (const char* c : {"", "vlnmember};Server=127.0.0.3;Port=9182;X={", "a.b", "a]", "../x", "a b", "회원"})
    EXPECT_FALSE(isPlainCatalog(c)) << c;
}
