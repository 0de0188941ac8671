// How the member procedures read values from the servers: a Null, a missing column or a text that
// is no number gives nullopt, and the caller keeps its value or takes its failure path.
#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

namespace vl::client {

// The text without the blanks (spaces) at both ends; other white space stays.
QString trimBlanks(const QString& s);

// The number a value stands for: numbers as they are, texts without blanks around them.
std::optional<double> numberOf(const QVariant& v);

// Rounded down (Int), when it fits in [lo, hi].
std::optional<qint64> floorIn(const QVariant& v, qint64 lo, qint64 hi);
// To the nearest whole number, halves to the even one (an assignment to an integer), when it fits.
std::optional<qint64> roundIn(const QVariant& v, qint64 lo, qint64 hi);

// The text of a value; nullopt for Null or a missing column.
std::optional<QString> textOf(const QVariant& v);

inline constexpr qint64 kInt16Min = -32768, kInt16Max = 32767;
inline constexpr qint64 kInt32Min = -2147483648LL, kInt32Max = 2147483647LL;

}  // namespace vl::client
