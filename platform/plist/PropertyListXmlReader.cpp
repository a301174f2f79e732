// The XML reader, on QXmlStreamReader. It takes UTF-8 only, refuses entity declarations (before
// the stream reader could expand any) and every entity reference beyond the five predefined
// ones, and bounds the nesting. Characters that XML 1.0 excludes, which the platform's own writer
// lets into files, are read as U+FFFD, as the writer replaces them.
#include "platform/plist/PropertyList.h"
#include "platform/text/Utf8Validation.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QXmlStreamReader>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace platform {
namespace {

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

// The bytes with every character XML 1.0 excludes (C0 controls other than tab, line feed and
// carriage return; U+FFFE, U+FFFF) replaced by U+FFFD; the same bytes when there is none.
QByteArray replaceExcludedCharacters(QByteArrayView bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    auto excludedAt = [&](qsizetype i) -> int {
        const unsigned char b = data[i];
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\r')
            return 1;
        if (b == 0xEF && i + 2 < size && data[i + 1] == 0xBF && (data[i + 2] == 0xBE || data[i + 2] == 0xBF))
            return 3;
        return 0;
    };
    qsizetype first = 0;
    while (first < size && excludedAt(first) == 0)
        ++first;
    if (first == size)
        return QByteArray::fromRawData(bytes.data(), size);
    QByteArray result;
    result.reserve(size + 16);
    result.append(bytes.data(), first);
    for (qsizetype i = first; i < size;) {
        if (const int length = excludedAt(i)) {
            result.append("\xEF\xBF\xBD");
            i += length;
        } else {
            result.append(char(data[i]));
            ++i;
        }
    }
    return result;
}

// True when the prolog (before the root element) declares an entity. Checked on the raw bytes
// because the stream reader expands parameter entities while it reads the DTD.
bool prologDeclaresEntity(QByteArrayView bytes)
{
    const char* data = bytes.data();
    const qsizetype size = bytes.size();
    auto startsWithAt = [&](qsizetype i, QByteArrayView what) {
        return i + what.size() <= size && QByteArrayView(data + i, what.size()) == what;
    };
    for (qsizetype i = 0; i < size; ++i) {
        if (data[i] != '<')
            continue;
        if (startsWithAt(i, "<!ENTITY"))
            return true;
        if (startsWithAt(i, "<!--")) {
            const qsizetype end = bytes.indexOf("-->", i + 4);
            if (end < 0)
                return false;
            i = end + 2;
        } else if (startsWithAt(i, "<?")) {
            const qsizetype end = bytes.indexOf("?>", i + 2);
            if (end < 0)
                return false;
            i = end + 1;
        } else if (i + 1 < size && data[i + 1] != '!') {
            return false; // the root element
        }
    }
    return false;
}

// Decodes base64 given in pieces; white space is skipped, anything else outside the alphabet
// and padding is an error, as is data after the padding.
class Base64Decoder {
public:
    void reserve(qsizetype characters) { mOut.reserve(mOut.size() + characters / 4 * 3 + 3); }

    bool feed(QStringView text)
    {
        for (const QChar ch : text) {
            const char16_t c = ch.unicode();
            if (isXmlSpace(c))
                continue;
            if (c == u'=') {
                if (++mPadding > 2)
                    return false;
                continue;
            }
            const int value = c < 128 ? kValues[c] : -1;
            if (value < 0 || mPadding > 0)
                return false;
            mGroup = (mGroup << 6) | std::uint32_t(value);
            if (++mCount == 4) {
                mOut.append(char(mGroup >> 16));
                mOut.append(char(mGroup >> 8));
                mOut.append(char(mGroup));
                mGroup = 0;
                mCount = 0;
            }
        }
        return true;
    }

    // Ends the data: a last group of 2 or 3 characters, with or without its padding.
    bool finish()
    {
        if (mCount == 0)
            return mPadding == 0;
        if (mCount == 1 || (mPadding != 0 && mCount + mPadding != 4))
            return false;
        if (mCount == 2) {
            mOut.append(char(mGroup >> 4));
        } else {
            mOut.append(char(mGroup >> 10));
            mOut.append(char(mGroup >> 2));
        }
        return true;
    }

    QByteArray& output() { return mOut; }

private:
    static constexpr auto kValues = [] {
        std::array<signed char, 128> values{};
        values.fill(-1);
        constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i)
            values[static_cast<unsigned char>(alphabet[i])] = static_cast<signed char>(i);
        return values;
    }();

    QByteArray mOut;
    std::uint32_t mGroup = 0;
    int mCount = 0;
    int mPadding = 0;
};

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

// [+-] digits, or [+-] 0x hex digits; from -2^63 up to 2^64 - 1.
std::optional<QVariant> parseInteger(QStringView text)
{
    char buffer[80];
    qsizetype length = 0;
    if (!toAscii(trimmed(text), buffer, sizeof buffer, length) || length == 0)
        return std::nullopt;
    const char* p = buffer;
    const char* end = buffer + length;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    int base = 10;
    if (end - p > 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        base = 16;
        p += 2;
    }
    if (p == end || *p == '+' || *p == '-')
        return std::nullopt;
    std::uint64_t magnitude = 0;
    const auto [stop, error] = std::from_chars(p, end, magnitude, base);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    if (!negative) {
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
    qsizetype length = 0;
    if (!toAscii(trimmed(text), buffer, sizeof buffer, length) || length == 0)
        return std::nullopt;
    const char* p = buffer;
    const char* end = buffer + length;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    if (p == end || *p == '+' || *p == '-')
        return std::nullopt;
    double value = 0;
    // from_chars takes nan and inf/infinity in any case, as the platform's reader does.
    const auto [stop, error] = std::from_chars(p, end, value, std::chars_format::general);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return negative ? -value : value;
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

class XmlReader {
public:
    XmlReader(const QByteArray& data, qint64 lineOffset)
        : mXml(data)
        , mLineOffset(lineOffset)
    {
        mXml.setNamespaceProcessing(false);
    }

    PropertyListResult<QVariant> read();

private:
    bool fail(const QString& message);
    bool failFromReader();
    // Moves to the next start or end tag, skipping white space, comments and processing
    // instructions; anything else is an error.
    bool nextTag(QXmlStreamReader::TokenType& token);
    // Reads the content of a text-only element up to its end tag.
    template <typename Sink>
    bool readTextContent(Sink&& sink);
    bool readText(QString& text);
    bool readValue(QVariant& value, int depth);
    bool readArray(QVariant& value, int depth);
    bool readDictionary(QVariant& value, int depth);
    bool readData(QVariant& value);
    bool readEmpty(QStringView name);

    QXmlStreamReader mXml;
    qint64 mLineOffset;
    QString mError;
};

bool XmlReader::fail(const QString& message)
{
    if (mError.isEmpty())
        mError = QStringLiteral("Line %1, column %2: %3")
                     .arg(mXml.lineNumber() + mLineOffset)
                     .arg(mXml.columnNumber())
                     .arg(message);
    return false;
}

bool XmlReader::failFromReader()
{
    return fail(mXml.errorString().isEmpty() ? QStringLiteral("The XML is malformed.") : mXml.errorString());
}

bool XmlReader::nextTag(QXmlStreamReader::TokenType& token)
{
    for (;;) {
        token = mXml.readNext();
        switch (token) {
        case QXmlStreamReader::StartElement:
        case QXmlStreamReader::EndElement:
            return true;
        case QXmlStreamReader::Characters:
            if (!mXml.isWhitespace())
                return fail(QStringLiteral("Unexpected text %1.").arg(quoted(trimmed(mXml.text()))));
            break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
            break;
        case QXmlStreamReader::EntityReference:
            return fail(QStringLiteral("The entity reference &%1; is not allowed.").arg(mXml.name()));
        case QXmlStreamReader::Invalid:
            return failFromReader();
        default:
            return fail(QStringLiteral("Unexpected XML content."));
        }
    }
}

template <typename Sink>
bool XmlReader::readTextContent(Sink&& sink)
{
    const QString element = mXml.name().toString();
    for (;;) {
        switch (mXml.readNext()) {
        case QXmlStreamReader::Characters:
            if (!sink(mXml.text()))
                return false;
            break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
            break;
        case QXmlStreamReader::EndElement:
            return true;
        case QXmlStreamReader::StartElement:
            return fail(QStringLiteral("Unexpected <%1> inside <%2>.").arg(mXml.name(), element));
        case QXmlStreamReader::EntityReference:
            return fail(QStringLiteral("The entity reference &%1; is not allowed.").arg(mXml.name()));
        case QXmlStreamReader::Invalid:
            return failFromReader();
        default:
            return fail(QStringLiteral("Unexpected XML content inside <%1>.").arg(element));
        }
    }
}

bool XmlReader::readText(QString& text)
{
    bool first = true;
    return readTextContent([&](QStringView piece) {
        if (first)
            text = piece.toString();
        else
            text.append(piece);
        first = false;
        return true;
    });
}

bool XmlReader::readEmpty(QStringView name)
{
    return readTextContent([&](QStringView piece) {
        if (!trimmed(piece).isEmpty())
            return fail(QStringLiteral("<%1/> holds text.").arg(name));
        return true;
    });
}

bool XmlReader::readData(QVariant& value)
{
    Base64Decoder decoder;
    bool ok = readTextContent([&](QStringView piece) {
        decoder.reserve(piece.size());
        if (!decoder.feed(piece))
            return fail(QStringLiteral("The <data> is not valid base64."));
        return true;
    });
    if (!ok)
        return false;
    if (!decoder.finish())
        return fail(QStringLiteral("The <data> is not valid base64."));
    value = QVariant(std::move(decoder.output()));
    return true;
}

bool XmlReader::readArray(QVariant& value, int depth)
{
    QVariantList list;
    QXmlStreamReader::TokenType token;
    for (;;) {
        if (!nextTag(token))
            return false;
        if (token == QXmlStreamReader::EndElement)
            break;
        QVariant element;
        if (!readValue(element, depth + 1))
            return false;
        list.append(std::move(element));
    }
    value = QVariant(std::move(list));
    return true;
}

bool XmlReader::readDictionary(QVariant& value, int depth)
{
    QVariantMap map;
    QXmlStreamReader::TokenType token;
    for (;;) {
        if (!nextTag(token))
            return false;
        if (token == QXmlStreamReader::EndElement)
            break;
        if (mXml.name() != u"key")
            return fail(QStringLiteral("Expected <key> in <dict>, found <%1>.").arg(mXml.name()));
        QString key;
        if (!readText(key) || !nextTag(token))
            return false;
        if (token == QXmlStreamReader::EndElement)
            return fail(QStringLiteral("The key %1 has no value.").arg(quoted(key)));
        QVariant element;
        if (!readValue(element, depth + 1))
            return false;
        map.insert(key, std::move(element));
    }
    value = QVariant(std::move(map));
    return true;
}

bool XmlReader::readValue(QVariant& value, int depth)
{
    const QStringView name = mXml.name();
    if (name == u"dict" || name == u"array") {
        if (depth > PropertyList::kMaximumDepth)
            return fail(QStringLiteral("The property list nests deeper than %1 levels.").arg(PropertyList::kMaximumDepth));
        return name == u"dict" ? readDictionary(value, depth) : readArray(value, depth);
    }
    if (name == u"string") {
        QString text;
        if (!readText(text))
            return false;
        value = QVariant(std::move(text));
        return true;
    }
    if (name == u"data")
        return readData(value);
    if (name == u"true" || name == u"false") {
        const bool flag = name == u"true";
        if (!readEmpty(flag ? u"true" : u"false"))
            return false;
        value = QVariant(flag);
        return true;
    }
    if (name == u"integer" || name == u"real" || name == u"date") {
        const QString element = name.toString();
        QString text;
        if (!readText(text))
            return false;
        if (element == u"integer") {
            const auto number = parseInteger(text);
            if (!number)
                return fail(QStringLiteral("%1 is not an integer.").arg(quoted(text)));
            value = *number;
        } else if (element == u"real") {
            const auto number = parseReal(text);
            if (!number)
                return fail(QStringLiteral("%1 is not a real number.").arg(quoted(text)));
            value = QVariant(*number);
        } else {
            const auto date = parseDate(text);
            if (!date)
                return fail(QStringLiteral("%1 is not a date of the form YYYY-MM-DDTHH:MM:SSZ.").arg(quoted(text)));
            value = QVariant(*date);
        }
        return true;
    }
    if (name == u"key")
        return fail(QStringLiteral("<key> outside a <dict>."));
    return fail(QStringLiteral("Unknown element <%1>.").arg(name));
}

PropertyListResult<QVariant> XmlReader::read()
{
    std::optional<QVariant> result;
    bool ok = true;
    while (ok) {
        const QXmlStreamReader::TokenType token = mXml.readNext();
        if (token == QXmlStreamReader::EndDocument)
            break;
        switch (token) {
        case QXmlStreamReader::StartDocument: {
            const QStringView encoding = mXml.documentEncoding();
            if (!encoding.isEmpty() && encoding.compare(u"UTF-8", Qt::CaseInsensitive) != 0)
                ok = fail(QStringLiteral("The XML declares the encoding %1; only UTF-8 is read.").arg(encoding));
            break;
        }
        case QXmlStreamReader::DTD:
            if (!mXml.entityDeclarations().isEmpty())
                ok = fail(QStringLiteral("Entity declarations are not allowed."));
            break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
        case QXmlStreamReader::Characters: // the stream reader refuses text outside the root
            break;
        case QXmlStreamReader::StartElement: {
            if (mXml.name() != u"plist") {
                QVariant value; // a bare value as the root, which the platform's reader takes too
                ok = readValue(value, 1);
                result = std::move(value);
                break;
            }
            QXmlStreamReader::TokenType next;
            ok = nextTag(next);
            if (!ok)
                break;
            if (next == QXmlStreamReader::EndElement) {
                ok = fail(QStringLiteral("The <plist> holds no value."));
                break;
            }
            QVariant value;
            ok = readValue(value, 1) && nextTag(next);
            if (ok && next != QXmlStreamReader::EndElement)
                ok = fail(QStringLiteral("The <plist> holds more than one value."));
            result = std::move(value);
            break;
        }
        case QXmlStreamReader::EntityReference:
            ok = fail(QStringLiteral("The entity reference &%1; is not allowed.").arg(mXml.name()));
            break;
        case QXmlStreamReader::Invalid:
            ok = failFromReader();
            break;
        default:
            ok = fail(QStringLiteral("Unexpected XML content."));
        }
    }
    if (ok && mXml.hasError())
        ok = failFromReader();
    if (ok && !result)
        ok = fail(QStringLiteral("The XML holds no property list."));
    if (!ok)
        return PropertyListResult<QVariant>::failure(mError);
    return PropertyListResult<QVariant>::success(std::move(*result));
}

} // namespace

PropertyListResult<QVariant> PropertyList::fromXml(QByteArrayView data)
{
    using Result = PropertyListResult<QVariant>;
    if (data.isEmpty())
        return Result::failure(QStringLiteral("The data is empty."));
    const qsizetype invalid = firstInvalidUtf8Offset(data);
    if (invalid >= 0)
        return Result::failure(QStringLiteral("The data is not UTF-8 text (byte 0x%1 at offset %2 is invalid).")
                                   .arg(uchar(data[invalid]), 2, 16, QLatin1Char('0'))
                                   .arg(invalid));
    // A byte-order mark and white space before the declaration are let pass, as the platform does.
    if (data.startsWith("\xEF\xBB\xBF"))
        data = data.sliced(3);
    qint64 lineOffset = 0;
    qsizetype start = 0;
    while (start < data.size() && isXmlSpace(char16_t(uchar(data[start])))) {
        if (data[start] == '\n')
            ++lineOffset;
        ++start;
    }
    data = data.sliced(start);
    if (prologDeclaresEntity(data))
        return Result::failure(QStringLiteral("Entity declarations are not allowed."));
    XmlReader reader(replaceExcludedCharacters(data), lineOffset);
    return reader.read();
}

} // namespace platform
