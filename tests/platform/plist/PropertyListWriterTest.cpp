/*
 * Checks the exact XML that PropertyList::toXml writes and the values that it refuses. One test
 * compares a whole document, which fixes the header, the key order and the indentation; the others
 * mostly take one kind of value and compare only its element, cut out by bodyOf. Reals and strings
 * are also read back with fromXml, to show that what is written can be read again. Comparisons are
 * by character, so even a changed line break fails them.
 */
#include "platform/plist/PropertyList.h"
#include "tests/platform/StrictVariantEquality.h"

#include <QDateTime>
#include <QPoint>
#include <QSize>
#include <QTimeZone>
#include <QUrl>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

namespace {

using platform::PropertyList;
using plisttest::StrictlyEqual;

// A refused value is reported with its reason and gives an empty string, so the caller's
// comparison fails too instead of using a missing result.
std::string xmlOf(const QVariant& value)
{
    const auto result = PropertyList::toXml(value);
    EXPECT_TRUE(result.ok()) << result.errorString().toStdString();
    return result.ok() ? result.value().toStdString() : std::string();
}

// The part between the header and the footer, for tests of one value.
std::string bodyOf(const QVariant& value)
{
    const std::string xml = xmlOf(value);
    const std::string open = "<plist version=\"1.0\">\n";
    const auto begin = xml.find(open);
    const auto end = xml.rfind("</plist>\n");
    // Without the expected header or footer the whole text is returned, so that the failed
    // comparison shows what was written.
    if (begin == std::string::npos || end == std::string::npos)
        return xml;
    // Keeps the line break after the element: the string x gives "<string>x</string>\n".
    return xml.substr(begin + open.size(), end - begin - open.size());
}

// The bytes 0, 1, 2 and so on. They are all different for the counts used here, 52 and 200, so a
// lost or swapped byte changes the result.
QByteArray countingBytes(int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes.append(char(i));
    return bytes;
}

TEST(PropertyListWriter, WritesEveryKindAsThePlatformDoes)
{
    QVariantMap nested;
    nested.insert(QStringLiteral("Bytes"), QByteArray("\x00\x01\x02", 3));
    // Above the signed 64-bit range: handled as a signed number it would come out as -1.
    nested.insert(QStringLiteral("Large"), QVariant::fromValue(std::numeric_limits<quint64>::max()));
    QVariantMap root;
    root.insert(QStringLiteral("Array"), QVariantList{1, QStringLiteral("two"), false});
    // One byte more than fits on a line. At one tab a line holds 68 characters, which encode 51
    // bytes, so the last byte gets the line "Mw==" to itself.
    root.insert(QStringLiteral("Data"), countingBytes(52));
    root.insert(QStringLiteral("Date"), QDateTime(QDate(2007, 1, 10), QTime(5, 0), Qt::UTC));
    root.insert(QStringLiteral("Empty Array"), QVariantList());
    root.insert(QStringLiteral("Empty Dictionary"), QVariantMap());
    root.insert(QStringLiteral("Integer"), -42);
    root.insert(QStringLiteral("Nested"), nested);
    root.insert(QStringLiteral("Real"), 0.1);
    root.insert(QStringLiteral("Text"), QStringLiteral("Tom & Jerry <tv>"));
    root.insert(QStringLiteral("True"), true);
    // QVariantMap sorts keys by character code, not by alphabet: "True" starts with 0x54, "apple"
    // with 0x61 and the last key with 0xC4.
    root.insert(QStringLiteral("apple"), QStringLiteral("after the capitals"));
    root.insert(QString::fromUtf8("\xC3\x84pfel"), QString::fromUtf8("caf\xC3\xA9"));

    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n"
        "<dict>\n"
        "\t<key>Array</key>\n"
        "\t<array>\n"
        "\t\t<integer>1</integer>\n"
        "\t\t<string>two</string>\n"
        "\t\t<false/>\n"
        "\t</array>\n"
        "\t<key>Data</key>\n"
        "\t<data>\n"
        "\tAAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4vMDEy\n"
        "\tMw==\n"
        "\t</data>\n"
        "\t<key>Date</key>\n"
        "\t<date>2007-01-10T05:00:00Z</date>\n"
        "\t<key>Empty Array</key>\n"
        "\t<array/>\n"
        "\t<key>Empty Dictionary</key>\n"
        "\t<dict/>\n"
        "\t<key>Integer</key>\n"
        "\t<integer>-42</integer>\n"
        "\t<key>Nested</key>\n"
        "\t<dict>\n"
        "\t\t<key>Bytes</key>\n"
        "\t\t<data>\n"
        "\t\tAAEC\n"
        "\t\t</data>\n"
        "\t\t<key>Large</key>\n"
        "\t\t<integer>18446744073709551615</integer>\n"
        "\t</dict>\n"
        "\t<key>Real</key>\n"
        "\t<real>0.1</real>\n"
        "\t<key>Text</key>\n"
        "\t<string>Tom &amp; Jerry &lt;tv&gt;</string>\n"
        "\t<key>True</key>\n"
        "\t<true/>\n"
        "\t<key>apple</key>\n"
        "\t<string>after the capitals</string>\n"
        "\t<key>\xC3\x84pfel</key>\n"
        "\t<string>caf\xC3\xA9</string>\n"
        "</dict>\n"
        "</plist>\n";
    EXPECT_EQ(xmlOf(root), expected);
}

TEST(PropertyListWriter, ScalarRootsAndEmptyValues)
{
    EXPECT_EQ(bodyOf(QStringLiteral("x")), "<string>x</string>\n");
    // An empty string keeps separate opening and closing tags, unlike the empty containers below.
    // Empty data also keeps both tags, each on its own line.
    EXPECT_EQ(bodyOf(QString()), "<string></string>\n");
    EXPECT_EQ(bodyOf(QVariantList()), "<array/>\n");
    EXPECT_EQ(bodyOf(QVariantMap()), "<dict/>\n");
    EXPECT_EQ(bodyOf(QByteArray()), "<data>\n</data>\n");
    EXPECT_EQ(bodyOf(QVariantList{QByteArray()}), "<array>\n\t<data>\n\t</data>\n</array>\n");
}

// Base64 lines are indented like their <data> tag and hold 76 characters less 8 per tab; the
// lines' indentation stops at 8 tabs, the closing tag's does not.
TEST(PropertyListWriter, WrapsDataByIndentation)
{
    // 200 bytes encode to 268 characters. At depth 0 that is three lines of 76 and one of 40; at
    // depth 8 and deeper it is 22 lines of 12 and one of 4.
    const QByteArray bytes = countingBytes(200);
    // The depths 7, 8 and 9 surround the point where the lines stop moving to the right.
    for (int depth : {0, 1, 2, 7, 8, 9, 12}) {
        SCOPED_TRACE(depth);
        QVariant value = bytes;
        // Each round puts the value into one more array, which indents it by one more tab.
        for (int i = 0; i < depth; ++i)
            value = QVariantList{value};
        const std::string xml = xmlOf(value);
        const int lineTabs = depth > 8 ? 8 : depth;
        const size_t width = size_t(76 - 8 * lineTabs);
        const std::string open = std::string(size_t(depth), '\t') + "<data>\n";
        const std::string close = std::string(size_t(depth), '\t') + "</data>\n";
        const auto begin = xml.find(open);
        // Finds the start of the closing tag's indentation, so the loop below ends just after the
        // last line of data.
        const auto end = xml.find(close);
        ASSERT_NE(begin, std::string::npos);
        ASSERT_NE(end, std::string::npos);
        std::string encoded;
        size_t position = begin + open.size();
        while (position < end) {
            const auto newline = xml.find('\n', position);
            std::string line = xml.substr(position, newline - position);
            // Together with the check for further tabs below, this requires exactly lineTabs tabs.
            // At depth 12 that is 8, although the tags have 12.
            ASSERT_EQ(line.substr(0, size_t(lineTabs)), std::string(size_t(lineTabs), '\t'));
            line.erase(0, size_t(lineTabs));
            ASSERT_EQ(line.find('\t'), std::string::npos);
            position = newline + 1;
            // Only the last line may be shorter than the full width.
            if (position < end)
                EXPECT_EQ(line.size(), width);
            else
                EXPECT_LE(line.size(), width);
            encoded += line;
        }
        // The joined lines must decode to the input, so wrapping neither drops nor repeats a
        // character.
        EXPECT_EQ(QByteArray::fromBase64(QByteArray::fromStdString(encoded)), bytes);
    }
}

TEST(PropertyListWriter, WritesRealsInShortestRoundTripForm)
{
    // The text is the shortest that reads back as the same double. Whole numbers have no decimal
    // point, and the pairs 1e16 and 1e17, 0.0001 and 1.5e-5 lie on either side of the change to
    // exponents, which have at least two digits. Negative zero keeps its sign.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.1, "0.1"},
        {3.0, "3"},
        {-2.5, "-2.5"},
        {100000.0, "100000"},
        {1e16, "10000000000000000"},
        {1e17, "1e+17"},
        {1.2345678901234568e17, "1.2345678901234568e+17"},
        {0.0001, "0.0001"},
        {1.5e-5, "1.5e-05"},
        {1.0 / 3.0, "0.3333333333333333"},
        {5e-324, "5e-324"},
        {DBL_MAX, "1.7976931348623157e+308"},
        {1e100, "1e+100"},
        {0.0, "0"},
        {-0.0, "-0"},
        {std::numeric_limits<double>::infinity(), "+infinity"},
        {-std::numeric_limits<double>::infinity(), "-infinity"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(bodyOf(c.value), std::string("<real>") + c.text + "</real>\n");
        const auto read = PropertyList::fromXml(xmlOf(c.value).c_str());
        ASSERT_TRUE(read.ok()) << read.errorString().toStdString();
        // The table includes nan, which is unequal to itself under ==, so StrictlyEqual has to
        // treat it specially.
        EXPECT_PRED_FORMAT2(StrictlyEqual, QVariant(c.value), read.value());
    }
    // A float needs its own shortest form: widened to double first, 0.1f would be written as
    // 0.10000000149011612.
    EXPECT_EQ(bodyOf(0.1f), "<real>0.1</real>\n");
    EXPECT_EQ(bodyOf(16777216.0f), "<real>16777216</real>\n");
}

TEST(PropertyListWriter, WritesEveryIntegerType)
{
    // Mostly the limits of each type, where a conversion to a narrower type or one of the other
    // sign would show. A char is written as its number, so 'A' gives 65. The ulong row expects
    // 2^64 - 1 and therefore a platform where long has 64 bits.
    const struct {
        QVariant value;
        const char* text;
    } cases[] = {
        {QVariant::fromValue(qint8(-128)), "-128"},
        {QVariant::fromValue(quint8(255)), "255"},
        {QVariant::fromValue(char('A')), "65"},
        {QVariant::fromValue(short(-32768)), "-32768"},
        {QVariant::fromValue(ushort(65535)), "65535"},
        {QVariant::fromValue(int(std::numeric_limits<int>::min())), "-2147483648"},
        {QVariant::fromValue(uint(4294967295u)), "4294967295"},
        {QVariant::fromValue(long(-7)), "-7"},
        {QVariant::fromValue(ulong(std::numeric_limits<ulong>::max())), "18446744073709551615"},
        {QVariant::fromValue(std::numeric_limits<qlonglong>::min()), "-9223372036854775808"},
        {QVariant::fromValue(std::numeric_limits<qulonglong>::max()), "18446744073709551615"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(bodyOf(c.value), std::string("<integer>") + c.text + "</integer>\n");
    }
    // A bool has elements of its own and must not be written as the integer 1 or 0.
    EXPECT_EQ(bodyOf(true), "<true/>\n");
    EXPECT_EQ(bodyOf(false), "<false/>\n");
}

TEST(PropertyListWriter, WritesDatesInUtcToTheSecond)
{
    const QTimeZone newYork("America/New_York");
    // Midnight in New York is 05:00 UTC in January and 04:00 in July, when daylight saving time
    // applies. The local-time row expects the first of these, so the process has to run in a zone
    // five hours behind UTC in January. Milliseconds are dropped, not rounded: 12:30:59.999 stays
    // at second 59. The 1969 row lies half a second before the epoch, where cutting a negative
    // count of seconds towards zero would give 1970 instead.
    const struct {
        QDateTime date;
        const char* text;
    } cases[] = {
        {QDateTime(QDate(2007, 1, 10), QTime(0, 0), newYork), "2007-01-10T05:00:00Z"},
        {QDateTime(QDate(2007, 7, 10), QTime(0, 0), newYork), "2007-07-10T04:00:00Z"},
        {QDateTime(QDate(2007, 1, 10), QTime(0, 0), Qt::LocalTime), "2007-01-10T05:00:00Z"},
        {QDateTime(QDate(2001, 1, 1), QTime(12, 30, 59, 999), Qt::UTC), "2001-01-01T12:30:59Z"},
        {QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59, 500), Qt::UTC), "1969-12-31T23:59:59Z"},
        {QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC), "0001-01-01T00:00:00Z"},
        {QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59), Qt::UTC), "9999-12-31T23:59:59Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(bodyOf(c.date), std::string("<date>") + c.text + "</date>\n");
    }
}

TEST(PropertyListWriter, KeepsCarriageReturnsAndReplacesWhatXmlCannotCarry)
{
    // A carriage return is written as a character reference, because an XML parser turns a bare
    // one into a line feed. Characters that XML 1.0 forbids, among them most control characters,
    // U+FFFE, U+FFFF and lone surrogates, become U+FFFD, the bytes EF BF BD. A proper surrogate
    // pair is kept as one character, and so are U+007F and U+0085, which XML allows.
    const struct {
        QString text;
        const char* written;
    } cases[] = {
        {QStringLiteral("a\"b'c"), "a\"b'c"},
        {QStringLiteral("tab\tline\nend"), "tab\tline\nend"},
        {QStringLiteral("cr\rcrlf\r\n"), "cr&#13;crlf&#13;\n"},
        {QString(QChar(0)) + QStringLiteral("\x01\x1f"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {QStringLiteral("x") + QChar(0xFFFE) + QChar(0xFFFF) + QChar(0xFFFD), "x\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {QStringLiteral("lone ") + QChar(0xD800) + QStringLiteral(" and ") + QChar(0xDC00),
         "lone \xEF\xBF\xBD and \xEF\xBF\xBD"},
        {QString::fromUtf8("\xF0\x9F\x98\x80 \x7F \xC2\x85"), "\xF0\x9F\x98\x80 \x7F \xC2\x85"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(bodyOf(c.text), std::string("<string>") + c.written + "</string>\n");
        const auto read = PropertyList::fromXml(xmlOf(c.text).c_str());
        ASSERT_TRUE(read.ok()) << read.errorString().toStdString();
        // Writing what was read must give the same XML again, so replacing characters a second
        // time changes nothing more.
        const auto again = PropertyList::toXml(read.value());
        ASSERT_TRUE(again.ok());
        EXPECT_EQ(again.value().toStdString(), xmlOf(c.text));
    }
    // A carriage return survives the round trip; the replaced characters read as U+FFFD.
    const auto cr = PropertyList::fromXml(xmlOf(QStringLiteral("a\rb\r\nc")).c_str());
    ASSERT_TRUE(cr.ok());
    EXPECT_PRED_FORMAT2(StrictlyEqual, QVariant(QStringLiteral("a\rb\r\nc")), cr.value());
}

TEST(PropertyListWriter, ReplacedKeysStaySortedAndUnique)
{
    QVariantMap map;
    map.insert(QStringLiteral("b"), 1);
    map.insert(QStringLiteral("\x01"), 2); // sorts first, becomes U+FFFD and so sorts last
    map.insert(QStringLiteral("\x02"), 3); // becomes the same key; the later one stays
    // Three entries give two keys. Had the map's own order been kept, the replaced key would stand
    // before "b"; had the keys not been merged, the dictionary would hold the same key twice.
    EXPECT_EQ(bodyOf(map),
              "<dict>\n"
              "\t<key>b</key>\n"
              "\t<integer>1</integer>\n"
              "\t<key>\xEF\xBF\xBD</key>\n"
              "\t<integer>3</integer>\n"
              "</dict>\n");
}

TEST(PropertyListWriter, RefusesValuesNoPropertyListCanHold)
{
    // One array is one level, and the loop adds 511 more, which makes 512. The number inside does
    // not count as a level.
    QVariantList deep{1};
    QVariant nested = deep;
    for (int i = 1; i < PropertyList::kMaximumDepth; ++i)
        nested = QVariantList{nested};
    EXPECT_TRUE(PropertyList::toXml(nested).ok()); // exactly the maximum depth
    // One more array makes 513 levels, the smallest depth that is refused.
    const QVariant tooDeep = QVariantList{nested};

    // A QStringList is refused although it looks like an array: only a QVariantList is written as
    // one. Two rows hide the bad value in a container, so the writer has to report errors from
    // inside as well. The year -1 is the one directly before the year 1, since QDate has no year
    // 0, and 10000 would need a fifth digit.
    const struct {
        const char* name;
        QVariant value;
        const char* message;
    } cases[] = {
        {"empty variant", QVariant(), "cannot hold an empty value"},
        {"point", QPoint(1, 2), "cannot hold a value of type QPoint"},
        {"string list", QStringList{QStringLiteral("a")}, "QStringList"},
        {"inside an array", QVariantList{1, QVariant::fromValue(QSize(1, 1))}, "QSize"},
        {"inside a dictionary", QVariantMap{{QStringLiteral("k"), QVariant::fromValue(QUrl())}}, "QUrl"},
        {"invalid date", QDateTime(), "invalid date"},
        {"year 10000", QDateTime(QDate(10000, 1, 1), QTime(0, 0), Qt::UTC), "outside 1 to 9999"},
        {"year -1", QDateTime(QDate(-1, 12, 31), QTime(0, 0), Qt::UTC), "outside 1 to 9999"},
        {"too deep", tooDeep, "deeper than 512"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = PropertyList::toXml(c.value);
        ASSERT_FALSE(result.ok());
        EXPECT_TRUE(result.errorString().contains(QLatin1String(c.message))) << result.errorString().toStdString();
    }
}

} // namespace
