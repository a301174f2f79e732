// The full XML reader, on QXmlStreamReader. It refuses every entity reference beyond the five
// predefined ones and bounds the nesting. Characters that XML 1.0 excludes, which the platform's
// own writer lets into files, are read as U+FFFD, as the writer replaces them.
#include "platform/plist/PropertyList.h"
#include "platform/plist/PropertyListXmlCollections_p.h"
#include "platform/plist/PropertyListXmlScalars_p.h"
#include "platform/plist/PropertyListXmlStreamReader_p.h"
#include "platform/text/Base64Decoder.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace platform::plistxml {
namespace {

// Appends the bytes with every character XML 1.0 excludes (C0 controls other than tab, line
// feed and carriage return; U+FFFE, U+FFFF) replaced by U+FFFD. The bytes are well-formed UTF-8.
void appendReplacingExcluded(QByteArray& out, const char* bytes, qsizetype size)
{
    // Unsigned, because where char is signed the bytes from 0x80 up would be negative and count as
    // less than 0x20.
    const auto* data = reinterpret_cast<const unsigned char*>(bytes);
    // Start of the bytes not yet copied; unchanged stretches are appended whole instead of byte by
    // byte.
    qsizetype run = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const unsigned char b = data[i];
        if (b >= 0x20 && b != 0xEF)
            continue;
        // Bytes the excluded character takes; 0 means an allowed one, such as a tab or another
        // character led by 0xEF, which stays in the run.
        int length = 0;
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\r')
            length = 1;
        else if (b == 0xEF && i + 2 < size && data[i + 1] == 0xBF && (data[i + 2] == 0xBE || data[i + 2] == 0xBF))
            length = 3;
        if (length == 0)
            continue;
        out.append(bytes + run, i - run);
        out.append("\xEF\xBF\xBD");
        // The loop adds the last step itself. For 'A', 0x01, 'B' the 'A' is copied at i = 1, the
        // replacement follows, run becomes 2 and the final append copies the 'B'.
        i += length - 1;
        run = i + 1;
    }
    out.append(bytes + run, size - run);
}

// The content of one <data> element, in document order.
struct DataBlock {
    bool extracted = false; // decoded here; the stream reader sees only its line feeds
    // Filled when extracted is set, and moved out by XmlReader::readData.
    QByteArray bytes;
};

// The document as the stream reader gets it. Long base64 texts are slow to go through the
// stream reader, so the content of every <data> element that holds nothing but base64 and white
// space is decoded here and left out, but for its line feeds, which keep the lines of error
// messages. The stream reader still checks every byte of markup.
struct PreparedDocument {
    QByteArray xml;
    std::vector<DataBlock> blocks; // one per <data> start tag
    // Set once the walk has reached the end, so a half-built list of blocks is not used.
    bool usesBlocks = false;
};

// Prepared: the document is complete. ReadAsItIs: what it holds so far has to be thrown away.
// Failed: the error text is set.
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
    // A guess for documents that are largely base64; the array grows when more markup remains.
    out.reserve(n / 8 + 256);
    qsizetype i = 0;
    while (i < n) {
        const void* found = std::memchr(p + i, '<', size_t(n - i));
        // Without a further '<' the rest of the input is text, which is copied before the loop
        // ends.
        const qsizetype at = found ? static_cast<const char*>(found) - p : n;
        appendReplacingExcluded(out, p + i, at - i);
        if (at == n)
            break;
        // One past the last byte of the construct; it stays -1 when the construct is not closed or
        // is unusual.
        qsizetype end = -1;
        // Comments, CDATA sections and processing instructions are taken whole, before the tag
        // scan. A "<data>" inside them is no element to the stream reader, so a block for it would
        // shift the pairing of those that follow.
        if (startsWithAt(at, "<!--")) {
            // The search starts behind the opening, so its own dashes cannot serve as the closing
            // ones.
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
                    // Jumps to the matching quote, so a '>' or '<' within an attribute value is
                    // passed over. A missing quote leaves end at -1.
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
            // A closing '>' was found and is not among the five bytes of "<data", so at + 5 is
            // within the input. The test of that byte keeps longer names such as <database> out.
            if (end >= 0 && !declaration && startsWithAt(at, "<data")
                && (isSpace(p[at + 5]) || p[at + 5] == '/' || p[at + 5] == '>')) {
                appendReplacingExcluded(out, p + at, end - at);
                i = end;
                DataBlock block;
                // A self-closing <data/> has nothing to decode but still gets its block, because
                // blocks are matched to elements by count.
                if (p[end - 2] != '/') {
                    Base64Decoder decoder;
                    // Only up to the next markup, where the decoder stops anyway: it sizes its
                    // output by what it is given.
                    const void* markup = std::memchr(p + end, '<', size_t(n - end));
                    const qsizetype limit = markup ? static_cast<const char*>(markup) - p : n;
                    // feed returns how much it took, so stop is the first byte the decoder left:
                    // the next markup, or the place of an error.
                    const qsizetype stop = end + decoder.feed(in.sliced(end, limit - end));
                    // Six is the length of "</data". White space may stand before the '>', and a
                    // longer name such as "</database>" fails the test for '>' below.
                    qsizetype close = stop + 6;
                    if (startsWithAt(stop, "</data")) {
                        while (close < n && isSpace(p[close]))
                            ++close;
                    }
                    // An error in the base64 stays one whatever follows it.
                    const bool whole = startsWithAt(stop, "</data") && close < n && p[close] == '>';
                    // When the decoder halts at other markup, such as a comment within the base64,
                    // neither condition holds. The block stays unextracted, i stays behind the
                    // start tag, and the content is copied for readData to decode.
                    if (decoder.hasError() || whole) {
                        if (!decoder.finish()) {
                            const qsizetype lineStart = in.lastIndexOf('\n', end - 1) + 1;
                            error = QStringLiteral("Line %1, column %2: The <data> is not valid base64.")
                                        .arg(std::count(p, p + end, '\n') + 1 + lineOffset)
                                        .arg(end - lineStart);
                            return Preparation::Failed;
                        }
                        // Just the line feeds stand in for the content. Resuming at stop lets the
                        // next round copy the end tag like any other tag.
                        out.append(decoder.lineFeeds(), '\n');
                        block.extracted = true;
                        block.bytes = decoder.takeBytes();
                        i = stop;
                    }
                }
                // Added for extracted and unextracted content alike: the n-th <data> start tag
                // must belong to the n-th block.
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

class XmlReader {
public:
    // With blocks, the content of the <data> elements decoded beforehand, in document order.
    XmlReader(const QByteArray& data, qint64 lineOffset, std::vector<DataBlock>* blocks)
        : mXml(data), mLineOffset(lineOffset), mBlocks(blocks)
    {
        // Without namespace processing an undeclared prefix is no error to the stream reader.
        mXml.setNamespaceProcessing(false);
    }

    Result<QVariant> read();

    // The hooks of readArrayElements and readDictionaryEntries.
    bool nextArrayElement(bool& end);
    bool nextDictionaryKey(bool& end, QString& key);
    bool readValue(QVariant& value, int depth);

private:
    bool fail(const QString& message);
    bool failFromReader();
    // Moves to the next start or end tag, skipping white space, comments and processing
    // instructions; anything else is an error.
    bool nextTag(QXmlStreamReader::TokenType& token);
    // Reads the content of a text-only element up to its end tag.
    template <typename Sink> bool readTextContent(Sink&& sink);
    bool readText(QString& text);
    bool readArray(QVariant& value, int depth);
    bool readDictionary(QVariant& value, int depth);
    bool readData(QVariant& value);
    bool readEmpty(QStringView name);

    QXmlStreamReader mXml;
    // Lines the caller skipped before the data, added to the line number of a message.
    qint64 mLineOffset;
    // Not owned; null when the stream reader gets the document whole, with its base64 still in
    // place.
    std::vector<DataBlock>* mBlocks;
    // Goes forward by one per <data> element read, in step with the walk that built the blocks.
    size_t mNextBlock = 0;
    QString mError;
};

bool XmlReader::fail(const QString& message)
{
    // The first message is kept, since it is the one raised closest to the cause. The result is
    // false in either case, so callers can write "return fail(...)".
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
            // White space between tags is layout. It is tested per token, so a single other
            // character in one is enough to fail.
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
    // Copied, because name() is a view of the current token and readNext below replaces that
    // token.
    const QString element = mXml.name().toString();
    for (;;) {
        switch (mXml.readNext()) {
        case QXmlStreamReader::Characters:
            // Comments and CDATA sections can split the text, so the sink may be called several
            // times or not at all. A sink that answers false has already recorded its message
            // through fail.
            if (!sink(mXml.text()))
                return false;
            break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
            break;
        case QXmlStreamReader::EndElement:
            // Child elements are refused below, so the first end tag is the element's own. The
            // reader stays on it, and the next readNext goes on behind it.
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
    // With no piece at all the caller's string is left untouched, so an empty <string> gives a
    // null string, as it does in the direct reader.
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
    // Allows white space and comments between the tags, so a <true> spread over two lines is
    // accepted.
    return readTextContent([&](QStringView piece) {
        if (!trimmed(piece).isEmpty())
            return fail(QStringLiteral("<%1/> holds text.").arg(name));
        return true;
    });
}

bool XmlReader::readData(QVariant& value)
{
    if (mBlocks) {
        // Guards the index: more elements than blocks means that the walk and the stream reader
        // disagree about the markup.
        if (mNextBlock >= mBlocks->size())
            return fail(QStringLiteral("Internal error: the <data> elements are out of step."));
        // The index moves on even if the block was not extracted, or the next element would get
        // the wrong block.
        DataBlock& block = (*mBlocks)[mNextBlock++];
        if (block.extracted) {
            // An extracted element holds at most line feeds here. Other text shows that this block
            // belongs to a different element, so its bytes must not be returned as a success.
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
    // One decoder is fed the pieces in order, since a comment may split the base64 anywhere, and
    // finish is called once, after the end tag.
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

bool XmlReader::nextArrayElement(bool& end)
{
    QXmlStreamReader::TokenType token;
    if (!nextTag(token))
        return false;
    // Each value is read through to its own end tag, so an end tag met here is the one of the
    // array.
    end = token == QXmlStreamReader::EndElement;
    return true;
}

bool XmlReader::nextDictionaryKey(bool& end, QString& key)
{
    QXmlStreamReader::TokenType token;
    if (!nextTag(token))
        return false;
    end = token == QXmlStreamReader::EndElement;
    if (end)
        return true;
    if (mXml.name() != u"key")
        return fail(QStringLiteral("Expected <key> in <dict>, found <%1>.").arg(mXml.name()));
    // readText stops on the end tag of the key; nextTag then moves to the start tag of the value,
    // which readValue expects as the current token.
    if (!readText(key) || !nextTag(token))
        return false;
    // The end tag is that of the dictionary, reached right after a key.
    if (token == QXmlStreamReader::EndElement)
        return fail(QStringLiteral("The key %1 has no value.").arg(quoted(key)));
    return true;
}

bool XmlReader::readArray(QVariant& value, int depth)
{
    return readArrayElements(*this, value, depth);
}

bool XmlReader::readDictionary(QVariant& value, int depth)
{
    return readDictionaryEntries(*this, value, depth);
}

bool XmlReader::readValue(QVariant& value, int depth)
{
    // The current token must be the start tag of the value, and success leaves the reader on its
    // end tag. This name is a view of the token, so it is not to be used after the next readNext.
    const QStringView name = mXml.name();
    if (name == u"dict" || name == u"array") {
        // Checked before the recursion, which bounds the stack on deeply nested input. The root is
        // at depth 1.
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
        // Passes a literal instead of the name, which readEmpty needs for its message after the
        // reader has moved on.
        if (!readEmpty(flag ? u"true" : u"false"))
            return false;
        value = QVariant(flag);
        return true;
    }
    if (name == u"integer" || name == u"real" || name == u"date") {
        // Copied for the comparisons below, because readText moves the reader past the start tag.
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
    // Stays empty until a root value has been tried, which tells a document without one from a
    // value that is itself empty.
    std::optional<QVariant> result;
    bool ok = true;
    while (ok) {
        const QXmlStreamReader::TokenType token = mXml.readNext();
        if (token == QXmlStreamReader::EndDocument)
            break;
        switch (token) {
        case QXmlStreamReader::StartDocument: {
            const QStringView encoding = mXml.documentEncoding();
            // A missing encoding is accepted. A declared one has to be UTF-8 in any letter case,
            // because fromXml has already checked the bytes as UTF-8.
            if (!encoding.isEmpty() && encoding.compare(u"UTF-8", Qt::CaseInsensitive) != 0)
                ok = fail(QStringLiteral("The XML declares the encoding %1; only UTF-8 is read.").arg(encoding));
            break;
        }
        case QXmlStreamReader::DTD:
            // Looks at what the stream reader itself found in the DTD, in addition to the scan of
            // the raw prolog in fromXml.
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
                // Leaves just the switch. The loop reads on to the end of the document, so what
                // follows the root is still checked.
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
            // After the value the next tag must be the end of <plist>; a start tag means a second
            // value.
            ok = readValue(value, 1) && nextTag(next);
            if (ok && next != QXmlStreamReader::EndElement)
                ok = fail(QStringLiteral("The <plist> holds more than one value."));
            // Also stored after a failure, without effect, because ok is tested before the result
            // is used.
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
    // Blocks left over mean that fewer <data> elements were read than the walk had counted, so
    // bytes may have gone to the wrong elements.
    if (ok && mBlocks && mNextBlock != mBlocks->size())
        ok = fail(QStringLiteral("Internal error: the <data> elements are out of step."));
    if (ok && !result)
        ok = fail(QStringLiteral("The XML holds no property list."));
    if (!ok)
        return Result<QVariant>::failure(mError);
    return Result<QVariant>::success(std::move(*result));
}

} // namespace

Result<QVariant> readWithStreamReader(QByteArrayView data, qint64 lineOffset)
{
    using Result = Result<QVariant>;
    PreparedDocument document;
    QString error;
    switch (prepareDocument(data, lineOffset, document, error)) {
    case Preparation::Failed:
        return Result::failure(error);
    case Preparation::ReadAsItIs:
        // Drops the part already walked, blocks included. usesBlocks is false again, so the reader
        // below gets no blocks and decodes the base64 itself.
        document = PreparedDocument();
        appendReplacingExcluded(document.xml, data.data(), data.size());
        break;
    case Preparation::Prepared:
        break;
    }
    // The reader keeps a pointer to the blocks, so the document has to live until read() returns.
    XmlReader reader(document.xml, lineOffset, document.usesBlocks ? &document.blocks : nullptr);
    return reader.read();
}

} // namespace platform::plistxml
