// The XML writer. Its output follows the platform's writer byte for byte:
// - the root value sits at indentation 0 inside <plist>, each nesting level adds one tab;
// - dictionary keys in QString order (UTF-16 code units, as the platform sorts them);
// - empty containers as <array/> and <dict/>;
// - data as base64 lines indented like the <data> tag; a line holds 76 characters less 8 per
//   tab of indentation, the indentation of the lines stopping at 8 tabs (12 characters);
// - dates as YYYY-MM-DDTHH:MM:SSZ in UTC, truncated to the second;
// - reals with the shortest digits that read back to the same double, in %g notation with
//   17 digits of precision (the platform prints 17 significant digits: 0.1 there is
//   0.10000000000000001, here 0.1); "nan", "+infinity", "-infinity";
// - in text, &, < and > escaped.
// Text that XML 1.0 cannot carry would make a file that no reader takes back (the platform's
// writer lets it through), so: a carriage return is written as &#13; (a raw one reads back as a
// line feed), and every other character XML 1.0 excludes (C0 controls other than tab, line feed
// and carriage return, lone surrogates, U+FFFE and U+FFFF) becomes U+FFFD. Such characters have
// no visible form, so a name that holds one still saves and reads back everywhere.
#include "platform/plist/PropertyList.h"
#include "platform/plist/PropertyListValues.h"

#include <QDateTime>
#include <QMap>
#include <QMetaType>
#include <QTimeZone>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace platform {
namespace {

constexpr char kHeader[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                           "<plist version=\"1.0\">\n";
constexpr char kFooter[] = "</plist>\n";
constexpr char kReplacement[] = "\xEF\xBF\xBD"; // U+FFFD in UTF-8

bool isExcludedFromXml(char16_t c)
{
    return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF;
}

// True when the text holds a character the writer must replace.
bool needsReplacement(QStringView text)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 < size && QChar::isLowSurrogate(text[i + 1].unicode())) {
                ++i;
                continue;
            }
            return true;
        }
        if (QChar::isLowSurrogate(c) || isExcludedFromXml(c))
            return true;
    }
    return false;
}

QString replaceExcluded(QStringView text)
{
    QString result;
    result.reserve(text.size());
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(text[i + 1].unicode())) {
            result.append(text[i]);
            result.append(text[++i]);
        } else if (QChar::isSurrogate(c) || isExcludedFromXml(c)) {
            result.append(QChar(QChar::ReplacementCharacter));
        } else {
            result.append(text[i]);
        }
    }
    return result;
}

// Shortest round-trip digits in the notation of printf's %.17g.
QByteArray formatReal(double value)
{
    if (std::isnan(value))
        return QByteArrayLiteral("nan");
    if (std::isinf(value))
        return value > 0 ? QByteArrayLiteral("+infinity") : QByteArrayLiteral("-infinity");
    if (value == 0)
        return std::signbit(value) ? QByteArrayLiteral("-0") : QByteArrayLiteral("0");

    char scientific[64];
    const auto end =
        std::to_chars(scientific, scientific + sizeof scientific, value, std::chars_format::scientific).ptr;
    // scientific is [-]d[.ddd]e(+|-)xx
    const char* p = scientific;
    QByteArray result;
    if (*p == '-') {
        result.append('-');
        ++p;
    }
    QByteArray digits;
    const char* e = p;
    while (*e != 'e') {
        if (*e != '.')
            digits.append(*e);
        ++e;
    }
    int exponent = 0;
    std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), end, exponent);

    constexpr int kPrecision = 17;
    if (exponent < -4 || exponent >= kPrecision) {
        result.append(p, e - p);
        result.append('e');
        result.append(exponent < 0 ? '-' : '+');
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10)
            result.append('0');
        result.append(QByteArray::number(magnitude));
    } else if (exponent < 0) {
        result.append("0.");
        result.append(-exponent - 1, '0');
        result.append(digits);
    } else if (digits.size() <= exponent + 1) {
        result.append(digits);
        result.append(exponent + 1 - digits.size(), '0');
    } else {
        result.append(digits.constData(), exponent + 1);
        result.append('.');
        result.append(digits.constData() + exponent + 1, digits.size() - exponent - 1);
    }
    return result;
}

class XmlWriter {
public:
    bool writeValue(const QVariant& value, int indentation, int depth);
    QByteArray& output() { return mOut; }
    const QString& error() const { return mError; }

private:
    bool fail(const QString& message)
    {
        mError = message;
        return false;
    }
    void indent(int count) { mOut.append(count, '\t'); }
    void appendText(QStringView text);
    void appendTagged(const char* tag, QByteArrayView content);
    void appendData(const QByteArray& data, int indentation);
    bool appendDate(const QDateTime& date);
    bool writeArray(const QVariantList& list, int indentation, int depth);
    bool writeDictionary(const QVariantMap& map, int indentation, int depth);

    QByteArray mOut;
    QString mError;
};

void XmlWriter::appendText(QStringView text)
{
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            switch (c) {
            case u'&':
                mOut.append("&amp;");
                break;
            case u'<':
                mOut.append("&lt;");
                break;
            case u'>':
                mOut.append("&gt;");
                break;
            case u'\r':
                mOut.append("&#13;");
                break;
            default:
                if (isExcludedFromXml(c))
                    mOut.append(kReplacement);
                else
                    mOut.append(char(c));
            }
            ++i;
        } else if (c < 0x800) {
            mOut.append(char(0xC0 | (c >> 6)));
            mOut.append(char(0x80 | (c & 0x3F)));
            ++i;
        } else if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(text[i + 1].unicode())) {
            const char32_t u = QChar::surrogateToUcs4(c, text[i + 1].unicode());
            mOut.append(char(0xF0 | (u >> 18)));
            mOut.append(char(0x80 | ((u >> 12) & 0x3F)));
            mOut.append(char(0x80 | ((u >> 6) & 0x3F)));
            mOut.append(char(0x80 | (u & 0x3F)));
            i += 2;
        } else if (QChar::isSurrogate(c) || isExcludedFromXml(c)) {
            mOut.append(kReplacement);
            ++i;
        } else {
            mOut.append(char(0xE0 | (c >> 12)));
            mOut.append(char(0x80 | ((c >> 6) & 0x3F)));
            mOut.append(char(0x80 | (c & 0x3F)));
            ++i;
        }
    }
}

void XmlWriter::appendTagged(const char* tag, QByteArrayView content)
{
    mOut.append('<').append(tag).append('>');
    mOut.append(content);
    mOut.append("</").append(tag).append(">\n");
}

void XmlWriter::appendData(const QByteArray& data, int indentation)
{
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const int lineIndentation = indentation > 8 ? 8 : indentation;
    const qsizetype lineWidth = 76 - 8 * lineIndentation; // a multiple of 4: lines end on whole groups
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    const qsizetype size = data.size();
    const qsizetype encodedSize = (size + 2) / 3 * 4;
    // Grows geometrically: an exact reservation per block would copy the whole output again for
    // every block of a document.
    const qsizetype needed = mOut.size() + encodedSize + (encodedSize / lineWidth + 1) * (lineIndentation + 1) + 16;
    if (needed > mOut.capacity())
        mOut.reserve(std::max(needed, mOut.capacity() * 2));

    mOut.append("<data>\n");
    char line[80];
    qsizetype used = 0;
    auto flush = [&] {
        indent(lineIndentation);
        mOut.append(line, used);
        mOut.append('\n');
        used = 0;
    };
    qsizetype i = 0;
    for (; i + 3 <= size; i += 3) {
        const unsigned group = (unsigned(bytes[i]) << 16) | (unsigned(bytes[i + 1]) << 8) | bytes[i + 2];
        line[used++] = kAlphabet[(group >> 18) & 0x3F];
        line[used++] = kAlphabet[(group >> 12) & 0x3F];
        line[used++] = kAlphabet[(group >> 6) & 0x3F];
        line[used++] = kAlphabet[group & 0x3F];
        if (used >= lineWidth)
            flush();
    }
    if (size - i == 1) {
        const unsigned group = unsigned(bytes[i]) << 16;
        line[used++] = kAlphabet[(group >> 18) & 0x3F];
        line[used++] = kAlphabet[(group >> 12) & 0x3F];
        line[used++] = '=';
        line[used++] = '=';
    } else if (size - i == 2) {
        const unsigned group = (unsigned(bytes[i]) << 16) | (unsigned(bytes[i + 1]) << 8);
        line[used++] = kAlphabet[(group >> 18) & 0x3F];
        line[used++] = kAlphabet[(group >> 12) & 0x3F];
        line[used++] = kAlphabet[(group >> 6) & 0x3F];
        line[used++] = '=';
    }
    if (used > 0)
        flush();
    indent(indentation);
    mOut.append("</data>\n");
}

bool XmlWriter::appendDate(const QDateTime& date)
{
    if (!date.isValid())
        return fail(QStringLiteral("A property list cannot hold an invalid date."));
    const qint64 msecs = date.toMSecsSinceEpoch();
    const qint64 secs = msecs / 1000 - (msecs % 1000 < 0 ? 1 : 0);
    const QDateTime utc = QDateTime::fromSecsSinceEpoch(secs, Qt::UTC);
    const QDate day = utc.date();
    const QTime time = utc.time();
    if (day.year() < 1 || day.year() > 9999)
        return fail(QStringLiteral("A property list cannot hold the date %1: its year is outside 1 to 9999.")
                        .arg(utc.toString(Qt::ISODate)));
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", day.year(), day.month(), day.day(), time.hour(),
                  time.minute(), time.second());
    appendTagged("date", text);
    return true;
}

bool XmlWriter::writeArray(const QVariantList& list, int indentation, int depth)
{
    if (list.isEmpty()) {
        mOut.append("<array/>\n");
        return true;
    }
    mOut.append("<array>\n");
    for (const QVariant& element : list)
        if (!writeValue(element, indentation + 1, depth + 1))
            return false;
    indent(indentation);
    mOut.append("</array>\n");
    return true;
}

bool XmlWriter::writeDictionary(const QVariantMap& map, int indentation, int depth)
{
    if (map.isEmpty()) {
        mOut.append("<dict/>\n");
        return true;
    }
    // Keys whose characters are replaced may sort elsewhere or meet another key: write the
    // replaced keys in their own order; of two keys that become one, the later one stays, as a
    // reader keeps the later of two equal keys.
    bool replaceKeys = false;
    for (auto it = map.keyBegin(); it != map.keyEnd() && !replaceKeys; ++it)
        replaceKeys = needsReplacement(*it);
    QVariantMap replaced;
    if (replaceKeys)
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            replaced.insert(replaceExcluded(it.key()), it.value());
    const QVariantMap& entries = replaceKeys ? replaced : map;

    mOut.append("<dict>\n");
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        indent(indentation + 1);
        mOut.append("<key>");
        appendText(it.key());
        mOut.append("</key>\n");
        if (!writeValue(it.value(), indentation + 1, depth + 1))
            return false;
    }
    indent(indentation);
    mOut.append("</dict>\n");
    return true;
}

bool XmlWriter::writeValue(const QVariant& value, int indentation, int depth)
{
    const int type = value.typeId();
    if (type == QMetaType::QVariantList || type == QMetaType::QVariantMap) {
        if (depth > PropertyList::kMaximumDepth)
            return fail(
                QStringLiteral("The property list nests deeper than %1 levels.").arg(PropertyList::kMaximumDepth));
    }
    indent(indentation);
    if (isSignedIntegerType(type)) {
        appendTagged("integer", QByteArray::number(value.toLongLong()));
        return true;
    }
    if (isUnsignedIntegerType(type)) {
        appendTagged("integer", QByteArray::number(value.toULongLong()));
        return true;
    }
    switch (type) {
    case QMetaType::QString:
        mOut.append("<string>");
        appendText(value.toString());
        mOut.append("</string>\n");
        return true;
    case QMetaType::Bool:
        mOut.append(value.toBool() ? "<true/>\n" : "<false/>\n");
        return true;
    case QMetaType::Double:
        appendTagged("real", formatReal(value.toDouble()));
        return true;
    case QMetaType::Float: {
        // The float's own shortest digits, which read back as the double nearest to them.
        const float f = value.toFloat();
        if (std::isnan(f) || std::isinf(f)) {
            appendTagged("real", formatReal(double(f)));
            return true;
        }
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, f).ptr;
        double nearest = 0;
        std::from_chars(text, end, nearest);
        appendTagged("real", formatReal(nearest));
        return true;
    }
    case QMetaType::QDateTime:
        return appendDate(value.toDateTime());
    case QMetaType::QByteArray:
        appendData(value.toByteArray(), indentation);
        return true;
    case QMetaType::QVariantList:
        return writeArray(value.toList(), indentation, depth);
    case QMetaType::QVariantMap:
        return writeDictionary(value.toMap(), indentation, depth);
    default:
        if (!value.isValid())
            return fail(QStringLiteral("A property list cannot hold an empty value."));
        return fail(QStringLiteral("A property list cannot hold a value of type %1.")
                        .arg(QString::fromLatin1(value.metaType().name())));
    }
}

} // namespace

Result<QByteArray> PropertyList::toXml(const QVariant& plist)
{
    XmlWriter writer;
    writer.output().append(kHeader);
    if (!writer.writeValue(plist, 0, 1))
        return Result<QByteArray>::failure(writer.error());
    writer.output().append(kFooter);
    return Result<QByteArray>::success(std::move(writer.output()));
}

} // namespace platform
