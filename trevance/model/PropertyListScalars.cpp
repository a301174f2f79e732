/*
 * Turns loosely typed QVariant values into integers and flags, whether they arrive as numbers,
 * booleans or text. Integer reading goes through integerValue, which hands strings to
 * scanDecimalInteger; the 32-bit reader then narrows its result. Flags have two readings of text:
 * one looks at the first telling character, the other scans a whole number and tests its low byte.
 * An empty optional means the value cannot be read as asked, and the last functions supply wording
 * for the caller's message. Nothing here keeps state between calls.
 */
#include "trevance/model/PropertyListScalars.h"

#include "platform/plist/PropertyListValues.h"

#include <QMetaType>

#include <cmath>
#include <limits>

namespace trevance {

using platform::isRealType;
using platform::isSignedIntegerType;
using platform::isUnsignedIntegerType;

namespace {

constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();

bool isSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

} // namespace

std::optional<std::int64_t> scanDecimalInteger(QStringView text)
{
    qsizetype i = 0;
    qsizetype end = text.size();
    while (i < end && isSpace(text[i].unicode()))
        ++i;
    while (end > i && isSpace(text[end - 1].unicode()))
        --end;
    bool negative = false;
    // One sign at most is taken; a second one fails the digit test in the loop.
    if (i < end && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Reached by empty text, by white space alone and by a lone sign.
    if (i == end)
        return std::nullopt;
    std::int64_t value = 0;
    bool saturated = false;
    for (; i < end; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c - u'0';
        // Tests before multiplying, because signed overflow is undefined. After 922337203685477580
        // a digit 7 still fits, whereas an 8 saturates.
        if (!saturated && value > (kInt64Max - digit) / 10)
            saturated = true;
        // The loop runs on after saturation, so a stray character later in the text still rejects
        // it.
        if (!saturated)
            value = value * 10 + digit;
    }
    if (saturated)
        return negative ? kInt64Min : kInt64Max;
    return negative ? -value : value;
}

std::optional<std::int64_t> integerValue(const QVariant& value)
{
    const int type = value.typeId();
    if (isSignedIntegerType(type))
        return value.toLongLong();
    if (isUnsignedIntegerType(type)) {
        const qulonglong unsignedValue = value.toULongLong();
        return unsignedValue > qulonglong(kInt64Max) ? kInt64Max : std::int64_t(unsignedValue);
    }
    if (isRealType(type)) {
        const double real = value.toDouble();
        // NaN must leave first: it would fail both comparisons below and reach the cast, which is
        // undefined for it.
        if (std::isnan(real))
            return std::nullopt;
        // As a double this literal rounds up to 2 to the power 63, the first value too large for
        // the cast, hence >= rather than >. Infinities saturate here and below.
        if (real >= 9223372036854775807.0)
            return kInt64Max;
        if (real <= -9223372036854775808.0)
            return kInt64Min;
        // The cast truncates toward zero: -2.9 gives -2.
        return static_cast<std::int64_t>(real);
    }
    if (type == QMetaType::QString)
        return scanDecimalInteger(value.toString());
    return std::nullopt;
}

std::optional<std::uint32_t> unsigned32Value(const QVariant& value)
{
    const std::optional<std::int64_t> integer = integerValue(value);
    // Saturated values lie outside this range too, so they are refused, not clamped. A real such
    // as -0.5 has already been truncated to 0 and passes.
    if (!integer || *integer < 0 || *integer > std::int64_t{std::numeric_limits<std::uint32_t>::max()})
        return std::nullopt;
    return static_cast<std::uint32_t>(*integer);
}

// Only the first character after the skipped prefix decides: "007 days" is true, while "0", "no"
// and empty text are false. Unlike scanDecimalInteger, it never rejects a text.
bool stringBoolValue(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && isSpace(text[i].unicode()))
        ++i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    while (i < text.size() && text[i] == u'0')
        ++i;
    if (i == text.size())
        return false;
    const char16_t c = text[i].unicode();
    return c == u'Y' || c == u'y' || c == u'T' || c == u't' || (c >= u'1' && c <= u'9');
}

std::optional<bool> flagValue(const QVariant& value)
{
    const int type = value.typeId();
    if (type == QMetaType::Bool)
        return value.toBool();
    if (isSignedIntegerType(type) || isUnsignedIntegerType(type))
        return value.toULongLong() != 0;
    // NaN is unequal to 0 and so counts as true.
    if (isRealType(type))
        return value.toDouble() != 0;
    if (type == QMetaType::QString)
        return stringBoolValue(value.toString());
    return std::nullopt;
}

std::optional<bool> scannedFlagValue(const QVariant& value)
{
    if (value.typeId() != QMetaType::QString)
        return flagValue(value);
    const std::optional<std::int64_t> integer = scanDecimalInteger(value.toString());
    if (!integer)
        return std::nullopt;
    // The low byte alone counts: 256 gives false, 257 gives true, and -1 gives true because its
    // low byte is 0xFF.
    return (static_cast<std::uint64_t>(*integer) & 0xFF) != 0;
}

QString kindOfValue(const QVariant& value)
{
    const int type = value.typeId();
    if (!value.isValid())
        return QStringLiteral("missing");
    if (type == QMetaType::Bool)
        return QStringLiteral("a boolean");
    if (isSignedIntegerType(type) || isUnsignedIntegerType(type) || isRealType(type))
        return QStringLiteral("a number");
    switch (type) {
    case QMetaType::QString:
        return QStringLiteral("a string");
    case QMetaType::QByteArray:
        return QStringLiteral("data");
    case QMetaType::QDateTime:
        return QStringLiteral("a date");
    case QMetaType::QVariantList:
        return QStringLiteral("an array");
    case QMetaType::QVariantMap:
        return QStringLiteral("a dictionary");
    default:
        return QStringLiteral("a value of type %1").arg(QString::fromLatin1(value.metaType().name()));
    }
}

QString foundValue(const QVariant& value)
{
    // Seventeen significant digits tell any two doubles apart, so a value just beside an integer
    // does not print as that integer.
    if (isRealType(value.typeId()))
        return QStringLiteral("the real number %1").arg(QString::number(value.toDouble(), 'g', 17));
    return kindOfValue(value);
}

} // namespace trevance
