/*
 * Maps each named date form to a shared InternetDateFormat, which does the formatting and parsing.
 * Only parseHTTP tries several forms; it writes just the first of them.
 */
#include "kelmora_kit/cocoa/dates/DateParsing.h"

#include "kelmora_kit/cocoa/dates/InternetDateFormat.h"

using kelmora::InternetDateFormat;

QString formatHTTP(const QDateTime& date)
{
    return InternetDateFormat::rfc1123().format(date);
}

QString formatRFC822(const QDateTime& date)
{
    return InternetDateFormat::rfc822().format(date);
}

std::optional<QDateTime> parseHTTP(const QString& string)
{
    // "Sunday, 06-Nov-94 ..." fails the first form at the hyphen, so the second gets it.
    for (const InternetDateFormat* form :
         {&InternetDateFormat::rfc1123(), &InternetDateFormat::rfc850(), &InternetDateFormat::ascTime()}) {
        if (auto date = form->parse(string))
            return date;
    }
    return std::nullopt;
}

std::optional<QDateTime> parseRFC822(const QString& string)
{
    return InternetDateFormat::rfc822().parse(string);
}

std::optional<QDateTime> parseISO8601(const QString& string)
{
    return InternetDateFormat::iso8601().parse(string);
}
