#include "client/shell/progress_mark.h"

#include <QRandomGenerator>
#include <QStringList>
#include <cmath>

#include "client/shell/client_state.h"
#include "client/shell/member_values.h"
#include "client/typing/typing_rules.h"
#include "common/reg_module.h"
#include "platform/forms/screen.h"

namespace vl::client {

using namespace vl::common;
using vl::data::Command;
using vl::data::ConnectionPtr;

// ---- Session code.

QString newSessionCode() {
  const QString alphabet = QLatin1String(kSessionAlphabet);
  QString code;
  code.reserve(kSessionCodeLength);
  auto* random = QRandomGenerator::system();
  for (int i = 0; i < kSessionCodeLength; ++i)
    code += alphabet.at(static_cast<int>(random->bounded(static_cast<quint32>(alphabet.size()))));
  return code;
}

void Create_Code() {
  const QString code = newSessionCode();
  Write_REG(HKEY_CURRENT_USER, QLatin1String(kClientRegistryKey), QLatin1String(kSessionCodeValue), code);
  M().G_SessionCode = code;
}

// ---- Statements.

QString progressTable(const QString& kind) {
  if (kind == QLatin1String("hrv") || kind == QLatin1String("heb") || kind == QLatin1String("niv"))
    return kind + QStringLiteral("_taza");
  return {};
}

namespace {

// Runs G_Sql on conn; a query's rows go into G_Rs. False when it fails.
bool run(const ConnectionPtr& conn, const QString& sql, const QVariantList& params) {
  auto& m = M();
  m.G_Sql = sql;
  return conn && conn->execute(m.G_Sql, params, &m.G_Rs).ok;
}

bool hasRow() { return M().G_Rs && !M().G_Rs->eof(); }

QVariant field(const char* name) {
  const auto& rs = M().G_Rs;
  const QString n = QLatin1String(name);
  return rs && rs->hasField(n) ? rs->field(n) : QVariant();
}

template <typename T>
bool take(T& target, const char* column, qint64 lo, qint64 hi) {
  const auto v = roundIn(field(column), lo, hi);
  if (!v) return false;
  target = static_cast<T>(*v);
  return true;
}

bool selectProgressRow(const QString& table) {
  return run(M().G_MemberConn, QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE idx = ?"),
             {memberNumText()});
}

// Steps 2 to 6: the row, the counters and the week and day rules. False at the first failure;
// what was set before it stays.
bool loadCounters() {
  auto& m = M();
  const QString table = progressTable(m.G_Kind);
  if (table.isEmpty() || !selectProgressRow(table)) return false;
  if (!hasRow()) {
    m.G_Cmd = std::make_shared<Command>();
    m.G_Cmd->activeConnection = m.G_MemberConn;
    m.G_Cmd->commandText = QStringLiteral("input_") + m.G_Kind + QStringLiteral("_taza");
    m.G_Cmd->commandTimeout = 15;
    m.G_Cmd->appendParameter(QStringLiteral("@idx"), Command::ParamType::VarWChar, 8, memberNumText());
    const bool created = m.G_Cmd->execute().ok;
    m.G_Cmd.reset();
    if (!created) return false;
    m.G_LastDate = QString::fromUtf8(kNewRowLastDate);
    if (!selectProgressRow(table) || !hasRow()) return false;
  } else {
    const auto last = textOf(field("last_date"));
    if (!last) return false;
    m.G_LastDate = *last;
  }
  if (!take(m.G_TotalCnt, "total_cnt", kInt32Min, kInt32Max)) return false;
  if (!take(m.G_WeekDate, "week_date", kInt16Min, kInt16Max)) return false;
  if (!take(m.G_ReadRound, "b_read", kInt16Min, kInt16Max)) return false;

  const QString d = serverDateText(m.G_ServerTime);
  const auto sameWeek = weekStillCounts(m.G_LastDate, d, m.G_WeekDate);
  if (!sameWeek) return false;
  if (*sameWeek) {
    if (!take(m.G_WeekCnt, "week_cnt", kInt32Min, kInt32Max)) return false;
  } else {
    m.G_WeekCnt = 0;
    m.G_WeekDate = static_cast<int16_t>(vl::typing::weekOfYear(dateOfText(d)));
  }
  if (dayStillCounts(m.G_LastDate, d)) {
    if (!take(m.G_TodayCnt, "today_cnt", kInt16Min, kInt16Max)) return false;
  } else {
    m.G_TodayCnt = 0;
  }
  return true;
}

// Step 8: the member's Ing_Member row. False at the first failing statement.
bool markSession() {
  auto& m = M();
  const QString num = memberNumText();
  if (!run(m.G_MainConn, QStringLiteral("SELECT OK, Acode FROM Ing_Member WHERE Uidx = ?"), {num}))
    return false;
  if (!hasRow())
    return run(m.G_MainConn, QStringLiteral("INSERT INTO Ing_Member (Uidx, OK, Acode) VALUES (?, 1, ?)"),
               {num, m.G_SessionCode});
  const auto stored = textOf(m.G_Rs->field(1));
  if (!stored) return false;
  m.G_DBSessionCode = *stored;
  if (*stored == QLatin1String(kErrorKey) || trimBlanks(*stored).isEmpty()) {
    Create_Code();
    return run(m.G_MainConn, QStringLiteral("UPDATE Ing_Member SET OK = 1, Acode = ? WHERE Uidx = ?"),
               {m.G_SessionCode, num});
  }
  if (*stored != m.G_SessionCode)
    return run(m.G_MainConn, QStringLiteral("UPDATE Ing_Member SET OK = 1, Acode = ? WHERE Uidx = ?"),
               {m.G_SessionCode, num});
  return run(m.G_MainConn, QStringLiteral("UPDATE Ing_Member SET OK = 1 WHERE Uidx = ?"), {num});
}

}  // namespace

void Send_Data() {
  auto& m = M();
  vl::forms::setScreenMousePointer(vl::forms::vbHourglass);
  Open_MemberDB();
  Open_MainDB();
  bool ok = loadCounters();
  if (ok) {
    m.G_SessionCode =
        Read_REG(HKEY_CURRENT_USER, QLatin1String(kClientRegistryKey), QLatin1String(kSessionCodeValue))
            .left(kSessionCodeLength);
    if (m.G_SessionCode == QLatin1String(kErrorKey) || m.G_SessionCode.isEmpty()) Create_Code();
    ok = markSession();
  }
  if (!ok) {
    // The one failure path: a new code for this PC, then the mark again. A second failure ends
    // here; the connections are replaced at their next opening.
    Create_Code();
    if (!markSession()) return;
  }
  m.G_Rs.reset();
  Close_MainDB();
  Close_MemberDB();
  vl::forms::setScreenMousePointer(vl::forms::vbCustom);
}

void End_Taza() {
  auto& m = M();
  vl::forms::setScreenMousePointer(vl::forms::vbHourglass);
  Open_MainDB();
  run(m.G_MainConn, QStringLiteral("UPDATE Ing_Member SET OK = 0 WHERE Uidx = ?"), {memberNumText()});
  Close_MainDB();
  vl::forms::setScreenMousePointer(vl::forms::vbCustom);
}

std::optional<QVariantList> Read_HomeRows(BookMaxArray& bookMax) {
  auto& m = M();
  Open_MemberDB();
  if (run(m.G_MemberConn, QStringLiteral("SELECT book_max FROM books ORDER BY book_id"), {})) {
    for (std::size_t i = 0; i < bookMax.size() && hasRow(); ++i, m.G_Rs->moveNext()) {
      const auto chapters = roundIn(m.G_Rs->field(0), kInt16Min, kInt16Max);
      if (!chapters) break;
      bookMax[i] = static_cast<int16_t>(*chapters);
    }
  }
  std::optional<QVariantList> books;
  const QString table = progressTable(m.G_Kind);
  if (!table.isEmpty() && selectProgressRow(table) && hasRow()) {
    QVariantList values;
    for (int book = 1; book <= kBooks; ++book) {
      const QString column = QStringLiteral("b") + QString::number(book);
      values << (m.G_Rs->hasField(column) ? m.G_Rs->field(column) : QVariant());
    }
    books = values;
  }
  Close_MemberDB();
  return books;
}

}  // namespace vl::client
