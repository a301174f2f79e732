/*
 * Turns points, sizes and rectangles into text and back. It uses to_chars and from_chars, which
 * ignore the locale, so the decimal separator is a point everywhere. The writers build on
 * numberText; the readers share scanNumbers, which looks only for numbers and does not check
 * braces or commas.
 */
#include "platform/geometry/NSGeometryStrings.h"

#include <QByteArray>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <system_error>

namespace {

// Writes six digits, reads them back, and falls back to the shortest exact form if the value
// changed. 0.1f stays "0.1", while 16777216 would become "1.67772e+07", which reads as 16777200,
// so it is written as "16777216".
QString numberText(float v)
{
    std::array<char, 64> buffer{};
    char* const first = buffer.data();
    char* const last = first + buffer.size();
    // "%g": six significant digits, which is how the platform writes these texts.
    auto written = std::to_chars(first, last, v, std::chars_format::general, 6);
    float back = 0;
    const auto read = std::from_chars(first, written.ptr, back);
    // NaN is unequal even to itself, so it needs a test of its own to count as exact.
    const bool exact = read.ec == std::errc() && (back == v || (std::isnan(v) && std::isnan(back)));
    if (!exact)
        written = std::to_chars(first, last, v);
    return QString::fromLatin1(first, written.ptr - first);
}

// The value of an out-of-range number text: an infinity when its magnitude is too large, a zero
// when it is too small, with the text's sign.
float outOfRangeValue(std::string_view text)
{
    const bool negative = text.front() == '-';
    bool tiny = false;
    double d = 0;
    // from_chars leaves its result unchanged when out of range, so the text is read again as a
    // double: "1e50" fits there and is large, "1e-60" is tiny.
    const auto wide = std::from_chars(text.data(), text.data() + text.size(), d);
    if (wide.ec == std::errc()) {
        tiny = std::fabs(d) < 1.0;
    } else {
        // Beyond the range of double as well, so the sign of the exponent decides: "1e-400" is
        // tiny, "1e400" is not.
        const auto e = text.find_first_of("eE");
        tiny = e != std::string_view::npos && e + 1 < text.size() && text[e + 1] == '-';
    }
    const float magnitude = tiny ? 0.0f : std::numeric_limits<float>::infinity();
    return negative ? -magnitude : magnitude;
}

// Reads up to values.size() numbers of text into values, in order; the rest stay 0.
template <std::size_t N> std::array<float, N> scanNumbers(const QString& text)
{
    std::array<float, N> values{};
    const QByteArray bytes = text.toUtf8();
    const char* p = bytes.constData();
    const char* const end = p + bytes.size();
    std::size_t count = 0;
    while (p < end && count < N) {
        float v = 0;
        const auto result = std::from_chars(p, end, v);
        // No number starts at this byte, so it is skipped and the next one tried. In "{{1, 2}, {3,
        // 4}}" this passes over the braces, commas and spaces and yields 1, 2, 3, 4.
        if (result.ec == std::errc::invalid_argument) {
            ++p;
            continue;
        }
        if (result.ec == std::errc::result_out_of_range)
            v = outOfRangeValue(std::string_view(p, static_cast<std::size_t>(result.ptr - p)));
        values[count++] = v;
        // Goes on behind the whole number, so that its remaining digits are not read as another
        // one.
        p = result.ptr;
    }
    return values;
}

} // namespace

QString NSStringFromPoint(const NSPoint& p)
{
    return QLatin1Char('{') + numberText(p.x) + QLatin1String(", ") + numberText(p.y) + QLatin1Char('}');
}

QString NSStringFromSize(const NSSize& s)
{
    return QLatin1Char('{') + numberText(s.width) + QLatin1String(", ") + numberText(s.height) + QLatin1Char('}');
}

QString NSStringFromRect(const NSRect& r)
{
    return QLatin1Char('{') + NSStringFromPoint(r.origin) + QLatin1String(", ") + NSStringFromSize(r.size)
        + QLatin1Char('}');
}

NSPoint NSPointFromString(const QString& text)
{
    const auto v = scanNumbers<2>(text);
    return NSMakePoint(v[0], v[1]);
}

NSSize NSSizeFromString(const QString& text)
{
    const auto v = scanNumbers<2>(text);
    return NSMakeSize(v[0], v[1]);
}

NSRect NSRectFromString(const QString& text)
{
    const auto v = scanNumbers<4>(text);
    return NSMakeRect(v[0], v[1], v[2], v[3]);
}
