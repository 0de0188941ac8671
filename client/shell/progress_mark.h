// The member's progress row and login mark: the counters loaded at each Bible choice, this PC's
// session code in the registry and the member's Ing_Member row on the main database.
#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>

#include "client/shell/dashboard_model.h"
#include "client/typing/typing_rules.h"

namespace vl::client {

// ---- Week and day rules: one set, shared with the typing window, which applies them per verse.
using vl::typing::dateOfText;
using vl::typing::dayStillCounts;
using vl::typing::serverDateText;
using vl::typing::weekStillCounts;

// last_date of a row that was just created.
inline constexpr const char* kNewRowLastDate = "2000-01-01 오전 01:01:01";

// ---- Session code.

inline constexpr const char* kSessionAlphabet =
    "1234567890abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int kSessionCodeLength = 64;
// The registry value (under kClientRegistryKey) that keeps this PC's code.
inline constexpr const char* kSessionCodeValue = "Code";

// 64 characters of the alphabet from the system's random source.
QString newSessionCode();
// A new code into the registry value Code and G_SessionCode (a failed write leaves the registry).
void Create_Code();

// ---- Procedures of the main window on the process-wide state M().

// The progress table of a kind ("hrv_taza" ...); empty for anything but hrv, heb, niv.
QString progressTable(const QString& kind);

// Loads the counters of G_Kind's progress row from MemberDB (creating the row when missing),
// applies the week and day rules with G_ServerTime, and marks the member in Ing_Member with this
// PC's code. Its first failure makes a new code and goes on with the mark; a second one ends it.
void Send_Data();

// OK = 0 in the member's Ing_Member row; failures are skipped.
void End_Taza();

// The dashboard's reads on MemberDB: chapter counts into bookMax (from index 0, in book order; a
// failure stops the reading and leaves the rest) and the b1..b66 values of the member's row of
// G_Kind (nullopt when there is no row or the query fails).
std::optional<QVariantList> Read_HomeRows(BookMaxArray& bookMax);

}  // namespace vl::client
