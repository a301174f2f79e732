/*
 * Parses a property list straight from its bytes in one forward pass, with a cursor that take()
 * moves past each literal it matches. read() handles the prolog and the optional <plist> wrapper
 * and calls readValue, which chooses by tag name; arrays and dictionaries go to the shared loops,
 * which call back for each element, key and nested value. A false from a step travels up to read()
 * and ends as nullopt, so steps neither restore the cursor nor clear a half-set output. Each step
 * expects the cursor exactly where the one before left it.
 */
#include "platform/plist/PropertyList.h"
#include "platform/plist/PropertyListXmlCollections_p.h"
#include "platform/plist/PropertyListXmlDirectReader_p.h"
#include "platform/plist/PropertyListXmlScalars_p.h"
#include "platform/text/Base64Decoder.h"
#include "platform/text/TextDecoding.h"

#include <array>
#include <charconv>
#include <cstring>
#include <optional>
#include <vector>

namespace platform::plistxml {
namespace {

// Reads documents in the form the writers produce: the standard declaration and DOCTYPE, tags
// without attributes (but <plist version="1.0">), text with the predefined entities and character
// references, white space between elements. It reads the bytes once, decoding <data> as it goes,
// and declines (nullopt) anything else and every error, which leaves the document to the full
// reader: its answer and its messages hold for everything this one declines.
class DirectReader {
public:
    // Keeps pointers into the data without copying it, so the bytes must outlive the reader.
    explicit DirectReader(QByteArrayView data) : mP(data.data()), mEnd(data.data() + data.size()) {}

    std::optional<QVariant> read();

    // The hooks of readArrayElements and readDictionaryEntries.
    bool nextArrayElement(bool& end)
    {
        skipSpace();
        // This hook has no failure of its own: input that is neither the end tag nor a value is
        // left for readValue to refuse.
        end = take("</array>");
        return true;
    }
    bool nextDictionaryKey(bool& end, QString& key)
    {
        skipSpace();
        end = take("</dict>");
        if (end)
            return true;
        if (take("<key>")) {
            // An empty <key/> skips this and leaves the fresh, empty string the dictionary loop
            // passed in.
            if (!readKey(key))
                return false;
        } else if (!take("<key/>")) {
            return false;
        }
        // A key followed directly by </dict> is not noticed here; readValue declines it, because
        // no tag name starts with '/'.
        skipSpace();
        return true;
    }
    bool readValue(QVariant& value, int depth);

private:
    bool at(QByteArrayView literal) const
    {
        // The length is tested first, so memcmp stays within the data.
        return mEnd - mP >= literal.size() && std::memcmp(mP, literal.data(), size_t(literal.size())) == 0;
    }
    bool take(QByteArrayView literal)
    {
        // A mismatch leaves the cursor alone, which lets callers try one literal after another.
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
    // Searched from front to back by readKey, which also keeps it short.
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
    // Stops at the first byte that is not a letter, so a space before "/>" or an attribute matches
    // neither ending and is declined. The name stays a view into the input.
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
    // A failure can leave the cursor partway through the tag, which does no harm because the whole
    // document is then given up.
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
    // This byte also leads ordinary characters, such as U+FF01 (EF BC 81), so readText looks at
    // the next two bytes before it replaces anything.
    special[0xEF] = true;
    return special;
}();

void appendUtf8(QByteArray& out, char32_t u)
{
    // The one caller passes code points that isXmlCharacter accepted, so no surrogate and nothing
    // above 0x10FFFF arrives. U+20AC takes the three-byte branch and gives E2 82 AC.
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
    // Leaves out the surrogates, U+FFFE and U+FFFF. A reference to one of these makes the reader
    // decline, while the raw bytes of U+FFFE in text are replaced.
    return u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u <= 0xD7FF) || (u >= 0xE000 && u <= 0xFFFD)
        || (u >= 0x10000 && u <= 0x10FFFF);
}

// The text up to the next '<'; a null string when there is none.
bool DirectReader::readText(QString& text)
{
    const void* found = std::memchr(mP, '<', size_t(mEnd - mP));
    if (!found)
        return false;
    const char* const begin = mP;
    const char* const end = static_cast<const char*>(found);
    // The cursor goes to the '<' before any decoding, so takeEndTag can follow, and readKey can
    // measure the raw text by it.
    mP = end;
    const char* q = begin;
    while (q < end && !kSpecialTextByte[uchar(*q)])
        ++q;
    // Text without special bytes is decoded from the input in one go, without the intermediate
    // copy below.
    if (q == end) {
        text = begin == end ? QString() : decodeUtf8(QByteArrayView(begin, end - begin));
        return true;
    }
    QByteArray decoded(begin, q - begin);
    // An estimate: references shrink, but a control character grows from one byte to three.
    decoded.reserve(end - begin);
    while (q < end) {
        const char c = *q;
        if (!kSpecialTextByte[uchar(c)]) {
            decoded.append(c);
            ++q;
        } else if (c == '\r') {
            ++q;
            // For "\r\n" nothing is added here, and the line feed is copied on the next turn; a
            // lone '\r' becomes '\n'. Both "a\r\nb" and "a\rb" give "a\nb".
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
            // Continues after the semicolon, so a decoded character is not looked at again:
            // "&amp;lt;" gives the four characters "&lt;", not '<'.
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
                // Just the lower-case x marks hexadecimal. "&#X41;" is tried as decimal, fails on
                // the X and is declined.
                const bool hex = name[1] == 'x';
                const QByteArrayView digits = name.sliced(hex ? 2 : 1);
                // With at most eight digits neither 99999999 nor FFFFFFFF overflows 32 bits; the
                // range check below then refuses what is no character.
                if (digits.isEmpty() || digits.size() > 8)
                    return false;
                std::uint32_t value = 0;
                const auto [stop, error] =
                    std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
                // from_chars stops at the first byte that is no digit, so the stop position shows
                // whether the whole reference was a number.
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
    text = decodeUtf8(decoded);
    return true;
}

bool DirectReader::readTextElement(QByteArrayView name, bool empty, QString& text)
{
    // A tag such as <string/> has no end tag to take.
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
    // The cache compares undecoded bytes. Equal bytes decode to equal text, while two spellings of
    // one key, such as "&amp;" and "&#38;", merely get separate entries.
    const QByteArrayView bytes(begin, mP - begin);
    if (!takeEndTag("key"))
        return false;
    for (const CachedKey& cached : mKeys) {
        if (cached.bytes == bytes) {
            // The string just decoded is dropped for the shared one, so the gain is in memory, not
            // in decoding.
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
    // The decoder has to take each byte up to the '<' and finish cleanly. A comment inside the
    // element passes this test but fails at the end tag below.
    if (decoder.feed(QByteArrayView(mP, size)) != size || !decoder.finish())
        return false;
    mP += size;
    value = QVariant(decoder.takeBytes());
    return takeEndTag("data");
}

bool DirectReader::readDictionary(QVariant& value, int depth)
{
    return readDictionaryEntries(*this, value, depth);
}

bool DirectReader::readArray(QVariant& value, int depth)
{
    return readArrayElements(*this, value, depth);
}

bool DirectReader::readValue(QVariant& value, int depth)
{
    QByteArrayView name;
    bool empty = false;
    if (!take("<") || !readStartTag(name, empty))
        return false;
    if (name == "dict" || name == "array") {
        // read() starts at depth 1 and the loops add one per level. Containers alone are checked,
        // so a scalar inside the deepest permitted one still passes.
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
            // White space between the tags is let pass, so "<true> </true>" reads as true.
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
        // Strings keep their white space, whereas the parsers for the scalars below trim it.
        value = QVariant(std::move(text));
        return true;
    }
    // An unknown element also has its text read here and is declined in the last branch.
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
    // The declaration may be absent, but one that differs by a single byte, such as single quotes,
    // is declined. The DOCTYPE below is treated alike.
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
    // Anything after the root but white space, even a comment, declines the document.
    if (mP != mEnd)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<QVariant> readDirectly(QByteArrayView data)
{
    return DirectReader(data).read();
}

} // namespace platform::plistxml
