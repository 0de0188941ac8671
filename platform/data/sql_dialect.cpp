/*
 * Rewrites SQL Server statements into SQLite's dialect and evaluates SQL Server's LIKE in process.
 * tsqlToSqlite edits names and the N prefix only outside quoted literals, then turns a leading TOP
 * into LIMIT on the rejoined text. Matching has two routes: tsqlLikeUtf8 takes plain ASCII
 * patterns straight over the bytes and hands the others to tsqlLike, which works on QString and
 * knows bracketed sets. No state is kept between calls except constant tables and expressions
 * built once.
 */
#include "platform/data/sql_dialect.h"

#include <QRegularExpression>
#include <QStringList>

namespace vl::data {
namespace {

// Applies fn(part, beforeLiteral) to the parts of the statement outside single-quoted literals.
template <typename Fn>
QString outsideLiterals(const QString& sql, Fn fn) {
  QString out, chunk;
  bool inLiteral = false;
  for (int i = 0; i < sql.size(); ++i) {
    const QChar c = sql[i];
    if (c == QLatin1Char('\'')) {
      if (!inLiteral) {
        // The part before a quote is flushed first, so fn sees it whole and knows that a literal
        // follows; it may be empty.
        out += fn(chunk, true);
        chunk.clear();
        inLiteral = true;
        out += c;
      } else if (i + 1 < sql.size() && sql[i + 1] == QLatin1Char('\'')) {
        // A doubled quote is an escaped one and does not end the literal: 'it''s' stays a single
        // literal.
        out += QStringLiteral("''");
        ++i;
      } else {
        inLiteral = false;
        out += c;
      }
      continue;
    }
    (inLiteral ? out : chunk) += c;
  }
  return out + fn(chunk, false);
}

}  // namespace

// A catalog not in the list keeps the caller's spelling, while the server is always upper-cased:
// srv with nuv2013 gives SRV_NUV2013.
QString linkedCatalogAlias(const QString& server, const QString& catalog) {
  // The linked server's catalogs under their canonical spelling (nuv2013 and NUV2013 are one catalog).
  static const QStringList known = {QStringLiteral("UserVLN"), QStringLiteral("nuv"), QStringLiteral("NUV2013")};
  QString cat = catalog;
  for (const QString& k : known)
    if (k.compare(catalog, Qt::CaseInsensitive) == 0) cat = k;
  return server.toUpper() + QLatin1Char('_') + cat;
}

QString tsqlToSqlite(const QString& tsql) {
  static const QRegularExpression fourPart(QStringLiteral("\\b(\\w+)\\.(\\w+)\\.dbo\\.(\\w+)"),
                                           QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression dbo(QStringLiteral("\\bdbo\\.(?=\\w)"), QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression top(QStringLiteral("^(\\s*SELECT\\s+(?:DISTINCT\\s+)?)TOP\\s*\\(?\\s*(\\d+)\\s*\\)?\\s+"),
                                      QRegularExpression::CaseInsensitiveOption);
  // The word boundary keeps the last letter of a word such as WHEN from being taken for the
  // prefix.
  static const QRegularExpression nLiteral(QStringLiteral("\\bN$"), QRegularExpression::CaseInsensitiveOption);

  QString sql = outsideLiterals(tsql, [](const QString& part, bool beforeLiteral) {
    QString out;
    int last = 0;
    auto it = fourPart.globalMatch(part);
    while (it.hasNext()) {
      const auto m = it.next();
      out += part.mid(last, m.capturedStart() - last);
      out += linkedCatalogAlias(m.captured(1), m.captured(2)) + QLatin1Char('.') + m.captured(3);
      last = m.capturedEnd();
    }
    out += part.mid(last);
    // Must come after the four-part names, whose pattern needs the dbo: srv.nuv.dbo.T has already
    // become SRV_nuv.T here.
    out.replace(dbo, QString());
    // N'...' (a Unicode literal on SQL Server) is a plain literal here.
    if (beforeLiteral && nLiteral.match(out).hasMatch())
      out.chop(1);
    return out;
  });

  // Anchored at the start, so only the outermost SELECT is rewritten. "SELECT TOP (5) a FROM t;"
  // becomes "SELECT a FROM t LIMIT 5"; the closing semicolon has to go, or LIMIT would land behind
  // it.
  const auto m = top.match(sql);
  if (m.hasMatch()) {
    QString rest = sql.mid(m.capturedEnd());
    while (!rest.isEmpty() && (rest.back().isSpace() || rest.back() == QLatin1Char(';'))) rest.chop(1);
    sql = m.captured(1) + rest + QStringLiteral(" LIMIT ") + m.captured(2);
  }
  return sql;
}

}  // namespace vl::data

namespace vl::data {
namespace {
// Matches one bracketed set starting at p[i] == '['; sets *next past it. False (and *valid false)
// when the set never closes, in which case '[' is an ordinary character, as on SQL Server.
bool setMatches(const QString& p, int i, QChar c, int* next, bool* valid) {
  // c must arrive case-folded, since only the set's own characters are folded here.
  int j = i + 1;
  bool negate = false;
  if (j < p.size() && p[j] == QLatin1Char('^')) { negate = true; ++j; }
  const int start = j;
  bool hit = false;
  // A ']' directly after '[' or '[^' is a member of the set, not its end.
  while (j < p.size() && (p[j] != QLatin1Char(']') || j == start)) {
    // A '-' just before the closing ']' is no range: [a-] holds 'a' and '-'.
    if (j + 2 < p.size() && p[j + 1] == QLatin1Char('-') && p[j + 2] != QLatin1Char(']')) {
      if (c >= p[j].toCaseFolded() && c <= p[j + 2].toCaseFolded()) hit = true;
      j += 3;
    } else {
      if (c == p[j].toCaseFolded()) hit = true;
      ++j;
    }
  }
  if (j >= p.size()) { *valid = false; return false; }
  *valid = true;
  *next = j + 1;
  return hit != negate;
}

// v must already be folded. Each '%' recurses over the possible starts of the remaining pattern,
// so patterns with many '%' cost the most.
bool likeFrom(const QString& p, int pi, const QString& v, int vi) {
  while (pi < p.size()) {
    const QChar pc = p[pi];
    if (pc == QLatin1Char('%')) {
      while (pi < p.size() && p[pi] == QLatin1Char('%')) ++pi;
      if (pi == p.size()) return true;
      // For a%b against axb, k = 1 fails on 'x' and k = 2 matches 'b'.
      for (int k = vi; k <= v.size(); ++k)
        if (likeFrom(p, pi, v, k)) return true;
      return false;
    }
    if (vi >= v.size()) return false;
    if (pc == QLatin1Char('_')) { ++pi; ++vi; continue; }
    if (pc == QLatin1Char('[')) {
      int next = 0;
      bool valid = false;
      const bool hit = setMatches(p, pi, v[vi], &next, &valid);
      if (valid) {
        if (!hit) return false;
        pi = next;
        ++vi;
        continue;
      }
    }
    // An unclosed '[' falls through to here and is compared as itself.
    if (pc.toCaseFolded() != v[vi]) return false;
    ++pi;
    ++vi;
  }
  return vi == v.size();
}
}  // namespace

bool tsqlLike(const QString& pattern, const QString& value) {
  // Fold the value once; pattern characters are folded where they are compared.
  return likeFrom(pattern, 0, value.toCaseFolded(), 0);
}
}  // namespace vl::data

namespace vl::data {
namespace {
char asciiFold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Skips one UTF-8 encoded character.
int nextChar(const char* s, int i, int n) {
  // Bytes of the form 10xxxxxx continue a character, so '_' consumes a three-byte Korean syllable
  // in one step.
  ++i;
  while (i < n && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  return i;
}

// Byte-wise twin of likeFrom without sets; it folds as it compares and so needs no copy of the
// value.
bool asciiLike(const char* p, int pi, int pn, const char* v, int vi, int vn) {
  while (pi < pn) {
    const char pc = p[pi];
    if (pc == '%') {
      while (pi < pn && p[pi] == '%') ++pi;
      if (pi == pn) return true;
      for (int k = vi; k <= vn; k = (k < vn ? nextChar(v, k, vn) : k + 1))
        if (asciiLike(p, pi, pn, v, k, vn)) return true;
      return false;
    }
    if (vi >= vn) return false;
    if (pc == '_') {
      ++pi;
      vi = nextChar(v, vi, vn);
      continue;
    }
    if (asciiFold(pc) != asciiFold(v[vi])) return false;
    ++pi;
    ++vi;
  }
  return vi == vn;
}
}  // namespace

bool tsqlLikeUtf8(const char* pattern, int patternBytes, const char* value, int valueBytes) {
  bool plain = true;
  // One '[' or non-ASCII byte in the pattern rules out the byte route, which has no sets and folds
  // only A to Z. The value may hold any UTF-8.
  for (int i = 0; i < patternBytes && plain; ++i)
    plain = static_cast<unsigned char>(pattern[i]) < 0x80 && pattern[i] != '[';
  if (plain) return asciiLike(pattern, 0, patternBytes, value, 0, valueBytes);
  return tsqlLike(QString::fromUtf8(pattern, patternBytes), QString::fromUtf8(value, valueBytes));
}
}  // namespace vl::data
