#include "client/shell/member_values.h"

#include <QLocale>
#include <cmath>

namespace vl::client {

QString trimBlanks(const QString& s) {
  int b = 0, e = s.size();
  while (b < e && s[b] == QLatin1Char(' ')) ++b;
  while (e > b && s[e - 1] == QLatin1Char(' ')) --e;
  return s.mid(b, e - b);
}

std::optional<double> numberOf(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return std::nullopt;
  bool ok = false;
  double d = 0;
  const int t = v.typeId();
  if (t == QMetaType::QString || t == QMetaType::QByteArray) {
    const QString s = trimBlanks(v.toString());
    if (s.isEmpty()) return std::nullopt;
    d = QLocale::c().toDouble(s, &ok);
  } else {
    d = v.toDouble(&ok);
  }
  if (!ok || !std::isfinite(d)) return std::nullopt;
  return d;
}

namespace {
std::optional<qint64> fit(double d, qint64 lo, qint64 hi) {
  if (d < static_cast<double>(lo) || d > static_cast<double>(hi)) return std::nullopt;
  return static_cast<qint64>(d);
}
}  // namespace

std::optional<qint64> floorIn(const QVariant& v, qint64 lo, qint64 hi) {
  const auto d = numberOf(v);
  if (!d) return std::nullopt;
  return fit(std::floor(*d), lo, hi);
}

std::optional<qint64> roundIn(const QVariant& v, qint64 lo, qint64 hi) {
  const auto d = numberOf(v);
  if (!d) return std::nullopt;
  return fit(std::nearbyint(*d), lo, hi);
}

std::optional<QString> textOf(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return std::nullopt;
  return v.toString();
}

}  // namespace vl::client
