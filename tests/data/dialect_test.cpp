/*
 * Checks the two ways SQL Server behaviour is carried over to SQLite. tsqlToSqlite rewrites the
 * statement text, using the names that linkedCatalogAlias gives for linked catalogs. LIKE is
 * matched by own code, once on text (tsqlLike) and once on UTF-8 bytes (tsqlLikeUtf8), and both
 * must give the same answer.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/data/sql_dialect.h"

using vl::data::tsqlToSqlite;

// The comparison is exact, so spacing and keyword case count. TOP n moves to the end as LIMIT n,
// with or without brackets, a final semicolon is dropped, and "dbo." disappears. A four-part name
// such as NUV.nuv.dbo.Reading_Member shrinks to alias and table. The last cases guard against
// rewriting too much: xdbo.T is no dbo prefix, and a lone N is a column, not the mark of a Unicode
// literal.
TEST(Dialect, RewritesTheFormsThatDiffer) {
  struct Case { const char* tsql; const char* sqlite; };
  const Case cases[] = {
      {"SELECT TOP 5 * FROM Gongi ORDER BY num DESC", "SELECT * FROM Gongi ORDER BY num DESC LIMIT 5"},
      {"select top 1 version_text from dbo.Update_Info order by num desc;",
       "select version_text from Update_Info order by num desc LIMIT 1"},
      {"SELECT DISTINCT TOP (3) WORD FROM bibledic", "SELECT DISTINCT WORD FROM bibledic LIMIT 3"},
      {"SELECT * FROM NUV.UserVLN.dbo.Member WHERE id = ?", "SELECT * FROM NUV_UserVLN.Member WHERE id = ?"},
      {"SELECT * FROM nuv.uservln.DBO.Member", "SELECT * FROM NUV_UserVLN.Member"},
      {"UPDATE NUV.nuv2013.dbo.Chookie_info SET hskin = ? WHERE num = ?",
       "UPDATE NUV_NUV2013.Chookie_info SET hskin = ? WHERE num = ?"},
      {"SELECT * FROM NUV.NUV2013.dbo.Login_Log", "SELECT * FROM NUV_NUV2013.Login_Log"},
      {"SELECT * FROM NUV.nuv.dbo.Reading_Member WHERE id = ?", "SELECT * FROM NUV_nuv.Reading_Member WHERE id = ?"},
      {"INSERT INTO dbo.T_info (M_idx, B_read, Kind, S_Time, E_Time) VALUES (?, 0, 'hrv', ?, '')",
       "INSERT INTO T_info (M_idx, B_read, Kind, S_Time, E_Time) VALUES (?, 0, 'hrv', ?, '')"},
      // Literals are left alone; a Unicode literal becomes a plain one.
      {"SELECT 'dbo.x', 'TOP 5', 'NUV.a.dbo.b' FROM T", "SELECT 'dbo.x', 'TOP 5', 'NUV.a.dbo.b' FROM T"},
      {"SELECT * FROM T WHERE a = N'한글' AND b = 'it''s dbo.x'", "SELECT * FROM T WHERE a = '한글' AND b = 'it''s dbo.x'"},
      {"SELECT * FROM T ORDER BY N", "SELECT * FROM T ORDER BY N"},
      {"SELECT * FROM hrv_taza WHERE idx = ?", "SELECT * FROM hrv_taza WHERE idx = ?"},
      {"SELECT * FROM xdbo.T", "SELECT * FROM xdbo.T"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(tsqlToSqlite(QString::fromUtf8(c.tsql)), QString::fromUtf8(c.sqlite)) << c.tsql;
}

// The alias has one fixed spelling whatever the case of the input, so "nuv2013" and "NUV2013" lead
// to the same name as in the rewritten statements.
TEST(Dialect, LinkedCatalogAliases) {
  EXPECT_EQ(vl::data::linkedCatalogAlias("NUV", "nuv2013"), "NUV_NUV2013");
  EXPECT_EQ(vl::data::linkedCatalogAlias("nuv", "USERVLN"), "NUV_UserVLN");
  EXPECT_EQ(vl::data::linkedCatalogAlias("NUV", "nuv"), "NUV_nuv");
}

// The pattern must cover the whole value, so "abc" does not match "abcd", and letter case is
// ignored, in sets too. A set makes a wildcard literal: in "%100[%]%" the value "100%" has its
// percent sign where the set needs one, while "1000" has a 0 there and fails.
TEST(Dialect, LikeFollowsSqlServer) {
  struct Case { const char* pattern; const char* value; bool match; };
  const Case cases[] = {
      {"%사%", "사무엘", true},   {"%사%", "바사", true},      {"%사%", "다윗", false},
      {"%", "", true},            {"%%", "무엇이든", true},    {"_", "", false},
      {"_", "가", true},          {"a_c", "abc", true},        {"a_c", "ac", false},
      {"[가나]%", "나라", true},  {"[가나]%", "다라", false},  {"[^가]%", "나라", true},
      {"[a-c]x", "Bx", true},     {"[a-c]x", "dx", false},     {"%[[]%", "[가]나", true},
      {"%[%", "[가]", true},  // an unclosed set is an ordinary "["
      {"O'N%", "o'neil", true},   {"ABC", "abc", true},        {"abc", "abcd", false},
      {"%100[%]%", "100%", true}, {"%100[%]%", "1000", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vl::data::tsqlLike(QString::fromUtf8(c.pattern), QString::fromUtf8(c.value)), c.match)
        << c.pattern << " ~ " << c.value;
    // The byte path the stand-in runs per row must agree with the text path.
    EXPECT_EQ(vl::data::tsqlLikeUtf8(c.pattern, int(strlen(c.pattern)), c.value, int(strlen(c.value))), c.match)
        << "bytes: " << c.pattern << " ~ " << c.value;
  }
}

// "가" is three bytes but one character. So "_" takes all three, "__" finds no second character,
// and "_%_" needs at least two characters and fails as well.
TEST(Dialect, LikeOnBytesTakesOneCharacterPerUnderscore) {
  struct Case { const char* pattern; const char* value; bool match; };
  const Case cases[] = {
      {"01001%", "01001001", true}, {"01001%", "01002001", false}, {"_", "가", true},
      {"__", "가", false},          {"a_c", "a가c", true},         {"%b", "가나b", true},
      {"A%", "abc", true},          {"%", "", true},               {"_%_", "가", false},
  };
  // strlen gives the lengths in bytes, not in characters, which is what the byte matcher is
  // handed.
  for (const Case& c : cases)
    EXPECT_EQ(vl::data::tsqlLikeUtf8(c.pattern, int(strlen(c.pattern)), c.value, int(strlen(c.value))), c.match)
        << c.pattern << " ~ " << c.value;
}
