// ANSI code page (949) conversion and the system's date texts under the Korean default, from one place.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace vl::text {

// Code page 949 through ICU's "windows-949" (IBM's "CP949" breaks on 똠, 햏, 뷁).
// A character outside the code page is an error (ok = false), never a silent "?".
QByteArray toAnsi(const QString& s, bool* ok = nullptr);
QString fromAnsi(const QByteArray& bytes, bool* ok = nullptr);

// Short date "yyyy-MM-dd".
QString shortDate(const QDate& d);
// General date-time "yyyy-MM-dd 오전|오후 h:mm:ss" (12-hour clock, hour without leading zero).
QString generalDateTime(const QDateTime& t);
// Parses the general form back (also accepts "yyyy-MM-dd HH:mm:ss"); invalid on failure.
QDateTime parseGeneralDateTime(const QString& s);

// The client's clock: the system clock, or what the settings / tests set.
QDateTime clientNow();
void setClientClockFixed(const QDateTime& t);  // invalid QDateTime clears
void setClientClockOffset(qint64 seconds);

}  // namespace vl::text
