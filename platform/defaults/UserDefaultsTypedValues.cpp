// The typed reads of the store's application domain.
#include "platform/defaults/UserDefaults.h"
#include "platform/plist/PropertyListValues.h"

#include <cmath>
#include <limits>
#include <optional>

namespace platform {
namespace {

// Gives nothing for text it does not recognise, so the caller's fallback applies. " yes " and
// "2.5" give true, "0" gives false.
std::optional<bool> boolFromText(const QString& text)
{
    const QString word = text.trimmed();
    if (word.compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0
        || word.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (word.compare(QLatin1String("NO"), Qt::CaseInsensitive) == 0
        || word.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double number = word.toDouble(&ok);
    // NaN is excluded because it compares unequal to 0.0 and would count as true.
    if (ok && !std::isnan(number))
        return number != 0.0;
    return std::nullopt;
}

std::optional<double> doubleOf(const QVariant& value)
{
    const int type = value.typeId();
    if (type == QMetaType::Bool)
        return value.toBool() ? 1.0 : 0.0;
    // Unsigned types come before the general integer case, since toLongLong() would turn a
    // qulonglong of 2^63 or more into a negative number.
    if (type == QMetaType::ULongLong || type == QMetaType::ULong || type == QMetaType::UInt)
        return double(value.toULongLong());
    if (isIntegerType(type))
        return double(value.toLongLong());
    if (isRealType(type))
        return value.toDouble();
    // Text such as "nan" or "inf" parses successfully, so callers that cannot use such numbers
    // must check for them.
    if (type == QMetaType::QString) {
        bool ok = false;
        const double number = value.toString().trimmed().toDouble(&ok);
        if (ok)
            return number;
    }
    return std::nullopt;
}

} // namespace

bool UserDefaults::boolForKey(const QString& key, bool fallback) const
{
    const QVariant value = objectForKey(key);
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // Text is settled here and does not reach doubleOf(), which knows numerals but not words such
    // as "YES".
    if (value.typeId() == QMetaType::QString)
        return boolFromText(value.toString()).value_or(fallback);
    if (const auto number = doubleOf(value); number && !std::isnan(*number))
        return *number != 0.0;
    return fallback;
}

qlonglong UserDefaults::integerForKey(const QString& key, qlonglong fallback) const
{
    const QVariant value = objectForKey(key);
    const int type = value.typeId();
    if (type == QMetaType::Bool)
        return value.toBool() ? 1 : 0;
    // Signed values return directly because a double holds integers exactly only up to 2^53:
    // 9007199254740993 would come back as 9007199254740992.
    if (isIntegerType(type) && type != QMetaType::ULongLong && type != QMetaType::ULong)
        return value.toLongLong();
    // Whole numerals are parsed exactly for the same reason. "12.7" fails here, goes on to
    // doubleOf() and is truncated to 12.
    if (type == QMetaType::QString) {
        bool ok = false;
        const qlonglong number = value.toString().trimmed().toLongLong(&ok);
        if (ok)
            return number;
    }
    // Reals (and integers above the range) truncate when they fit.
    const auto number = doubleOf(value);
    constexpr double kLimit = 9223372036854775808.0; // 2^63
    // The range is checked before the cast because converting a double that does not fit is
    // undefined behaviour. A stored 2^63 therefore gives the fallback.
    if (number && std::isfinite(*number) && *number > -kLimit && *number < kLimit)
        return qlonglong(*number);
    return fallback;
}

double UserDefaults::doubleForKey(const QString& key, double fallback) const
{
    // Infinities and NaN are returned as they are; the fallback is used just when doubleOf() finds
    // no number.
    return doubleOf(objectForKey(key)).value_or(fallback);
}

QString UserDefaults::stringForKey(const QString& key) const
{
    const QVariant value = objectForKey(key);
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    // Numbers are given as text, so an integer 42 reads as "42". A missing key gives a null
    // string.
    if (isIntegerType(value.typeId()) || value.typeId() == QMetaType::Double)
        return value.toString();
    return QString();
}

QVariantList UserDefaults::arrayForKey(const QString& key) const
{
    const QVariant value = objectForKey(key);
    return value.typeId() == QMetaType::QVariantList ? value.toList() : QVariantList();
}

QVariantMap UserDefaults::dictionaryForKey(const QString& key) const
{
    const QVariant value = objectForKey(key);
    return value.typeId() == QMetaType::QVariantMap ? value.toMap() : QVariantMap();
}

QByteArray UserDefaults::dataForKey(const QString& key) const
{
    const QVariant value = objectForKey(key);
    // The type is tested first because toByteArray() would also turn a string into its UTF-8 bytes
    // and pass it off as data.
    return value.typeId() == QMetaType::QByteArray ? value.toByteArray() : QByteArray();
}

} // namespace platform
