#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// The internet date forms (the date parsing category), in English and GMT whatever the process
// locale:
//   RFC 1123  "EEE, dd MMM yyyy HH:mm:ss zzz"      Sun, 06 Nov 1994 08:49:37 GMT
//   RFC 850   "EEEE, dd-MMM-yy HH:mm:ss zzz"       Sunday, 06-Nov-94 08:49:37 GMT
//   asctime   "EEE MMM d HH:mm:ss yyyy"            Sun Nov  6 08:49:37 1994
//   RFC 822   "EEE, dd MMM yyyy HH:mm:ss ZZZ"      Sun, 06 Nov 1994 08:49:37 +0000
//   ISO 8601  "yyyy-MM-dd'T'HH:mm:ss.SSS'Z'"      1994-11-06T08:49:37.000Z
// Parsing takes the whole string (no trailing text), day and month names in any case, runs of
// spaces for one, the named zones GMT, UTC, UT, Z and the North American ones, and numeric
// offsets (+hhmm, +hh:mm); a two-digit year lies in the 100 years that begin 80 years
// before the current instant's year. Dates and times out of their ranges do not parse. Results are in UTC.

QString formatHTTP(const QDateTime& date);
QString formatRFC822(const QDateTime& date);

// The first of RFC 1123, RFC 850 and asctime that parses.
std::optional<QDateTime> parseHTTP(const QString& string);
std::optional<QDateTime> parseRFC822(const QString& string);
std::optional<QDateTime> parseISO8601(const QString& string);
