/*
 * Converts text to and from the code page with a fresh converter for each call, and writes and
 * reads dates with fixed patterns. Failure shows in the result: ok is false for a conversion, and
 * the QDateTime is invalid for a parse. The clock override is one process-wide value that the
 * setters write and clientNow() reads.
 */
#include "platform/text/text.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace vl::text {
namespace {
// ICU's name; Qt's own "CP949" table is IBM's and lacks the extended syllables.
constexpr const char* kCodePage = "windows-949";

struct ClientClock {
  QDateTime fixed;
  qint64 offset = 0;
};
ClientClock& clock() {
  static ClientClock c;
  return c;
}
}  // namespace

QByteArray toAnsi(const QString& s, bool* ok) {
  QStringEncoder enc(kCodePage, QStringConverter::Flag::Stateless);
  QByteArray out;
  // Without this converter in Qt the result is empty and ok is false.
  bool good = enc.isValid();
  if (good) {
    out = enc.encode(s);
    // The encoded bytes are returned even after an error, so a caller that must not lose
    // characters has to look at ok.
    good = !enc.hasError();
  }
  if (ok) *ok = good;
  return out;
}

QString fromAnsi(const QByteArray& bytes, bool* ok) {
  QStringDecoder dec(kCodePage, QStringConverter::Flag::Stateless);
  QString out;
  bool good = dec.isValid();
  if (good) {
    out = dec.decode(bytes);
    good = !dec.hasError();
  }
  if (ok) *ok = good;
  return out;
}

QString shortDate(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

QString generalDateTime(const QDateTime& t) {
  const QTime tm = t.time();
  const int h = tm.hour();
  // Korean default: 0:xx is 오전 12:xx, 12:xx is 오후 12:xx.
  const int h12 = (h % 12 == 0) ? 12 : h % 12;
  // 13:05:09 ends as "오후 1:05:09".
  return QStringLiteral("%1 %2 %3:%4:%5")
      .arg(shortDate(t.date()), h < 12 ? QStringLiteral("오전") : QStringLiteral("오후"))
      .arg(h12)
      .arg(tm.minute(), 2, 10, QLatin1Char('0'))
      .arg(tm.second(), 2, 10, QLatin1Char('0'));
}

QDateTime parseGeneralDateTime(const QString& s) {
  const QString t = s.trimmed();
  QDateTime plain = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (plain.isValid()) return plain;
  const QStringList parts = t.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (parts.size() != 3) return {};
  const QDate d = QDate::fromString(parts[0], QStringLiteral("yyyy-MM-dd"));
  const bool am = parts[1] == QStringLiteral("오전");
  if (!d.isValid() || (!am && parts[1] != QStringLiteral("오후"))) return {};
  const QTime tm = QTime::fromString(parts[2], QStringLiteral("h:mm:ss"));
  if (!tm.isValid() || tm.hour() < 1 || tm.hour() > 12) return {};
  // 12 % 12 is 0, so 오전 12 gives 0, 오후 12 gives 12 and 오후 1 gives 13.
  const int h = (tm.hour() % 12) + (am ? 0 : 12);
  return QDateTime(d, QTime(h, tm.minute(), tm.second()));
}

QDateTime clientNow() {
  const ClientClock& c = clock();
  // A fixed time stands still and wins over any offset.
  if (c.fixed.isValid()) return c.fixed;
  return QDateTime::currentDateTime().addSecs(c.offset);
}

void setClientClockFixed(const QDateTime& t) { clock().fixed = t; }
void setClientClockOffset(qint64 seconds) { clock().offset = seconds; }

}  // namespace vl::text
