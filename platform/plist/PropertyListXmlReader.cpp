// The XML reader, on QXmlStreamReader. It takes UTF-8 only, refuses entity declarations (before
// the stream reader could expand any) and every entity reference beyond the five predefined
// ones, and bounds the nesting. Characters that XML 1.0 excludes, which the platform's own writer
// lets into files, are read as U+FFFD, as the writer replaces them.
#include "platform/plist/PropertyList.h"
#include "platform/text/Base64Decoder.h"
#include "platform/text/Utf8Validation.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QXmlStreamReader>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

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

// Appends the bytes with every character XML 1.0 excludes (C0 controls other than tab, line
// feed and carriage return; U+FFFE, U+FFFF) replaced by U+FFFD. The bytes are well-formed UTF-8.
void appendReplacingExcluded(QByteArray& out, const char* bytes, qsizetype size)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes);
    qsizetype run = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const unsigned char b = data[i];
        if (b >= 0x20 && b != 0xEF)
            continue;
        int length = 0;
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\r')
            length = 1;
        else if (b == 0xEF && i + 2 < size && data[i + 1] == 0xBF && (data[i + 2] == 0xBE || data[i + 2] == 0xBF))
            length = 3;
        if (length == 0)
            continue;
        out.append(bytes + run, i - run);
        out.append("\xEF\xBF\xBD");
        i += length - 1;
        run = i + 1;
    }
    out.append(bytes + run, size - run);
}

// The content of one <data> element, in document order.
struct DataBlock {
    bool extracted = false; // decoded here; the stream reader sees only its line feeds
    QByteArray bytes;
};

// The document as the stream reader gets it. Long base64 texts are slow to go through the
// stream reader, so the content of every <data> element that holds nothing but base64 and white
// space is decoded here and left out, but for its line feeds, which keep the lines of error
// messages. The stream reader still checks every byte of markup.
struct PreparedDocument {
    QByteArray xml;
    std::vector<DataBlock> blocks; // one per <data> start tag
    bool usesBlocks = false;
};

enum class Preparation { Prepared, ReadAsItIs, Failed };

// Walks the markup: comments, CDATA sections, processing instructions, declarations and tags
// (quoted attribute values may hold '>'). Anything unusual (an internal DTD subset, a '<' inside
// a tag, an unterminated construct) leaves the document to the stream reader as it is.
Preparation prepareDocument(QByteArrayView in, qint64 lineOffset, PreparedDocument& document, QString& error)
{
    const char* p = in.data();
    const qsizetype n = in.size();
    auto startsWithAt = [&](qsizetype i, QByteArrayView what) {
        return i + what.size() <= n && std::memcmp(p + i, what.data(), size_t(what.size())) == 0;
    };
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    QByteArray& out = document.xml;
    out.reserve(n / 8 + 256);
    qsizetype i = 0;
    while (i < n) {
        const void* found = std::memchr(p + i, '<', size_t(n - i));
        const qsizetype at = found ? static_cast<const char*>(found) - p : n;
        appendReplacingExcluded(out, p + i, at - i);
        if (at == n)
            break;
        qsizetype end = -1;
        if (startsWithAt(at, "<!--")) {
            const qsizetype close = in.indexOf("-->", at + 4);
            end = close < 0 ? -1 : close + 3;
        } else if (startsWithAt(at, "<![CDATA[")) {
            const qsizetype close = in.indexOf("]]>", at + 9);
            end = close < 0 ? -1 : close + 3;
        } else if (startsWithAt(at, "<?")) {
            const qsizetype close = in.indexOf("?>", at + 2);
            end = close < 0 ? -1 : close + 2;
        } else {
            const bool declaration = startsWithAt(at, "<!");
            for (qsizetype j = at + 1; j < n; ++j) {
                const char c = p[j];
                if (c == '"' || c == '\'') {
                    const void* quote = std::memchr(p + j + 1, c, size_t(n - j - 1));
                    if (!quote)
                        break;
                    j = static_cast<const char*>(quote) - p;
                } else if (c == '>') {
                    end = j + 1;
                    break;
                } else if (c == '<' || (declaration && c == '[')) {
                    break;
                }
            }
            if (end >= 0 && !declaration && startsWithAt(at, "<data")
                && (isSpace(p[at + 5]) || p[at + 5] == '/' || p[at + 5] == '>')) {
                appendReplacingExcluded(out, p + at, end - at);
                i = end;
                DataBlock block;
                if (p[end - 2] != '/') {
                    Base64Decoder decoder;
                    // Only up to the next markup, where the decoder stops anyway: it sizes its
                    // output by what it is given.
                    const void* markup = std::memchr(p + end, '<', size_t(n - end));
                    const qsizetype limit = markup ? static_cast<const char*>(markup) - p : n;
                    const qsizetype stop = end + decoder.feed(in.sliced(end, limit - end));
                    qsizetype close = stop + 6;
                    if (startsWithAt(stop, "</data")) {
                        while (close < n && isSpace(p[close]))
                            ++close;
                    }
                    // An error in the base64 stays one whatever follows it.
                    const bool whole = startsWithAt(stop, "</data") && close < n && p[close] == '>';
                    if (decoder.hasError() || whole) {
                        if (!decoder.finish()) {
                            const qsizetype lineStart = in.lastIndexOf('\n', end - 1) + 1;
                            error = QStringLiteral("Line %1, column %2: The <data> is not valid base64.")
                                        .arg(std::count(p, p + end, '\n') + 1 + lineOffset)
                                        .arg(end - lineStart);
                            return Preparation::Failed;
                        }
                        out.append(decoder.lineFeeds(), '\n');
                        block.extracted = true;
                        block.bytes = decoder.takeBytes();
                        i = stop;
                    }
                }
                document.blocks.push_back(std::move(block));
                continue;
            }
        }
        if (end < 0)
            return Preparation::ReadAsItIs;
        appendReplacingExcluded(out, p + at, end - at);
        i = end;
    }
    document.usesBlocks = true;
    return Preparation::Prepared;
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
    // With blocks, the content of the <data> elements decoded beforehand, in document order.
    XmlReader(const QByteArray& data, qint64 lineOffset, std::vector<DataBlock>* blocks)
        : mXml(data), mLineOffset(lineOffset), mBlocks(blocks)
    {
        mXml.setNamespaceProcessing(false);
    }

    Result<QVariant> read();

private:
    bool fail(const QString& message);
    bool failFromReader();
    // Moves to the next start or end tag, skipping white space, comments and processing
    // instructions; anything else is an error.
    bool nextTag(QXmlStreamReader::TokenType& token);
    // Reads the content of a text-only element up to its end tag.
    template <typename Sink> bool readTextContent(Sink&& sink);
    bool readText(QString& text);
    bool readValue(QVariant& value, int depth);
    bool readArray(QVariant& value, int depth);
    bool readDictionary(QVariant& value, int depth);
    bool readData(QVariant& value);
    bool readEmpty(QStringView name);

    QXmlStreamReader mXml;
    qint64 mLineOffset;
    std::vector<DataBlock>* mBlocks;
    size_t mNextBlock = 0;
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

template <typename Sink> bool XmlReader::readTextContent(Sink&& sink)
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
    if (mBlocks) {
        if (mNextBlock >= mBlocks->size())
            return fail(QStringLiteral("Internal error: the <data> elements are out of step."));
        DataBlock& block = (*mBlocks)[mNextBlock++];
        if (block.extracted) {
            const bool ok = readTextContent([&](QStringView piece) {
                if (!trimmed(piece).isEmpty())
                    return fail(QStringLiteral("Internal error: the <data> elements are out of step."));
                return true;
            });
            value = QVariant(std::move(block.bytes));
            return ok;
        }
    }
    Base64Decoder decoder;
    bool ok = readTextContent([&](QStringView piece) {
        if (decoder.feed(piece) != piece.size() || decoder.hasError())
            return fail(QStringLiteral("The <data> is not valid base64."));
        return true;
    });
    if (!ok)
        return false;
    if (!decoder.finish())
        return fail(QStringLiteral("The <data> is not valid base64."));
    value = QVariant(decoder.takeBytes());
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
            return fail(
                QStringLiteral("The property list nests deeper than %1 levels.").arg(PropertyList::kMaximumDepth));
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

Result<QVariant> XmlReader::read()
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
    if (ok && mBlocks && mNextBlock != mBlocks->size())
        ok = fail(QStringLiteral("Internal error: the <data> elements are out of step."));
    if (ok && !result)
        ok = fail(QStringLiteral("The XML holds no property list."));
    if (!ok)
        return Result<QVariant>::failure(mError);
    return Result<QVariant>::success(std::move(*result));
}

// Reads documents in the form the writers produce: the standard declaration and DOCTYPE, tags
// without attributes (but <plist version="1.0">), text with the predefined entities and character
// references, white space between elements. It reads the bytes once, decoding <data> as it goes,
// and declines (nullopt) anything else and every error, which leaves the document to the full
// reader above: its answer and its messages hold for everything this one declines.
class DirectReader {
public:
    explicit DirectReader(QByteArrayView data) : mP(data.data()), mEnd(data.data() + data.size()) {}

    std::optional<QVariant> read();

private:
    bool at(QByteArrayView literal) const
    {
        return mEnd - mP >= literal.size() && std::memcmp(mP, literal.data(), size_t(literal.size())) == 0;
    }
    bool take(QByteArrayView literal)
    {
        if (!at(literal))
            return false;
        mP += literal.size();
        return true;
    }
    void skipSpace()
    {
        while (mP < mEnd && isXmlSpace(char16_t(uchar(*mP))))
            ++mP;
    }
    bool readStartTag(QByteArrayView& name, bool& empty);
    bool takeEndTag(QByteArrayView name);
    bool readText(QString& text);
    bool readTextElement(QByteArrayView name, bool empty, QString& text);
    bool readValue(QVariant& value, int depth);
    bool readDictionary(QVariant& value, int depth);
    bool readArray(QVariant& value, int depth);
    bool readData(QVariant& value);
    bool readKey(QString& key);

    const char* mP;
    const char* mEnd;
    // Dictionaries of one document repeat their keys: equal keys share one string.
    struct CachedKey {
        QByteArray bytes;
        QString key;
    };
    std::vector<CachedKey> mKeys;
    std::size_t mNextKey = 0;
};

bool isNameByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// '<' taken: a name of letters, then '>' or "/>".
bool DirectReader::readStartTag(QByteArrayView& name, bool& empty)
{
    const char* begin = mP;
    while (mP < mEnd && isNameByte(*mP))
        ++mP;
    name = QByteArrayView(begin, mP - begin);
    if (take(">")) {
        empty = false;
        return !name.isEmpty();
    }
    if (take("/>")) {
        empty = true;
        return !name.isEmpty();
    }
    return false;
}

bool DirectReader::takeEndTag(QByteArrayView name)
{
    if (!take("</") || !take(name))
        return false;
    return take(">");
}

// Bytes that text cannot copy as they are: references, carriage returns (line ends become line
// feeds), the C0 controls XML excludes and the lead byte of U+FFFE and U+FFFF (both become U+FFFD),
// and ']' (a "]]>" is not allowed in text).
constexpr auto kSpecialTextByte = [] {
    std::array<bool, 256> special{};
    for (int c = 0; c < 0x20; ++c)
        special[size_t(c)] = c != '\t' && c != '\n';
    special[size_t('&')] = true;
    special[size_t(']')] = true;
    special[0xEF] = true;
    return special;
}();

void appendUtf8(QByteArray& out, char32_t u)
{
    if (u < 0x80) {
        out.append(char(u));
    } else if (u < 0x800) {
        out.append(char(0xC0 | (u >> 6)));
        out.append(char(0x80 | (u & 0x3F)));
    } else if (u < 0x10000) {
        out.append(char(0xE0 | (u >> 12)));
        out.append(char(0x80 | ((u >> 6) & 0x3F)));
        out.append(char(0x80 | (u & 0x3F)));
    } else {
        out.append(char(0xF0 | (u >> 18)));
        out.append(char(0x80 | ((u >> 12) & 0x3F)));
        out.append(char(0x80 | ((u >> 6) & 0x3F)));
        out.append(char(0x80 | (u & 0x3F)));
    }
}

bool isXmlCharacter(char32_t u)
{
    return u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u <= 0xD7FF) || (u >= 0xE000 && u <= 0xFFFD)
        || (u >= 0x10000 && u <= 0x10FFFF);
}

// QString::fromUtf8 takes a leading byte-order mark for one and drops it; in text it is a
// character (U+FEFF) like any other.
QString textOfUtf8(const char* bytes, qsizetype size)
{
    qsizetype marks = 0;
    while (size - 3 * marks >= 3 && std::memcmp(bytes + 3 * marks, "\xEF\xBB\xBF", 3) == 0)
        ++marks;
    if (marks == 0)
        return QString::fromUtf8(bytes, size);
    QString text(marks, QChar(0xFEFF));
    text.append(QString::fromUtf8(bytes + 3 * marks, size - 3 * marks));
    return text;
}

// The text up to the next '<'; a null string when there is none.
bool DirectReader::readText(QString& text)
{
    const void* found = std::memchr(mP, '<', size_t(mEnd - mP));
    if (!found)
        return false;
    const char* const begin = mP;
    const char* const end = static_cast<const char*>(found);
    mP = end;
    const char* q = begin;
    while (q < end && !kSpecialTextByte[uchar(*q)])
        ++q;
    if (q == end) {
        text = begin == end ? QString() : textOfUtf8(begin, end - begin);
        return true;
    }
    QByteArray decoded(begin, q - begin);
    decoded.reserve(end - begin);
    while (q < end) {
        const char c = *q;
        if (!kSpecialTextByte[uchar(c)]) {
            decoded.append(c);
            ++q;
        } else if (c == '\r') {
            ++q;
            if (q == end || *q != '\n')
                decoded.append('\n');
        } else if (c == ']') {
            if (end - q >= 3 && q[1] == ']' && q[2] == '>')
                return false;
            decoded.append(c);
            ++q;
        } else if (uchar(c) == 0xEF) {
            if (end - q >= 3 && uchar(q[1]) == 0xBF && (uchar(q[2]) == 0xBE || uchar(q[2]) == 0xBF)) {
                decoded.append("\xEF\xBF\xBD");
                q += 3;
            } else {
                decoded.append(c);
                ++q;
            }
        } else if (c == '&') {
            const char* semicolon = static_cast<const char*>(std::memchr(q, ';', size_t(end - q)));
            if (!semicolon)
                return false;
            const QByteArrayView name(q + 1, semicolon - q - 1);
            q = semicolon + 1;
            if (name == "amp")
                decoded.append('&');
            else if (name == "lt")
                decoded.append('<');
            else if (name == "gt")
                decoded.append('>');
            else if (name == "quot")
                decoded.append('"');
            else if (name == "apos")
                decoded.append('\'');
            else if (name.size() >= 2 && name[0] == '#') {
                const bool hex = name[1] == 'x';
                const QByteArrayView digits = name.sliced(hex ? 2 : 1);
                if (digits.isEmpty() || digits.size() > 8)
                    return false;
                std::uint32_t value = 0;
                const auto [stop, error] =
                    std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
                if (error != std::errc() || stop != digits.data() + digits.size() || !isXmlCharacter(value))
                    return false;
                appendUtf8(decoded, value);
            } else {
                return false;
            }
        } else {
            decoded.append("\xEF\xBF\xBD"); // a control character
            ++q;
        }
    }
    text = textOfUtf8(decoded.constData(), decoded.size());
    return true;
}

bool DirectReader::readTextElement(QByteArrayView name, bool empty, QString& text)
{
    if (empty) {
        text = QString();
        return true;
    }
    return readText(text) && takeEndTag(name);
}

bool DirectReader::readKey(QString& key)
{
    const char* const begin = mP;
    if (!readText(key))
        return false;
    const QByteArrayView bytes(begin, mP - begin);
    if (!takeEndTag("key"))
        return false;
    for (const CachedKey& cached : mKeys) {
        if (cached.bytes == bytes) {
            key = cached.key;
            return true;
        }
    }
    constexpr std::size_t kCachedKeys = 32;
    CachedKey entry{bytes.toByteArray(), key};
    if (mKeys.size() < kCachedKeys)
        mKeys.push_back(std::move(entry));
    else
        mKeys[mNextKey++ % kCachedKeys] = std::move(entry);
    return true;
}

bool DirectReader::readData(QVariant& value)
{
    const void* found = std::memchr(mP, '<', size_t(mEnd - mP));
    if (!found)
        return false;
    const qsizetype size = static_cast<const char*>(found) - mP;
    Base64Decoder decoder;
    if (decoder.feed(QByteArrayView(mP, size)) != size || !decoder.finish())
        return false;
    mP += size;
    value = QVariant(decoder.takeBytes());
    return takeEndTag("data");
}

bool DirectReader::readDictionary(QVariant& value, int depth)
{
    QVariantMap map;
    for (;;) {
        skipSpace();
        if (take("</dict>"))
            break;
        QString key;
        if (take("<key>")) {
            if (!readKey(key))
                return false;
        } else if (!take("<key/>")) {
            return false;
        }
        skipSpace();
        QVariant element;
        if (!readValue(element, depth + 1))
            return false;
        map.insert(map.cend(), key, element); // keys come sorted; a later equal key wins
    }
    value = QVariant(std::move(map));
    return true;
}

bool DirectReader::readArray(QVariant& value, int depth)
{
    QVariantList list;
    for (;;) {
        skipSpace();
        if (take("</array>"))
            break;
        QVariant element;
        if (!readValue(element, depth + 1))
            return false;
        list.append(std::move(element));
    }
    value = QVariant(std::move(list));
    return true;
}

bool DirectReader::readValue(QVariant& value, int depth)
{
    QByteArrayView name;
    bool empty = false;
    if (!take("<") || !readStartTag(name, empty))
        return false;
    if (name == "dict" || name == "array") {
        if (depth > PropertyList::kMaximumDepth)
            return false;
        if (empty) {
            value = name == "dict" ? QVariant(QVariantMap()) : QVariant(QVariantList());
            return true;
        }
        return name == "dict" ? readDictionary(value, depth) : readArray(value, depth);
    }
    if (name == "data") {
        if (empty) {
            value = QVariant(QByteArray("")); // as the full reader's decoder gives it
            return true;
        }
        return readData(value);
    }
    if (name == "true" || name == "false") {
        if (!empty) {
            skipSpace();
            if (!takeEndTag(name))
                return false;
        }
        value = QVariant(name == "true");
        return true;
    }
    QString text;
    if (name == "string") {
        if (!readTextElement(name, empty, text))
            return false;
        value = QVariant(std::move(text));
        return true;
    }
    if (!readTextElement(name, empty, text))
        return false;
    if (name == "integer") {
        auto number = parseInteger(text);
        if (!number)
            return false;
        value = std::move(*number);
    } else if (name == "real") {
        const auto number = parseReal(text);
        if (!number)
            return false;
        value = QVariant(*number);
    } else if (name == "date") {
        const auto date = parseDate(text);
        if (!date)
            return false;
        value = QVariant(*date);
    } else {
        return false;
    }
    return true;
}

std::optional<QVariant> DirectReader::read()
{
    if (at("<?") && !take("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"))
        return std::nullopt;
    skipSpace();
    if (at("<!")
        && !take("<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                 "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">"))
        return std::nullopt;
    skipSpace();
    QVariant value;
    if (take("<plist version=\"1.0\">") || take("<plist>")) {
        skipSpace();
        if (!readValue(value, 1))
            return std::nullopt;
        skipSpace();
        if (!take("</plist>"))
            return std::nullopt;
    } else if (!readValue(value, 1)) {
        return std::nullopt;
    }
    skipSpace();
    if (mP != mEnd)
        return std::nullopt;
    return value;
}

} // namespace

Result<QVariant> PropertyList::fromXml(QByteArrayView data)
{
    using Result = Result<QVariant>;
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
    if (std::optional<QVariant> value = DirectReader(data).read())
        return Result::success(std::move(*value));
    PreparedDocument document;
    QString error;
    switch (prepareDocument(data, lineOffset, document, error)) {
    case Preparation::Failed:
        return Result::failure(error);
    case Preparation::ReadAsItIs:
        document = PreparedDocument();
        appendReplacingExcluded(document.xml, data.data(), data.size());
        break;
    case Preparation::Prepared:
        break;
    }
    XmlReader reader(document.xml, lineOffset, document.usesBlocks ? &document.blocks : nullptr);
    return reader.read();
}

} // namespace platform
