/*
 * Checks the reading side of PropertyList: fromText for the text form with braces and parentheses,
 * fromData for bytes and fromString for a string in either form. Most tests run a table of inputs
 * in a loop. Good input is compared by StrictlyEqual with a value built by hand, and bad input
 * must give an error containing a certain fragment. The text form has no number type, so its
 * numbers are expected as strings.
 */
#include "platform/plist/PropertyList.h"
#include "tests/platform/StrictVariantEquality.h"

#include <gtest/gtest.h>

namespace {

using platform::PropertyList;
using plisttest::StrictlyEqual;

// Uses EXPECT because ASSERT cannot return from a function with a result. A failed read is
// reported here and gives an invalid variant, so the caller's comparison normally fails as well.
QVariant readText(const QString& text)
{
    const auto result = PropertyList::fromText(text);
    EXPECT_TRUE(result.ok()) << result.errorString().toStdString();
    return result.ok() ? result.value() : QVariant();
}

// Decodes UTF-8, so that the two bytes C3 A9 in a literal become the one character U+00E9.
QString s(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// A file as an older version wrote it: every number and date a string, data in hex.
constexpr char kOldTextFile[] = R"({
    Format = "Zorvane Trevance Document";
    MajorVerion = 1; // minor versions follow
    /* the switches */
    ShowCountdownPast = 1;
    Tasks = (
        {
            Name = "Feed the \"cat\"\n\tdaily";
            StartDate = "2007-01-10 00:00:00 -0500";
            DayData = <00000002 00000001
                       00000003>;
            TargetRanges = (
                {Active = 1; MaximumDays = 5; MinimumDays = 3; StartDayOffset = 0; },
            );
        },
        {Name = 'Caf\U00e9 \351'; DayData = <>; TargetRanges = (); }
    );
}
)";

TEST(PropertyListTextReader, ReadsAFileOfTheOldTextForm)
{
    QVariantMap range{
        {s("Active"), s("1")}, {s("MaximumDays"), s("5")}, {s("MinimumDays"), s("3")}, {s("StartDayOffset"), s("0")}};
    // The three hex groups of DayData, split over two lines in the file, are joined to 12 bytes.
    // The length is given because the data begins with a zero byte, which would otherwise end the
    // literal.
    QVariantMap first{{s("Name"), s("Feed the \"cat\"\n\tdaily")},
                      {s("StartDate"), s("2007-01-10 00:00:00 -0500")},
                      {s("DayData"), QByteArray("\x00\x00\x00\x02\x00\x00\x00\x01\x00\x00\x00\x03", 12)},
                      {s("TargetRanges"), QVariantList{range}}};
    // Both escapes in the file mean the same letter: \U00e9 in hex, and \351 in octal, which is
    // 3*64 + 5*8 + 1 = 233 = 0xE9.
    QVariantMap second{
        {s("Name"), s("Caf\xC3\xA9 \xC3\xA9")}, {s("DayData"), QByteArray()}, {s("TargetRanges"), QVariantList()}};
    const QVariantMap expected{{s("Format"), s("Zorvane Trevance Document")},
                               {s("MajorVerion"), s("1")},
                               {s("ShowCountdownPast"), s("1")},
                               {s("Tasks"), QVariantList{first, second}}};
    EXPECT_PRED_FORMAT2(StrictlyEqual, QVariant(expected), readText(s(kOldTextFile)));

    // The same bytes through the entry point for any text property list.
    const auto any = PropertyList::fromData(kOldTextFile);
    ASSERT_TRUE(any.ok()) << any.errorString().toStdString();
    EXPECT_PRED_FORMAT2(StrictlyEqual, QVariant(expected), any.value());
}

TEST(PropertyListTextReader, ReadsStringsAndTheirEscapes)
{
    // The texts are escaped twice, once for C++ and once for the reader. An octal escape takes at
    // most three digits: in \7777 the first three give 511 = 0x1FF and the last 7 is an ordinary
    // character. \U takes up to four hex digits, so \U41 ends at the next backslash, and
    // \UD83D\UDE00 joins as a surrogate pair into one character. An unknown escape such as \q
    // stands for the character itself.
    const struct {
        const char* text;
        QString expected;
    } cases[] = {
        {"bare_$/:.-09", s("bare_$/:.-09")},
        {"\"\"", QString()},
        {"''", QString()},
        {"\"a\\\"b\\\\c\\'d\"", s("a\"b\\c'd")},
        {"'say \"hi\"'", s("say \"hi\"")},
        {"\"\\a\\b\\f\\n\\r\\t\\v\"", s("\a\b\f\n\r\t\v")},
        {"\"\\101\\0\\7777\"", QStringLiteral("A") + QChar(0) + QChar(0x1FF) + QStringLiteral("7")},
        {"\"\\U263a\\U41\\UD83D\\UDE00\"", s("\xE2\x98\xBA\x41\xF0\x9F\x98\x80")},
        {"\"\\q\"", s("q")},
        {"\"multi\nline\"", s("multi\nline")},
        {"\"caf\xC3\xA9\"", s("caf\xC3\xA9")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_PRED_FORMAT2(StrictlyEqual, QVariant(c.expected), readText(s(c.text)));
    }
}

TEST(PropertyListTextReader, ReadsContainersAndTheStringsFileForm)
{
    // The less obvious rules: a comma may follow the last element of an array, the later of two
    // equal keys wins, white space inside data is skipped, and pairs without outer braces make a
    // dictionary. A byte order mark and comments may surround a value.
    const struct {
        const char* text;
        QVariant expected;
    } cases[] = {
        {"()", QVariantList()},
        {"( a, b, )", QVariantList{s("a"), s("b")}},
        {"(a,(b,(c)))", QVariantList{s("a"), QVariantList{s("b"), QVariantList{s("c")}}}},
        {"{}", QVariantMap()},
        {"{ \"two words\" = {x=y;}; k = (); }",
         QVariantMap{{s("two words"), QVariantMap{{s("x"), s("y")}}}, {s("k"), QVariantList()}}},
        {"{ a = 1; a = 2; }", QVariantMap{{s("a"), s("2")}}},
        {"<>", QByteArray()},
        {"< 0F bd\n2a >", QByteArray("\x0f\xbd\x2a", 3)},
        {"a = b; \"c d\" = (e);", QVariantMap{{s("a"), s("b")}, {s("c d"), QVariantList{s("e")}}}},
        {"\xEF\xBB\xBF"
         "// comment\n  x  /* end */",
         s("x")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_PRED_FORMAT2(StrictlyEqual, c.expected, readText(s(c.text)));
    }
}

TEST(PropertyListTextReader, RefusesMalformedTextWithAClearError)
{
    // One level more than allowed, to pin the exact limit.
    QString deep(PropertyList::kMaximumDepth + 1, QLatin1Char('('));
    QString veryDeep;
    // Opens 100000 dictionaries. The reader has to give up at its limit, since following such
    // nesting by recursion could exhaust the stack.
    for (int i = 0; i < 100000; ++i)
        veryDeep += QStringLiteral("{a=");
    const struct {
        const char* name;
        QString text;
        const char* message;
    } cases[] = {
        {"empty", QString(), "holds no property list"},
        {"only a comment", s("  // nothing\n"), "holds no property list"},
        {"unterminated string", s("{\n a = \"open;\n}"), "Line 2: Unterminated quoted string"},
        {"backslash at the end", s("\"abc\\"), "Unterminated quoted string"},
        {"\\U without digits", s("\"\\Uxyz\""), "\\U without hex digits"},
        {"unterminated comment", s("(a, /* b"), "Unterminated comment"},
        {"unterminated array", s("(a, b"), "Unterminated array"},
        {"unterminated dictionary", s("{ a = b;"), "Unterminated dictionary"},
        {"missing comma", s("(a b)"), "Expected ',' or ')' in array, found 'b'"},
        {"missing equals", s("{ a b; }"), "Expected '=' after the key \"a\""},
        {"missing semicolon", s("{ a = b }"), "Expected ';' after the value of the key \"a\""},
        {"missing value", s("{ a = ; }"), "Unexpected character ';'"},
        {"array as key", s("{ (a) = b; }"), "Expected a string as dictionary key, found '('"},
        {"odd hex digits", s("<0fb>"), "odd number of hex digits"},
        {"bad hex digit", s("<0fxg>"), "Unexpected character 'x' in data"},
        {"unterminated data", s("<0f"), "Unterminated data"},
        {"trailing text", s("(a) b"), "Unexpected 'b' after the property list"},
        {"two strings", s("'it''"), "Unexpected ''' after the property list"},
        {"stray character", s("#"), "Unexpected character '#'"},
        {"control character", s("\x01"), "Unexpected character U+0001"},
        {"lone equals", s("a = "), "a value is missing"},
        {"strings file without semicolon", s("a = b"), "Expected ';'"},
        {"nesting one too deep", deep, "nests deeper than 512 levels"},
        {"nesting far too deep", veryDeep, "nests deeper than 512 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = PropertyList::fromText(c.text);
        // The description is built only when the assertion fails, which is when the result does
        // hold a value.
        ASSERT_FALSE(result.ok()) << plisttest::describe(result.value());
        EXPECT_TRUE(result.errorString().contains(QLatin1String(c.message))) << result.errorString().toStdString();
    }
}

TEST(PropertyListTextReader, ReadsAtTheMaximumDepth)
{
    // 512 opening and 512 closing parentheses. Writing the result shows that the writer accepts
    // the same depth as the reader.
    const QString text =
        QString(PropertyList::kMaximumDepth, QLatin1Char('(')) + QString(PropertyList::kMaximumDepth, QLatin1Char(')'));
    EXPECT_TRUE(PropertyList::toXml(readText(text)).ok());
}

// fromData and fromString tell the two forms apart by their first characters.
TEST(PropertyListAnyForm, TellsTheFormsApart)
{
    // Only the XML form has booleans: the element <true/> gives this value, while the bare word
    // true in the text form gives a string.
    const QVariant xmlTrue(true);
    // A leading '<' does not settle the form, since text data starts with it too. Even the next
    // letter is not enough: <dict/> is XML and <dead beef> is data, and both begin with "<d".
    const struct {
        const char* name;
        QByteArray data;
        QVariant expected;
    } cases[] = {
        {"XML with a declaration", "<?xml version=\"1.0\"?><plist><true/></plist>", xmlTrue},
        {"XML with a DOCTYPE", "<!DOCTYPE plist><plist><true/></plist>", xmlTrue},
        {"XML with a comment first", "<!-- c --><plist><true/></plist>", xmlTrue},
        {"bare XML value", "  <true/>", xmlTrue},
        {"XML dictionary root", "<dict/>", QVariantMap()},
        {"hex data", "<dead beef>", QByteArray("\xde\xad\xbe\xef", 4)},
        {"hex data, no space", "<0fbd>", QByteArray("\x0f\xbd", 2)},
        {"text dictionary", "\xEF\xBB\xBF{ a = b; }", QVariantMap{{s("a"), s("b")}}},
        {"text string", "true", s("true")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto fromBytes = PropertyList::fromData(c.data);
        ASSERT_TRUE(fromBytes.ok()) << fromBytes.errorString().toStdString();
        EXPECT_PRED_FORMAT2(StrictlyEqual, c.expected, fromBytes.value());
        // The same input as a string must give the same value as the bytes did.
        const auto fromText = PropertyList::fromString(QString::fromUtf8(c.data));
        ASSERT_TRUE(fromText.ok()) << fromText.errorString().toStdString();
        EXPECT_PRED_FORMAT2(StrictlyEqual, c.expected, fromText.value());
    }
}

TEST(PropertyListAnyForm, RefusesWhatIsNoTextPropertyList)
{
    // Bytes are checked as UTF-8 before they are parsed, and the error names the first bad one: in
    // the Latin-1 text, 13 bytes come before 0xe9, so its offset is 13. Zero bytes are valid
    // UTF-8, so they pass that check and are refused by the parser as U+0000. The inputs that
    // contain zeros need an explicit length.
    const struct {
        const char* name;
        QByteArray data;
        const char* message;
    } cases[] = {
        {"empty", QByteArray(), "The data is empty"},
        {"binary", QByteArray("bplist00\xd1\x01\x02", 11), "Binary property lists are not read"},
        {"Latin-1 text", "{ name = \"caf\xe9\"; }", "not UTF-8 text (byte 0xe9 at offset 13 is invalid)"},
        {"Latin-1 XML", "<plist><string>caf\xe9</string></plist>", "not UTF-8 text"},
        {"UTF-16", QByteArray("\xff\xfe<\0p\0", 6), "not UTF-8 text (byte 0xff at offset 0"},
        {"zeros", QByteArray(16, '\0'), "Unexpected character U+0000"},
        {"white space", "  \n\t", "holds no property list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = PropertyList::fromData(c.data);
        ASSERT_FALSE(result.ok());
        EXPECT_TRUE(result.errorString().contains(QLatin1String(c.message))) << result.errorString().toStdString();
    }
    EXPECT_FALSE(PropertyList::fromString(QString()).ok());
}

} // namespace
