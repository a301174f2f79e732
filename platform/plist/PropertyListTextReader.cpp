// The reader of the old text form:
//   dictionary  { key = value; ... }       keys are strings, each pair ends with ';'
//   array       ( value, value, ... )      a comma may follow the last value
//   data        < 0fbd 2a >                pairs of hex digits, white space between them
//   string      "quoted" or 'quoted', or bare: letters, digits and _ $ / : . -
// with // and /* */ comments. Quoted strings take the escapes \a \b \f \n \r \t \v, \ and one to
// three octal digits (a Latin-1 character), \U and one to four hex digits (a UTF-16 unit), and a
// backslash before any other character stands for that character. A text whose first value is a
// string followed by '=' is a dictionary without braces (the strings-file form).
#include "platform/plist/PropertyList.h"
#include "platform/text/HexDigits.h"

namespace platform {
namespace {

bool isSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == 0x2028
        || c == 0x2029;
}

// Because '/' is included, /usr/lib is one bare string and a//b holds no comment: comments are
// seen only where skipSpace runs, between tokens.
bool isBareCharacter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'$'
        || c == u'/' || c == u':' || c == u'.' || c == u'-';
}

// Names a character for an error message: printable ASCII in quotes, anything else by code, so a
// line feed shows as U+000A and a space as U+0020.
QString describe(char16_t c)
{
    if (c > 0x20 && c < 0x7F)
        return QStringLiteral("'%1'").arg(QChar(c));
    return QStringLiteral("U+") + QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

// A recursive-descent parser over a single cursor, mPos. readString, readData and readArray expect
// the cursor on the first character of their token, while readValue skips leading space itself; on
// success each leaves it just past what it read. A false return means mError is already set, so
// callers only pass it up. An instance reads once, as neither the cursor nor the error is reset,
// and the viewed text must outlive it.
class TextReader {
public:
    explicit TextReader(QStringView text) : mText(text) {}

    Result<QVariant> read();

private:
    bool atEnd() const { return mPos >= mText.size(); }
    // Requires !atEnd(); callers test that first.
    char16_t peek() const { return mText[mPos].unicode(); }
    qsizetype lineAt(qsizetype position) const;
    bool fail(const QString& message) { return failAt(mPos, message); }
    bool failAt(qsizetype position, const QString& message);
    // Skips white space and comments; false only for an unterminated comment.
    bool skipSpace();
    bool readValue(QVariant& value, int depth);
    bool readString(QString& text);
    bool readQuoted(QString& text);
    bool readData(QVariant& value);
    bool readArray(QVariant& value, int depth);
    // Reads pairs up to '}' or, for the strings-file form, to the end of the text.
    bool readPairs(QVariantMap& map, int depth, bool braced, qsizetype start);

    QStringView mText;
    qsizetype mPos = 0;
    QString mError;
};

// Counts line feeds before the position, starting from 1, so CR LF counts as one line. The scan is
// linear but runs only when an error is recorded.
qsizetype TextReader::lineAt(qsizetype position) const
{
    qsizetype line = 1;
    for (qsizetype i = 0; i < position && i < mText.size(); ++i)
        if (mText[i] == u'\n')
            ++line;
    return line;
}

bool TextReader::failAt(qsizetype position, const QString& message)
{
    // The first error wins: it is the one closest to the cause, and later calls while unwinding
    // cannot replace it.
    if (mError.isEmpty())
        mError = QStringLiteral("Line %1: %2").arg(lineAt(position)).arg(message);
    return false;
}

bool TextReader::skipSpace()
{
    while (!atEnd()) {
        const char16_t c = peek();
        if (isSpace(c)) {
            ++mPos;
        } else if (c == u'/' && mPos + 1 < mText.size() && mText[mPos + 1] == u'/') {
            // Stops at the line break, which the next pass skips as white space.
            while (!atEnd() && peek() != u'\n' && peek() != u'\r')
                ++mPos;
        } else if (c == u'/' && mPos + 1 < mText.size() && mText[mPos + 1] == u'*') {
            const qsizetype start = mPos;
            const qsizetype end = mText.indexOf(u"*/", mPos + 2);
            if (end < 0)
                return failAt(start, QStringLiteral("Unterminated comment."));
            mPos = end + 2;
        } else {
            break;
        }
    }
    return true;
}

bool TextReader::readQuoted(QString& text)
{
    // Kept for the unterminated case, so the error names the line where the string opened and not
    // the end of the text.
    const qsizetype start = mPos;
    const QChar quote = mText[mPos++];
    text.clear();
    for (;;) {
        // Copies the stretch up to the next quote or backslash in one go. Only the opening kind of
        // quote ends the string, so "it's" needs no escape.
        qsizetype run = mPos;
        while (run < mText.size() && mText[run] != quote && mText[run] != u'\\')
            ++run;
        text.append(mText.mid(mPos, run - mPos));
        mPos = run;
        if (atEnd())
            return failAt(start, QStringLiteral("Unterminated quoted string."));
        if (mText[mPos] == quote) {
            ++mPos;
            return true;
        }
        ++mPos; // the backslash
        if (atEnd())
            return failAt(start, QStringLiteral("Unterminated quoted string."));
        const char16_t c = peek();
        ++mPos;
        switch (c) {
        case u'a':
            text.append(QChar(0x07));
            break;
        case u'b':
            text.append(QChar(0x08));
            break;
        case u'f':
            text.append(QChar(0x0C));
            break;
        case u'n':
            text.append(QChar(0x0A));
            break;
        case u'r':
            text.append(QChar(0x0D));
            break;
        case u't':
            text.append(QChar(0x09));
            break;
        case u'v':
            text.append(QChar(0x0B));
            break;
        case u'U': {
            uint unit = 0;
            int digits = 0;
            // Stops at the first non-hex character or after four digits: \U41g gives U+0041
            // followed by g. Each escape is one UTF-16 unit, so a character beyond U+FFFF takes
            // two, one for each surrogate.
            while (digits < 4 && !atEnd() && hexDigitValue(peek()) >= 0) {
                unit = unit * 16 + uint(hexDigitValue(peek()));
                ++mPos;
                ++digits;
            }
            if (digits == 0)
                return failAt(mPos, QStringLiteral("\\U without hex digits."));
            text.append(QChar(char16_t(unit)));
            break;
        }
        default:
            if (c >= u'0' && c <= u'7') {
                uint code = c - u'0';
                // The first digit is already consumed, so at most two more are taken: \101 gives
                // 1, then 8, then 65, which is 'A'; in \1012 the final 2 is ordinary text.
                for (int digits = 1; digits < 3 && !atEnd() && peek() >= u'0' && peek() <= u'7'; ++digits)
                    code = code * 8 + (peek() - u'0'), ++mPos;
                text.append(QChar(char16_t(code)));
            } else {
                text.append(QChar(c));
            }
        }
    }
}

bool TextReader::readString(QString& text)
{
    const char16_t c = peek();
    if (c == u'"' || c == u'\'')
        return readQuoted(text);
    const qsizetype start = mPos;
    while (!atEnd() && isBareCharacter(peek()))
        ++mPos;
    // A bare string cannot be empty; this is also where a character that starts no value at all
    // ends up.
    if (mPos == start)
        return fail(QStringLiteral("Unexpected character %1.").arg(describe(c)));
    text = mText.mid(start, mPos - start).toString();
    return true;
}

bool TextReader::readData(QVariant& value)
{
    const qsizetype start = mPos++;
    QByteArray bytes;
    // The first digit of a pair still waiting for its second, or -1 between pairs. For <0f bd>, 0
    // waits, f completes 0x0F, then b and d make 0xBD. White space leaves it alone, so it may even
    // split a pair. Comments are not recognised here, and <> gives an empty byte array.
    int high = -1;
    for (;;) {
        if (atEnd())
            return failAt(start, QStringLiteral("Unterminated data."));
        const char16_t c = peek();
        if (c == u'>')
            break;
        if (!isSpace(c)) {
            const int nibble = hexDigitValue(c);
            if (nibble < 0)
                return fail(QStringLiteral("Unexpected character %1 in data.").arg(describe(c)));
            if (high < 0) {
                high = nibble;
            } else {
                bytes.append(char(high << 4 | nibble));
                high = -1;
            }
        }
        ++mPos;
    }
    if (high >= 0)
        return fail(QStringLiteral("The data has an odd number of hex digits."));
    ++mPos;
    value = QVariant(std::move(bytes));
    return true;
}

bool TextReader::readArray(QVariant& value, int depth)
{
    const qsizetype start = mPos++;
    QVariantList list;
    for (;;) {
        if (!skipSpace())
            return false;
        if (atEnd())
            return failAt(start, QStringLiteral("Unterminated array."));
        // Tested before each element, which admits both () and a comma after the last value, as in
        // (a, b,). A lone comma, as in (, a), is still refused by readValue.
        if (peek() == u')')
            break;
        QVariant element;
        if (!readValue(element, depth + 1) || !skipSpace())
            return false;
        list.append(std::move(element));
        if (atEnd())
            return failAt(start, QStringLiteral("Unterminated array."));
        if (peek() == u',') {
            ++mPos;
            continue;
        }
        if (peek() != u')')
            return fail(QStringLiteral("Expected ',' or ')' in array, found %1.").arg(describe(peek())));
    }
    ++mPos;
    value = QVariant(std::move(list));
    return true;
}

// Each round reads one complete key = value; pair, and the ';' is required after the last one too.
// With braced false, the end of the text is the only way to finish, so a '}' is refused as a key.
// start is used only to place the error for a missing '}'.
bool TextReader::readPairs(QVariantMap& map, int depth, bool braced, qsizetype start)
{
    for (;;) {
        if (!skipSpace())
            return false;
        if (atEnd()) {
            if (braced)
                return failAt(start, QStringLiteral("Unterminated dictionary."));
            return true;
        }
        if (braced && peek() == u'}') {
            ++mPos;
            return true;
        }
        const char16_t c = peek();
        // Checked ahead of readString so that the message speaks of a dictionary key.
        if (c != u'"' && c != u'\'' && !isBareCharacter(c))
            return fail(QStringLiteral("Expected a string as dictionary key, found %1.").arg(describe(c)));
        QString key;
        if (!readString(key) || !skipSpace())
            return false;
        if (atEnd() || peek() != u'=')
            return fail(QStringLiteral("Expected '=' after the key \"%1\".").arg(key));
        ++mPos;
        QVariant element;
        if (!readValue(element, depth + 1) || !skipSpace())
            return false;
        if (atEnd() || peek() != u';')
            return fail(QStringLiteral("Expected ';' after the value of the key \"%1\".").arg(key));
        ++mPos;
        // A repeated key replaces the earlier value, so the last one wins.
        map.insert(key, std::move(element));
    }
}

// Dispatches on the first character: containers, data, or else a string. depth is the level a
// container starting here would have, counted from 1 at the root; strings and data ignore it.
bool TextReader::readValue(QVariant& value, int depth)
{
    if (!skipSpace())
        return false;
    if (atEnd())
        return fail(QStringLiteral("Unexpected end of text; a value is missing."));
    const char16_t c = peek();
    if (c == u'{' || c == u'(') {
        // Bounds the recursion before descending, so hostile or broken input cannot exhaust the
        // stack: 512 nested containers are read, the 513th fails.
        if (depth > PropertyList::kMaximumDepth)
            return fail(
                QStringLiteral("The property list nests deeper than %1 levels.").arg(PropertyList::kMaximumDepth));
        if (c == u'(')
            return readArray(value, depth);
        QVariantMap map;
        const qsizetype start = mPos++;
        if (!readPairs(map, depth, true, start))
            return false;
        value = QVariant(std::move(map));
        return true;
    }
    if (c == u'<')
        return readData(value);
    QString text;
    if (!readString(text))
        return false;
    value = QVariant(std::move(text));
    return true;
}

Result<QVariant> TextReader::read()
{
    using Result = Result<QVariant>;
    if (mText.startsWith(QChar(0xFEFF)))
        mPos = 1;
    // Remembered so that the strings-file form can be read again from its first key.
    const qsizetype begin = mPos;
    if (!skipSpace())
        return Result::failure(mError);
    if (atEnd())
        return Result::failure(QStringLiteral("The text holds no property list."));
    QVariant value;
    if (!readValue(value, 1) || !skipSpace())
        return Result::failure(mError);
    if (!atEnd()) {
        // For a text such as "a" = "b"; the string "a" has just been read as the value and '='
        // follows. The cursor goes back and readPairs reads "a" again, now as a key. Passing depth
        // 1 gives the values the same limit as inside a braced root dictionary.
        if (value.typeId() == QMetaType::QString && peek() == u'=') {
            mPos = begin;
            QVariantMap map;
            if (!readPairs(map, 1, false, begin))
                return Result::failure(mError);
            return Result::success(QVariant(std::move(map)));
        }
        // Only white space and comments may follow the value; a second value is an error, not
        // ignored.
        fail(QStringLiteral("Unexpected %1 after the property list.").arg(describe(peek())));
        return Result::failure(mError);
    }
    return Result::success(std::move(value));
}

} // namespace

Result<QVariant> PropertyList::fromText(QStringView text)
{
    return TextReader(text).read();
}

} // namespace platform
