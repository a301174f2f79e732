/*
 * Writes an instant as local time with its numeric offset and reads such text back through an
 * InternetDateFormat pattern.
 */
#include "kelmora_kit/cocoa/dates/DateDescription.h"

#include "kelmora_kit/cocoa/dates/InternetDateFormat.h"

#include <cstdlib>

namespace kelmora {

QString dateDescription(const QDateTime& date)
{
    const QDateTime local = date.toLocalTime();
    const int offsetMinutes = local.offsetFromUtc() / 60;
    const int magnitude = std::abs(offsetMinutes);
    // The two-argument arg fills %1 and %2 together; the later calls fill %3 and %4. An offset of
    // -210 minutes prints as "-0330".
    return QStringLiteral("%1 %2%3%4")
        .arg(local.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
             offsetMinutes < 0 ? QStringLiteral("-") : QStringLiteral("+"))
        .arg(magnitude / 60, 2, 10, QLatin1Char('0'))
        .arg(magnitude % 60, 2, 10, QLatin1Char('0'));
}

std::optional<QDateTime> dateWithString(const QString& description)
{
    static const InternetDateFormat form(QStringLiteral("yyyy-MM-dd HH:mm:ss ZZZ"));
    return form.parse(description);
}

} // namespace kelmora
