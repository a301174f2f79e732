/*
 * Checks string constants, strict decoding and encoding, UUID creation, trimming, tokenizing,
 * token matching and percent escapes. Conversions that can fail return an optional, and the tests
 * compare whether it holds a value before looking inside. Bad input gives no value instead of a
 * repaired string, while requests for more characters than exist throw. The escape tests go in
 * both directions: first a round trip, then a table of escapes, valid and malformed.
 */
#include "kelmora_kit/cocoa/strings/CUString.h"

#include "platform/services/AssertionHandler.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

QString withNul()
{
    static constexpr char16_t text[] = u"emoji \U0001F600 and NUL \0 end";
    // The explicit length keeps the text after the embedded NUL, which would otherwise end the
    // string. One is subtracted because the array size includes the literal's own terminator.
    return QString::fromUtf16(text, std::size(text) - 1);
}

TEST(CUString, ConstantsAndSingleCharacters)
{
    EXPECT_EQ(stringWithCRLF(), QStringLiteral("\r\n"));
    EXPECT_EQ(horizontalEllipsisString(), QString(QChar(0x2026)));
    // One character, not three full stops.
    EXPECT_EQ(horizontalEllipsisString().size(), 1);
    EXPECT_EQ(stringWithCharacter(u'\u00e9'), QStringLiteral("\u00e9"));
}

TEST(CUString, StringWithDataDecodesStrictly)
{
    struct Case {
        QByteArray bytes;
        QStringConverter::Encoding encoding;
        std::optional<QString> expected;
    };
    // Decoding is all or nothing: a single bad byte gives nullopt, with no replacement character.
    // Empty input is valid and gives an empty string, so callers can tell it from a failure. The
    // Latin-1 row accepts the lone byte E9, which would be an unfinished sequence in UTF-8.
    const Case cases[] = {
        {QByteArray("caf\xc3\xa9"), QStringConverter::Utf8, QStringLiteral("caf\u00e9")},
        {QByteArray(), QStringConverter::Utf8, QString()},
        {QByteArray("a\0b", 3), QStringConverter::Utf8, QString::fromUtf16(u"a\0b", 3)},
        {QByteArray("\xc3"), QStringConverter::Utf8, std::nullopt}, // truncated sequence
        {QByteArray("a\xff"
                    "b"),
         QStringConverter::Utf8, std::nullopt},                             // not UTF-8
        {QByteArray("\xed\xa0\x80"), QStringConverter::Utf8, std::nullopt}, // encoded surrogate
        {QByteArray("caf\xe9"), QStringConverter::Latin1, QStringLiteral("caf\u00e9")},
        // A byte-order mark is a character wherever it stands.
        {QByteArray("\xEF\xBB\xBF"), QStringConverter::Utf8, QStringLiteral("\uFEFF")},
        {QByteArray("\xEF\xBB\xBF"
                    "a"),
         QStringConverter::Utf8, QStringLiteral("\uFEFFa")},
        {QByteArray("a\xEF\xBB\xBF"
                    "b"),
         QStringConverter::Utf8, QStringLiteral("a\uFEFFb")},
        {QByteArray("a\xEF\xBB\xBF"), QStringConverter::Utf8, QStringLiteral("a\uFEFF")},
        {QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"), QStringConverter::Utf8, QStringLiteral("\uFEFF\uFEFF")},
        {QByteArray("\xFF\xFE"
                    "a\0",
                    4),
         QStringConverter::Utf16LE, QStringLiteral("\uFEFFa")},
    };
    for (const auto& c : cases) {
        const auto decoded = stringWithData(c.bytes, c.encoding);
        // ASSERT stops before the values are compared. The bytes are printed as hex because some
        // rows cannot be shown as text.
        ASSERT_EQ(decoded.has_value(), c.expected.has_value()) << c.bytes.toHex().constData();
        if (decoded) {
            EXPECT_EQ(*decoded, *c.expected) << c.bytes.toHex().constData();
        }
    }
    EXPECT_EQ(stringWithASCIIData("plain text"), QStringLiteral("plain text"));
    // ASCII conversion refuses anything outside its range in both directions instead of
    // substituting a question mark.
    EXPECT_FALSE(stringWithASCIIData("caf\xc3\xa9"));
    EXPECT_EQ(dataUsingASCIIEncoding(QStringLiteral("abc")), QByteArray("abc"));
    EXPECT_FALSE(dataUsingASCIIEncoding(QStringLiteral("caf\u00e9")));
    EXPECT_EQ(dataUsingUTF8Encoding(QStringLiteral("caf\u00e9")), QByteArray("caf\xc3\xa9"));
}

TEST(CUString, UUIDStringsAreNewAndWellFormed)
{
    // Upper-case digits and no braces are required, whereas QUuid's default text form is lower
    // case inside braces.
    const QRegularExpression form(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    const QString first = stringWithUUID();
    EXPECT_TRUE(form.match(first).hasMatch()) << first.toStdString();
    EXPECT_NE(first, stringWithUUID());
}

TEST(CUString, PathAndLastCharacters)
{
    EXPECT_EQ(pathByRemovingLeadingSlash(QStringLiteral("/a/b")), QStringLiteral("a/b"));
    EXPECT_EQ(pathByRemovingLeadingSlash(QStringLiteral("a/b")), QStringLiteral("a/b"));
    // Only one slash is removed, so "//a" still begins with a slash afterwards.
    EXPECT_EQ(pathByRemovingLeadingSlash(QStringLiteral("//a")), QStringLiteral("/a"));
    EXPECT_EQ(lastCharacter(QStringLiteral("abc")), QStringLiteral("c"));
    EXPECT_EQ(lastCharacters(QStringLiteral("abc"), 2), QStringLiteral("bc"));
    EXPECT_EQ(lastCharacters(QStringLiteral("abc"), 3), QStringLiteral("abc"));
    EXPECT_EQ(lastCharacters(QStringLiteral("abc"), 0), QString());
    // Asking for 4 of 3 characters throws and is not shortened to what is there. Asking for
    // exactly 3, as above, is still allowed. The last character of an empty string fails in the
    // same way, as 1 of 0.
    EXPECT_THROW(lastCharacters(QStringLiteral("abc"), 4), platform::InternalInconsistency);
    EXPECT_THROW(lastCharacter(QString()), platform::InternalInconsistency);
}

TEST(CUString, Tokenize)
{
    struct Case {
        QString text;
        QStringList tokens;
    };
    // Runs of separators count as one, and separators at either end add nothing, so no token is
    // ever empty. Text made only of whitespace therefore gives an empty list, not a list with one
    // empty string.
    const Case cases[] = {
        {QStringLiteral("one two"), {QStringLiteral("one"), QStringLiteral("two")}},
        {QStringLiteral("  lead\t\ttabs\n\nand lines  "),
         {QStringLiteral("lead"), QStringLiteral("tabs"), QStringLiteral("and"), QStringLiteral("lines")}},
        {QStringLiteral("a\u00a0b\u2028c\u3000d"), {"a", "b", "c", "d"}}, // no-break, line and ideographic separators
        {QStringLiteral("word"), {QStringLiteral("word")}},
        {QStringLiteral(" \n\t "), {}},
        {QString(), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tokenize(c.text), c.tokens) << c.text.toStdString();
}

TEST(CUString, TokenMatching)
{
    const QString text = QStringLiteral("The Quick brown fox");
    struct Case {
        QStringList tokens;
        bool caseInsensitive;
        bool any;
        bool all;
    };
    // With no tokens, "any" is false and "all" is true, so an empty search matches everything
    // through matchesAllTokens and nothing through matchesAnyTokens. An empty token needs its own
    // check, because QString::contains would find it in every text.
    const Case cases[] = {
        {{}, false, false, true},
        {{QStringLiteral("quick")}, false, false, false},
        {{QStringLiteral("quick")}, true, true, true},
        {{QStringLiteral("fox"), QStringLiteral("wolf")}, false, true, false},
        {{QStringLiteral("fox"), QStringLiteral("brown")}, false, true, true},
        {{QString()}, false, false, false}, // an empty token occurs nowhere
        {{QStringLiteral("fox"), QString()}, false, true, false},
    };
    for (const auto& c : cases) {
        // Both functions run on the same row, so their answers are seen to differ only in how the
        // tokens are combined.
        EXPECT_EQ(matchesAnyTokens(text, c.tokens, c.caseInsensitive), c.any) << c.tokens.join(u',').toStdString();
        EXPECT_EQ(matchesAllTokens(text, c.tokens, c.caseInsensitive), c.all) << c.tokens.join(u',').toStdString();
    }
}

TEST(CUString, PercentEscapesRoundTrip)
{
    // The texts cover reserved punctuation, a literal percent sign, multi-byte characters and an
    // embedded NUL, each of which has to come back unchanged.
    const QString texts[] = {
        QString(),
        QStringLiteral("plain"),
        QStringLiteral("a b/c?d=e&f#g"),
        QStringLiteral("100% sure"),
        QStringLiteral("!$&'()*+,-./:;=?@_~"),
        QStringLiteral("caf\u00e9 \u65e5\u672c"),
        withNul(),
    };
    for (const QString& text : texts) {
        const QString escaped = stringByAddingPercentEscapes(text);
        // Even characters that URLs may carry unescaped, such as "-" and "~", must be escaped.
        // This check would let a raw accented letter through, since Qt counts it as a letter; the
        // exact comparison after the loop covers that.
        for (QChar c : escaped)
            EXPECT_TRUE(c.isLetterOrNumber() || c == u'%') << escaped.toStdString();
        EXPECT_EQ(stringByReplacingPercentEscapes(escaped), text) << escaped.toStdString();
    }
    // The accented letter is escaped byte by byte from its UTF-8 form, so one character becomes
    // two escapes.
    EXPECT_EQ(stringByAddingPercentEscapes(QStringLiteral("a b~\u00e9")), QStringLiteral("a%20b%7E%C3%A9"));
}

TEST(CUString, ReplacingPercentEscapesReplacesEveryEscape)
{
    struct Case {
        QString text;
        std::optional<QString> expected;
    };
    // In "%2541" the "%25" becomes "%" and the following "41" is already plain text, giving "%41";
    // a second pass would wrongly turn it into "A". The decoded bytes must also form valid UTF-8
    // together, so "%C3" fails alone but works when "%A9" follows. Hex digits are accepted in
    // either case.
    const Case cases[] = {
        {QStringLiteral("a%20b%20c"), QStringLiteral("a b c")},
        {QStringLiteral("%7e%7E"), QStringLiteral("~~")},
        {QStringLiteral("caf%C3%A9"), QStringLiteral("caf\u00e9")},
        {QStringLiteral("\u00e9%20\u00e9"), QStringLiteral("\u00e9 \u00e9")}, // literal non-ASCII kept
        {QStringLiteral("%2541"), QStringLiteral("%41")},                     // decoded once only
        {QStringLiteral("no escapes"), QStringLiteral("no escapes")},
        {QStringLiteral("%C3"), std::nullopt},    // incomplete UTF-8
        {QStringLiteral("%FF%FE"), std::nullopt}, // not UTF-8
        {QStringLiteral("50%"), std::nullopt},    // malformed escapes
        {QStringLiteral("%4"), std::nullopt},
        {QStringLiteral("%G0"), std::nullopt},
        // A byte-order mark, escaped or literal, leading, inner or trailing, is kept.
        {QStringLiteral("%EF%BB%BF"), QStringLiteral("\uFEFF")},
        {QStringLiteral("%EF%BB%BFa"), QStringLiteral("\uFEFFa")},
        {QStringLiteral("a%EF%BB%BFb"), QStringLiteral("a\uFEFFb")},
        {QStringLiteral("a%EF%BB%BF"), QStringLiteral("a\uFEFF")},
        {QStringLiteral("\uFEFF%41"), QStringLiteral("\uFEFFA")},
        {QStringLiteral("a\uFEFF%41"), QStringLiteral("a\uFEFFA")},
        {QStringLiteral("%41\uFEFF"), QStringLiteral("A\uFEFF")},
    };
    for (const auto& c : cases) {
        const auto replaced = stringByReplacingPercentEscapes(c.text);
        // A malformed escape makes the whole call fail; no row expects a partly decoded string.
        ASSERT_EQ(replaced.has_value(), c.expected.has_value()) << c.text.toStdString();
        if (replaced) {
            EXPECT_EQ(*replaced, *c.expected) << c.text.toStdString();
        }
    }
}

} // namespace
