#include "platform/plist/PropertyListXmlScalars_p.h"

#include <QDate>
#include <QTime>

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace platform::plistxml {
namespace {

// The text as ASCII bytes for the number parsers; false when it holds anything else.
bool toAscii(QStringView text, char* buffer, qsizetype capacity, qsizetype& length)
{
    if (text.size() > capacity)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == 0 || c >= 0x80)
            return false;
        buffer[i] = char(c);
    }
    length = text.size();
    return true;
}

// A number's trimmed text as ASCII, its sign taken off.
struct UnsignedText {
    const char* begin;
    const char* end;
    bool negative;
};

// The text in `buffer` without its leading sign; nothing for text that is not ASCII, does not
// fit, or is no more than a sign or has a second one.
template <std::size_t N> std::optional<UnsignedText> unsignedText(QStringView text, char (&buffer)[N])
{
    qsizetype length = 0;
    if (!toAscii(trimmed(text), buffer, qsizetype(N), length) || length == 0)
        return std::nullopt;
    UnsignedText result{buffer, buffer + length, false};
    if (*result.begin == '+' || *result.begin == '-') {
        result.negative = *result.begin == '-';
        ++result.begin;
    }
    if (result.begin == result.end || *result.begin == '+' || *result.begin == '-')
        return std::nullopt;
    return result;
}

} // namespace

bool isXmlSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

QStringView trimmed(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isXmlSpace(text[begin].unicode()))
        ++begin;
    while (end > begin && isXmlSpace(text[end - 1].unicode()))
        --end;
    return text.mid(begin, end - begin);
}

QString quoted(QStringView text)
{
    constexpr qsizetype kShown = 40;
    if (text.size() > kShown)
        return QStringLiteral("\"%1...\"").arg(text.left(kShown));
    return QStringLiteral("\"%1\"").arg(text);
}

// [+-] digits, or [+-] 0x hex digits; from -2^63 up to 2^64 - 1.
std::optional<QVariant> parseInteger(QStringView text)
{
    char buffer[80];
    const std::optional<UnsignedText> number = unsignedText(text, buffer);
    if (!number)
        return std::nullopt;
    const char* p = number->begin;
    int base = 10;
    if (number->end - p > 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        base = 16;
        p += 2;
    }
    // from_chars takes no sign for an unsigned value, so none may follow the 0x either.
    std::uint64_t magnitude = 0;
    const auto [stop, error] = std::from_chars(p, number->end, magnitude, base);
    if (error != std::errc() || stop != number->end)
        return std::nullopt;
    if (!number->negative) {
        if (magnitude > std::uint64_t(std::numeric_limits<qint64>::max()))
            return QVariant::fromValue(qulonglong(magnitude));
        return QVariant::fromValue(qlonglong(magnitude));
    }
    constexpr std::uint64_t kLowest = std::uint64_t(std::numeric_limits<qint64>::max()) + 1;
    if (magnitude > kLowest)
        return std::nullopt;
    return QVariant::fromValue(magnitude == kLowest ? std::numeric_limits<qlonglong>::min() : -qlonglong(magnitude));
}

std::optional<double> parseReal(QStringView text)
{
    char buffer[400];
    const std::optional<UnsignedText> number = unsignedText(text, buffer);
    if (!number)
        return std::nullopt;
    double value = 0;
    // from_chars takes nan and inf/infinity in any case, as the platform's reader does.
    const auto [stop, error] = std::from_chars(number->begin, number->end, value, std::chars_format::general);
    if (error != std::errc() || stop != number->end)
        return std::nullopt;
    return number->negative ? -value : value;
}

// YYYY-MM-DDTHH:MM:SSZ, in UTC.
std::optional<QDateTime> parseDate(QStringView text)
{
    const QStringView t = trimmed(text);
    if (t.size() != 20 || t[4] != u'-' || t[7] != u'-' || t[10] != u'T' || t[13] != u':' || t[16] != u':'
        || t[19] != u'Z')
        return std::nullopt;
    auto number = [&](qsizetype from, qsizetype count, int& out) {
        out = 0;
        for (qsizetype i = from; i < from + count; ++i) {
            const char16_t c = t[i].unicode();
            if (c < u'0' || c > u'9')
                return false;
            out = out * 10 + (c - u'0');
        }
        return true;
    };
    int year, month, day, hour, minute, second;
    if (!number(0, 4, year) || !number(5, 2, month) || !number(8, 2, day) || !number(11, 2, hour)
        || !number(14, 2, minute) || !number(17, 2, second))
        return std::nullopt;
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    if (year < 1 || !date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, Qt::UTC);
}

} // namespace platform::plistxml
