/*
 * Reads ints and doubles out of strings and property-list values. The string overloads scan by
 * hand: they pass over blanks, take an optional sign and stop at the first character that no
 * longer fits. intValue adds up the digits itself, while doubleValue gathers the accepted
 * characters and leaves the conversion to strtod_l. The QVariant overloads pick a rule by the
 * stored type and send strings back to the string overloads.
 */
#include "platform/text/StringValues.h"

#include "kelmora_base/foundation/trunc_to_int.h"
#include "platform/plist/PropertyListValues.h"
#include "platform/text/CharacterSet.h"

#include <QMetaType>

#include <locale.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

namespace platform {
namespace {

qsizetype skipLeadingWhitespace(const QString& text)
{
    static const CharacterSet blanks = CharacterSet::whitespaceAndNewline();
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype units = 1;
        if (!blanks.contains(codePointAt(text, at, &units)))
            break;
        at += units;
    }
    return at;
}

bool isAsciiDigit(QChar c)
{
    // QChar::isDigit would also accept digits of other scripts, which the subtraction of u'0' in
    // intValue cannot handle.
    return c >= u'0' && c <= u'9';
}

int saturatedInt(long long value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

locale_t cLocale()
{
    // strtod follows the process locale, where the decimal separator may be a comma; the C locale
    // keeps it a point.
    static const locale_t locale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

} // namespace

int intValue(const QString& text)
{
    qsizetype at = skipLeadingWhitespace(text);
    bool negative = false;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) {
        negative = text[at] == u'-';
        ++at;
    }
    long long magnitude = 0;
    for (; at < text.size() && isAsciiDigit(text[at]); ++at) {
        magnitude = magnitude * 10 + (text[at].unicode() - u'0');
        // The cap is one above INT_MAX so that -2147483648 comes out exactly; without the minus
        // sign, saturatedInt brings 2147483648 down to 2147483647.
        if (magnitude > static_cast<long long>(INT_MAX) + 1)
            magnitude = static_cast<long long>(INT_MAX) + 1; // saturate, keep consuming digits
    }
    return saturatedInt(negative ? -magnitude : magnitude);
}

double doubleValue(const QString& text)
{
    qsizetype at = skipLeadingWhitespace(text);
    // Only characters checked here reach strtod_l, which would otherwise also accept "inf", "nan"
    // and hexadecimal: "0x10" gives 0.
    std::string number;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-'))
        number += static_cast<char>(text[at++].unicode());
    bool digits = false;
    for (; at < text.size() && isAsciiDigit(text[at]); ++at, digits = true)
        number += static_cast<char>(text[at].unicode());
    if (at < text.size() && text[at] == u'.') {
        number += '.';
        for (++at; at < text.size() && isAsciiDigit(text[at]); ++at, digits = true)
            number += static_cast<char>(text[at].unicode());
    }
    // ".5" and "5." pass this test; a lone "." or sign gives 0.
    if (!digits)
        return 0.0;
    if (at < text.size() && (text[at] == u'e' || text[at] == u'E')) {
        qsizetype exponent = at + 1;
        if (exponent < text.size() && (text[exponent] == u'+' || text[exponent] == u'-'))
            ++exponent;
        // An exponent counts only with a digit in it: "2e+" is read as 2, "2e3" as 2000.
        if (exponent < text.size() && isAsciiDigit(text[exponent])) {
            for (; at < exponent; ++at)
                number += static_cast<char>(text[at].unicode());
            for (; at < text.size() && isAsciiDigit(text[at]); ++at)
                number += static_cast<char>(text[at].unicode());
        }
    }
    return ::strtod_l(number.c_str(), nullptr, cLocale());
}

int intValue(const QVariant& value)
{
    const int type = value.typeId();
    if (type == QMetaType::QString)
        return intValue(value.toString());
    if (type == QMetaType::Bool)
        return value.toBool() ? 1 : 0;
    if (isRealType(type))
        return kelmora::TruncToInt(value.toDouble());
    if (isUnsignedIntegerType(type)) {
        // Read as unsigned because values above the signed 64-bit range would turn negative in
        // toLongLong and saturate at the wrong end.
        const qulonglong v = value.toULongLong();
        return v > static_cast<qulonglong>(INT_MAX) ? INT_MAX : static_cast<int>(v);
    }
    if (isSignedIntegerType(type))
        return saturatedInt(value.toLongLong());
    return 0;
}

double doubleValue(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::QString:
        return doubleValue(value.toString());
    case QMetaType::Bool:
        return value.toBool() ? 1.0 : 0.0;
    default:
        return isNumberType(value.typeId()) ? value.toDouble() : 0.0;
    }
}

} // namespace platform
