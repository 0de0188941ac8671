// The one place where the T-SQL text of the programs and the SQLite stand-in differ.
#pragma once
#include <QString>

namespace vl::data {
// Rewrites a T-SQL statement for the SQLite stand-in:
//   "SELECT TOP n ..."            -> "SELECT ... LIMIT n"
//   "NUV.<catalog>.dbo.<table>"   -> "<alias of the attached linked catalog>.<table>"
//   "dbo.<table>"                 -> "<table>"
QString tsqlToSqlite(const QString& tsql);
// Alias under which a linked-server catalog is attached ("NUV", "nuv2013" -> "NUV_NUV2013").
QString linkedCatalogAlias(const QString& server, const QString& catalog);
}  // namespace vl::data

namespace vl::data {
// SQL Server's LIKE under a case-insensitive collation: "%" any run, "_" any one character,
// "[abc]" / "[a-c]" / "[^abc]" any one character of (or not of) the set. The stand-in uses it as LIKE.
bool tsqlLike(const QString& pattern, const QString& value);
}  // namespace vl::data

namespace vl::data {
// The same on UTF-8 bytes; a pattern of ASCII without "[" (prefix keys, plain words) is matched on
// the bytes directly, since the stand-in runs it once for every row it scans.
bool tsqlLikeUtf8(const char* pattern, int patternBytes, const char* value, int valueBytes);
}  // namespace vl::data
