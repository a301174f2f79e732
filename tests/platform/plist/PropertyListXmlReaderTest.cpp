/*
 * Tests how PropertyList::fromXml turns XML property lists into QVariant values, and what it
 * answers when it refuses them. Tables pair a document with the value, or the piece of an error
 * message, that must come out, and SCOPED_TRACE makes a failure name its row. The helpers wrap a
 * body in a standard document, parse it, and write a value back for round trips. Values are
 * compared with StrictlyEqual, since the type inside the QVariant matters as well as the content.
 * The last test reads the same bodies by two routes and asks for the same outcome.
 */
#include "platform/plist/PropertyList.h"
#include "tests/platform/StrictVariantEquality.h"

#include <QDateTime>

#include <gtest/gtest.h>
#include <limits>

namespace {

using platform::PropertyList;
using plisttest::StrictlyEqual;

QByteArray plist(const QByteArray& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n"
        + body + "\n</plist>\n";
}

// Uses EXPECT and not ASSERT because a fatal assertion can stand only in a function that returns
// void. On an error the failure is recorded with its message and an invalid QVariant comes back,
// so the caller goes on and still has something to compare.
QVariant read(const QByteArray& xml)
{
    const auto result = PropertyList::fromXml(xml);
    EXPECT_TRUE(result.ok()) << result.errorString().toStdString();
    return result.ok() ? result.value() : QVariant();
}

// Counterpart of read: a failed write is recorded and gives an empty QByteArray.
QByteArray write(const QVariant& value)
{
    const auto result = PropertyList::toXml(value);
    EXPECT_TRUE(result.ok()) << result.errorString().toStdString();
    return result.ok() ? result.value() : QByteArray();
}

// Only the kinds the reader gives back, so that the value read compares strictly.
QVariant sampleOfEveryKind()
{
    QVariantMap task;
    // The text holds a four-byte UTF-8 character, which is a surrogate pair in QString, and the
    // characters & and <, which XML text cannot hold unescaped.
    task.insert(QStringLiteral("Name"), QString::fromUtf8("Water the plants \xF0\x9F\x8C\xB1 & <more>"));
    task.insert(QStringLiteral("StartDate"), QDateTime(QDate(2007, 1, 10), QTime(0, 0), Qt::UTC));
    // The length is passed because the first byte is zero: without it the constructor would stop
    // there and the value would be empty.
    task.insert(QStringLiteral("DayData"), QByteArray("\x00\x00\x00\x02\x00\x00\x00\x01\x00\x00\x00\x03", 12));
    // Zero and the two ends of the integer range. The largest qulonglong does not fit a signed
    // 64-bit integer, so the reader has to pick the unsigned type for it.
    task.insert(QStringLiteral("Counts"),
                QVariantList{QVariant::fromValue(qlonglong(0)),
                             QVariant::fromValue(std::numeric_limits<qlonglong>::min()),
                             QVariant::fromValue(std::numeric_limits<qulonglong>::max())});
    // 0.1 has no exact binary form, so it comes back equal only if the writer gives enough digits.
    // -3.0 has to stay a real although it is a whole number.
    task.insert(QStringLiteral("Reals"), QVariantList{0.1, -3.0, 1e300, std::numeric_limits<double>::infinity()});
    task.insert(QStringLiteral("Flags"), QVariantList{true, false});
    task.insert(QStringLiteral("Nothing"), QVariantMap());
    task.insert(QStringLiteral("None"), QVariantList());
    task.insert(QStringLiteral("Blank"), QString());
    // 1000 bytes make 1336 base64 characters: 334 groups of four, the last one padded.
    task.insert(QStringLiteral("Bytes"), QByteArray(1000, '\xA5'));
    QVariantMap root;
    root.insert(QStringLiteral("Tasks"), QVariantList{task, task});
    root.insert(QStringLiteral("Version"), QVariant::fromValue(qlonglong(1)));
    return root;
}

TEST(PropertyListXmlReader, RoundTripKeepsValuesTypesAndBytes)
{
    const QVariant value = sampleOfEveryKind();
    const QByteArray first = write(value);
    const QVariant back = read(first);
    EXPECT_PRED_FORMAT2(StrictlyEqual, value, back);
    // Writing the value that was read must give the same bytes again, a check that does not depend
    // on how values are compared. The toStdString calls let a failure print readable text.
    EXPECT_EQ(write(back).toStdString(), first.toStdString());
}

TEST(PropertyListXmlReader, GivesEachElementItsOwnType)
{
    // In the integer rows the type follows the size: 9223372036854775807 is the largest qlonglong,
    // and one more, 2^63, comes back as qulonglong. Hexadecimal and a plus sign are accepted, so
    // +0x1F is 31, and white space around a number is dropped.
    const struct {
        const char* body;
        // In the data rows white space is skipped and padding may be missing: AAEC gives the bytes
        // 0, 1, 2; AA and E= on two lines join to AAE= and give 0, 1; AA alone gives one zero
        // byte. When a dictionary repeats a key the later value stays, so a is "2".
        QVariant expected;
    } cases[] = {
        {"<integer>1</integer>", QVariant::fromValue(qlonglong(1))},
        {"<true/>", QVariant(true)},
        {"<true></true>", QVariant(true)},
        {"<false/>", QVariant(false)},
        {"<real>3</real>", QVariant(3.0)},
        {"<real>-0</real>", QVariant(-0.0)},
        {"<real> +1.5e3 </real>", QVariant(1500.0)},
        {"<real>NaN</real>", QVariant(std::numeric_limits<double>::quiet_NaN())},
        {"<real>-infinity</real>", QVariant(-std::numeric_limits<double>::infinity())},
        {"<string>1</string>", QVariant(QStringLiteral("1"))},
        {"<string/>", QVariant(QString())},
        {"<integer> -9223372036854775808 </integer>", QVariant::fromValue(std::numeric_limits<qlonglong>::min())},
        {"<integer>9223372036854775807</integer>", QVariant::fromValue(std::numeric_limits<qlonglong>::max())},
        {"<integer>9223372036854775808</integer>", QVariant::fromValue(qulonglong(9223372036854775808ULL))},
        {"<integer>+0x1F</integer>", QVariant::fromValue(qlonglong(31))},
        {"<integer>-0</integer>", QVariant::fromValue(qlonglong(0))},
        {"<date>2007-01-10T05:00:00Z</date>", QVariant(QDateTime(QDate(2007, 1, 10), QTime(5, 0), Qt::UTC))},
        {"<data>AAEC</data>", QVariant(QByteArray("\x00\x01\x02", 3))},
        {"<data>\n\tAA\n\tE=\n</data>", QVariant(QByteArray("\x00\x01", 2))},
        {"<data>AA</data>", QVariant(QByteArray("\x00", 1))},
        {"<data/>", QVariant(QByteArray())},
        {"<array><integer>1</integer><true/></array>", QVariant(QVariantList{QVariant::fromValue(qlonglong(1)), true})},
        {"<dict><key>a</key><string>1</string><key>a</key><string>2</string></dict>",
         QVariant(QVariantMap{{QStringLiteral("a"), QStringLiteral("2")}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        // A NaN is unequal to itself under ==, so the NaN row relies on StrictlyEqual to match two
        // of them.
        EXPECT_PRED_FORMAT2(StrictlyEqual, c.expected, read(plist(c.body)));
    }
}

TEST(PropertyListXmlReader, TakesWhatWellFormedXmlMayHold)
{
    // Several rows spell this text with entities, references or CDATA, or change what surrounds
    // it; the value must not depend on that. &#99; is the letter c.
    const QVariant abc(QStringLiteral("a<b&c"));
    // A literal CR LF or lone CR becomes LF, while &#13; is resolved after that step and stays a
    // CR. In the control-character row U+0001 and U+FFFF, which XML forbids, each turn into
    // U+FFFD. That row's literals are split before the b because b is a hex digit and would be
    // drawn into the \x escape.
    const struct {
        const char* name;
        QByteArray xml;
        QVariant expected;
    } cases[] = {
        {"predefined entities and references", plist("<string>a&lt;b&amp;&#99;</string>"), abc},
        {"CDATA and a comment", plist("<string>a<![CDATA[<b&]]><!-- x -->c</string>"), abc},
        {"comments between values", plist("<!-- a --><dict><!-- b --><key>k</key><!-- c --><true/></dict>"),
         QVariantMap{{QStringLiteral("k"), true}}},
        {"no declaration or DOCTYPE", "<plist><string>a&lt;b&amp;c</string></plist>", abc},
        {"a bare root value", "<string>a&lt;b&amp;c</string>", abc},
        {"a byte-order mark and leading white space", "\xEF\xBB\xBF\n  " + plist("<string>a&lt;b&amp;c</string>"), abc},
        {"lower-case encoding name",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?><plist><string>a&lt;b&amp;c</string></plist>", abc},
        {"line ends normalised", plist("<string>a\r\nb\rc</string>"), QStringLiteral("a\nb\nc")},
        {"carriage return by reference", plist("<string>a&#13;b</string>"), QStringLiteral("a\rb")},
        {"a control character the platform's writer let through",
         plist("<string>a\x01"
               "b\xEF\xBF\xBF</string>"),
         QString::fromUtf8("a\xEF\xBF\xBD"
                           "b\xEF\xBF\xBD")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_PRED_FORMAT2(StrictlyEqual, c.expected, read(c.xml));
    }
}

// Long base64 texts are decoded before the XML reader sees them; data in every other shape, and
// markup that only looks like data, must read the same.
TEST(PropertyListXmlReader, ReadsDataInEveryShape)
{
    // What AAEC decodes to. The look-alikes inside a comment, an instruction and a CDATA section
    // hold AAAA, three zero bytes, so decoding the wrong text would show in the result.
    const QByteArray bytes("\x00\x01\x02", 3);
    const QVariant data(bytes);
    const QVariant two(QVariantList{bytes, bytes});
    // Comments, references, CDATA sections and instructions can cut the base64 text into pieces,
    // which have to be joined before decoding: &#69; is E, so AA&#69;C is AAEC again. A '>' inside
    // a quoted attribute must not be taken for the end of the tag.
    const struct {
        const char* name;
        QByteArray xml;
        // An invalid QVariant marks a row that must be refused.
        QVariant expected;
    } cases[] = {
        {"spaces in the tags", plist("<data >AAEC</data >"), data},
        {"an attribute", plist("<data encoding=\"base64\">AAEC</data>"), data},
        {"a comment inside", plist("<data>AA<!-- c -->EC</data>"), data},
        {"a character reference inside", plist("<data>AA&#69;C</data>"), data},
        {"a CDATA section inside", plist("<data><![CDATA[AAEC]]></data>"), data},
        {"split by a processing instruction", plist("<array><data>AAEC</data><data>AA<?x y?>EC</data></array>"), two},
        {"empty and self-closing", plist("<array><data></data><data/><data>\n\t</data></array>"),
         QVariantList{QByteArray(), QByteArray(), QByteArray()}},
        {"data inside a comment", "<!-- <data>AAAA</data> --><plist><data>AAEC</data></plist>", data},
        {"data inside a processing instruction", "<?x <data>AAAA</data> ?><plist><data>AAEC</data></plist>", data},
        {"data inside CDATA", plist("<string><![CDATA[<data>AAAA</data>]]></string>"),
         QStringLiteral("<data>AAAA</data>")},
        {"'>' in an attribute", "<plist version=\">\"><data x='>'>AAEC</data></plist>", data},
        {"an internal DTD subset", "<!DOCTYPE plist [<!ELEMENT plist ANY>]><plist><data>AAEC</data></plist>", data},
        {"a similar element name", plist("<array><data>AAEC</data><datum/></array>"), QVariant()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = PropertyList::fromXml(c.xml);
        // Only the <datum> row comes here. Its name starts like data, yet it has to reach the
        // check for unknown elements even after a real <data> has been read.
        if (!c.expected.isValid()) {
            ASSERT_FALSE(result.ok());
            EXPECT_TRUE(result.errorString().contains(QLatin1String("Unknown element <datum>")))
                << result.errorString().toStdString();
            continue;
        }
        // A fatal assertion, since value() is used next; it ends the whole test, so the rows after
        // a failed one do not run.
        ASSERT_TRUE(result.ok()) << result.errorString().toStdString();
        EXPECT_PRED_FORMAT2(StrictlyEqual, c.expected, result.value());
    }
}

TEST(PropertyListXmlReader, ErrorsAfterDataTellTheRightLine)
{
    const auto after =
        PropertyList::fromXml(plist("<array>\n<data>\nAAAA\nAAAA\n</data>\n<integer>x</integer></array>"));
    ASSERT_FALSE(after.ok());
    EXPECT_TRUE(after.errorString().startsWith(QLatin1String("Line 9,"))) << after.errorString().toStdString();

    const auto inside = PropertyList::fromXml(plist("<array>\n<data>\nAA=A\n</data></array>"));
    ASSERT_FALSE(inside.ok());
    EXPECT_EQ(inside.errorString().toStdString(), "Line 5, column 6: The <data> is not valid base64.");
}

TEST(PropertyListXmlReader, RefusesMalformedInputWithAClearError)
{
    // A valid document, cut in half below to give truncated input.
    const QByteArray golden = write(sampleOfEveryKind());
    // One level more than allowed: 513, with the limit at 512. The arrays stay open, so the depth
    // error has to come before the missing end tags are noticed.
    QByteArray deep;
    for (int i = 0; i < PropertyList::kMaximumDepth + 1; ++i)
        deep += "<array>";
    // 200000 levels of 18 bytes, 3.6 million bytes in total. A reader that recursed without a
    // limit would be likely to run out of stack here and end the test program instead of failing
    // one row.
    QByteArray veryDeep;
    for (int i = 0; i < 200000; ++i)
        veryDeep += "<dict><key>k</key>";

    // Rows about a limit use the first value outside it: 18446744073709551616 is 2^64, one above
    // the largest qulonglong, and -9223372036854775809 is one below the smallest qlonglong. The
    // depth rows spell out 512, so they have to change together with kMaximumDepth.
    const struct {
        // In the base64 rows, AAAAA leaves one character over after a group of four, and its 6
        // bits cannot fill a byte. Padding has to end the text and fit the last group: AAA takes
        // one = and not two, AA takes two and not three.
        const char* name;
        // In the UTF-8 rows, C0 AF spells a one-byte character in two bytes, ED A0 80 is the
        // surrogate U+D800, and E2 82 lacks its third byte.
        QByteArray xml;
        // A piece of the error text, not the whole. The entity rows expect the declaration itself
        // to be refused. If the chain of four were expanded, the 10 letters of a would become 100
        // in b, 1000 in c, 10000 in d and 100000 in the string. An undeclared entity gives a
        // different message with a DOCTYPE than without one.
        const char* message;
    } cases[] = {
        {"empty", "", "The data is empty"},
        {"truncated", golden.left(golden.size() / 2), "Premature end of document"},
        {"no end of plist", plist("<true/>").replace("</plist>", ""), "Premature end of document"},
        {"mismatched end tag", plist("<array><true/></dict>"), "Line 4"},
        {"unknown element", plist("<foo/>"), "Unknown element <foo>"},
        {"empty plist", plist(""), "holds no value"},
        {"two values", plist("<true/><false/>"), "more than one value"},
        {"value without key", plist("<dict><string>x</string></dict>"), "Expected <key> in <dict>, found <string>"},
        {"key without value", plist("<dict><key>lonely</key></dict>"), "The key \"lonely\" has no value"},
        {"key outside a dictionary", plist("<array><key>k</key></array>"), "<key> outside a <dict>"},
        {"element inside a string", plist("<string>a<b/>c</string>"), "Unexpected <b> inside <string>"},
        {"text inside true", plist("<true>yes</true>"), "<true/> holds text"},
        {"text between values", plist("<array>loose<true/></array>"), "Unexpected text \"loose\""},
        {"two roots", "<plist><true/></plist><plist/>", "Extra content"},
        {"no root", "<?xml version=\"1.0\"?>", "Premature end of document"},
        {"empty integer", plist("<integer></integer>"), "\"\" is not an integer"},
        {"integer with letters", plist("<integer>12a</integer>"), "\"12a\" is not an integer"},
        {"integer with a point", plist("<integer>1.5</integer>"), "is not an integer"},
        {"integer too large", plist("<integer>18446744073709551616</integer>"), "is not an integer"},
        {"integer too small", plist("<integer>-9223372036854775809</integer>"), "is not an integer"},
        {"integer with two signs", plist("<integer>+-1</integer>"), "is not an integer"},
        {"hex without digits", plist("<integer>0x</integer>"), "is not an integer"},
        {"integer in full-width digits", plist("<integer>\xEF\xBC\x91</integer>"), "is not an integer"},
        {"real with letters", plist("<real>1.2.3</real>"), "\"1.2.3\" is not a real number"},
        {"empty real", plist("<real/>"), "is not a real number"},
        {"real out of range", plist("<real>1e999</real>"), "is not a real number"},
        {"month 13", plist("<date>2007-13-01T00:00:00Z</date>"), "is not a date of the form"},
        {"February 30", plist("<date>2007-02-30T00:00:00Z</date>"), "is not a date"},
        {"hour 25", plist("<date>2007-01-10T25:00:00Z</date>"), "is not a date"},
        {"year 0", plist("<date>0000-01-01T00:00:00Z</date>"), "is not a date"},
        {"day only", plist("<date>2007-01-10</date>"), "is not a date"},
        {"zone offset", plist("<date>2007-01-10T00:00:00+01:00</date>"), "is not a date"},
        {"base64 with a bad character", plist("<data>AAA*</data>"), "not valid base64"},
        {"base64 of one character", plist("<data>AAAAA</data>"), "not valid base64"},
        {"base64 with data after padding", plist("<data>AA==AA==</data>"), "not valid base64"},
        {"base64 with three padding", plist("<data>AA===</data>"), "not valid base64"},
        {"base64 with wrong padding", plist("<data>AAA==</data>"), "not valid base64"},
        {"base64 of padding alone", plist("<data>==</data>"), "not valid base64"},
        {"invalid UTF-8 byte", plist("<string>\xFF</string>"), "not UTF-8 text (byte 0xff at offset"},
        {"overlong UTF-8", plist("<string>\xC0\xAF</string>"), "not UTF-8 text"},
        {"encoded surrogate", plist("<string>\xED\xA0\x80</string>"), "not UTF-8 text"},
        {"truncated UTF-8", plist("<string>\xE2\x82"), "not UTF-8 text"},
        {"Latin-1 declared", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><plist><true/></plist>",
         "declares the encoding ISO-8859-1; only UTF-8 is read"},
        {"UTF-16 declared", "<?xml version=\"1.0\" encoding=\"UTF-16\"?><plist><true/></plist>", "only UTF-8"},
        {"nesting one too deep", plist(deep), "nests deeper than 512 levels"},
        {"nesting far too deep", plist(veryDeep), "nests deeper than 512 levels"},
        {"internal entity", "<!DOCTYPE plist [<!ENTITY e \"x\">]><plist><string>&e;</string></plist>",
         "Entity declarations are not allowed"},
        {"billion laughs",
         "<!DOCTYPE plist [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
         "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>"
         "<plist><string>&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;</string></plist>",
         "Entity declarations are not allowed"},
        {"parameter entity",
         "<!DOCTYPE plist [<!ENTITY % p \"<!ENTITY e 'x'>\"> %p;]><plist><string>&e;</string></plist>",
         "Entity declarations are not allowed"},
        {"external entity",
         "<!DOCTYPE plist [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><plist><string>&e;</string></plist>",
         "Entity declarations are not allowed"},
        {"entity after a comment",
         "<!DOCTYPE plist [<!-- <plist> --><!ENTITY e \"x\">]><plist><string>&e;</string></plist>",
         "Entity declarations are not allowed"},
        {"undeclared entity", plist("<string>&nbsp;</string>"), "The entity reference &nbsp; is not allowed"},
        {"undeclared entity without DOCTYPE", "<plist><string>&nbsp;</string></plist>", "Entity 'nbsp' not declared"},
        {"invalid character reference", plist("<string>&#1;</string>"), "Invalid character reference"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = PropertyList::fromXml(c.xml);
        // If a document is accepted by mistake, the value it was read as is printed.
        ASSERT_FALSE(result.ok()) << plisttest::describe(result.value());
        EXPECT_TRUE(result.errorString().contains(QLatin1String(c.message))) << result.errorString().toStdString();
    }
}

TEST(PropertyListXmlReader, ErrorsTellTheLine)
{
    const auto result = PropertyList::fromXml(plist("<dict>\n\t<key>Count</key>\n\t<integer>x</integer>\n</dict>"));
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(result.errorString().startsWith(QLatin1String("Line 6, column ")))
        << result.errorString().toStdString();

    const auto indented = PropertyList::fromXml("\n\n<plist>\n<foo/></plist>");
    ASSERT_FALSE(indented.ok());
    EXPECT_TRUE(indented.errorString().startsWith(QLatin1String("Line 4,"))) << indented.errorString().toStdString();
}

// The near side of the limit: exactly kMaximumDepth arrays are read, while
// RefusesMalformedInputWithAClearError uses one more and expects an error.
TEST(PropertyListXmlReader, ReadsAtTheMaximumDepth)
{
    QByteArray open;
    QByteArray close;
    for (int i = 0; i < PropertyList::kMaximumDepth; ++i) {
        open += "<array>";
        close += "</array>";
    }
    const QVariant value = read(plist(open + close));
    // The writer has to take the same depth, or a value that was read could not be saved again.
    EXPECT_EQ(PropertyList::toXml(value).ok(), true);
}

} // namespace

namespace {

// The document with an empty internal DTD subset, which leaves it to the stream reader alone.
QByteArray withInternalSubset(const QByteArray& body)
{
    // Apart from the DOCTYPE this matches what plist builds, so a different outcome comes from the
    // route taken and not from the content.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist [ ]>\n<plist version=\"1.0\">\n" + body
        + "\n</plist>\n";
}

// Documents in the writer's form are read in one pass; everything else by the stream reader.
// Both must give the same value, or both an error (whose wording may differ: the pre-pass over
// <data> reports its own).
TEST(PropertyListXmlReader, DirectReadingAgreesWithTheStreamReader)
{
    // U+FEFF in UTF-8. A conversion that takes a leading one for a mark would drop it, so the rows
    // put it at the start of strings and of a key, and once twice in a row.
    const QByteArray bom = "\xEF\xBB\xBF";
    // The rows carry no expected value: some are valid and some are not, and agreement is what
    // counts. They cover places where two readers easily part ways, such as references to
    // characters XML forbids (&#0;, &#xD800;), a literal ]]> in text, line ends, empty and
    // repeated keys, and white space inside tags. AA&#61;= is AA== once the reference is resolved.
    const QByteArray bodies[] = {
        "<string>plain</string>",
        "<string>" + bom + "starts with a byte-order mark</string>",
        "<string>" + bom + bom + "x</string>",
        "<dict><key>" + bom + "key</key><string>" + bom + "</string></dict>",
        "<string>a &amp; b &lt;c&gt; &quot;d&quot; &apos;e&apos; &#65;&#x42;&#x1F331;</string>",
        "<string>line\r\nends\rhere\r</string>",
        "<string>&#13;&#10;&#9;</string>",
        "<string>controls \x01\x1f and \xEF\xBF\xBE\xEF\xBF\xBF \xEF\xBF\xBD</string>",
        "<string>]]&gt; ] ]] </string>",
        "<string>a ]]> b</string>",
        "<string>&#0;</string>",
        "<string>&#xD800;</string>",
        "<string>&#xFFFE;</string>",
        "<string>&#x110000;</string>",
        "<string>&#65</string>",
        "<string>&nbsp;</string>",
        "<string/>",
        "<string></string>",
        "<string> </string>",
        "<dict><key/><string>empty key</string><key></key><string>again</string></dict>",
        "<dict><key>b</key><integer>1</integer><key>a</key><integer>2</integer><key>b</key><integer>3</integer></dict>",
        "<dict><key>a</key></dict>",
        "<dict><string>no key</string></dict>",
        "<array><true/><false/><true> </true><false>\n</false></array>",
        "<true>x</true>",
        "<array><integer> -12 </integer><integer>0x1F</integer><real>1e3</real><real>nan</real></array>",
        "<integer>twelve</integer>",
        "<integer/>",
        "<date>2007-01-10T05:00:00Z</date>",
        "<date>2007-02-30T05:00:00Z</date>",
        "<data>AAEC\n\tAw==\n</data>",
        "<data/>",
        "<data></data>",
        "<data>AA&#61;=</data>",
        "<data>A</data>",
        "<array/><dict/>",
        "<dict ><key>a</key><true/></dict>",
        "<dict><key>a</key ><true/></dict>",
        "<array><!-- comment --><true/></array>",
        "<array><?pi x?><true/></array>",
        "<array><![CDATA[x]]></array>",
        "<string><![CDATA[<x>]]></string>",
        "<array>text<true/></array>",
        "<plist><true/></plist>",
        "<unknown/>",
        "<key>k</key>",
    };
    for (const QByteArray& body : bodies) {
        SCOPED_TRACE(body.toStdString());
        const auto direct = PropertyList::fromXml(plist(body));
        const auto stream = PropertyList::fromXml(withInternalSubset(body));
        // If the two disagree, the error printed is that of the side that refused.
        ASSERT_EQ(direct.ok(), stream.ok())
            << (direct.ok() ? stream.errorString() : direct.errorString()).toStdString();
        if (direct.ok()) {
            EXPECT_PRED_FORMAT2(StrictlyEqual, stream.value(), direct.value());
            // Compares the written bytes as well, which does not rely on StrictlyEqual.
            EXPECT_EQ(write(direct.value()), write(stream.value()));
        } else {
            EXPECT_FALSE(direct.errorString().isEmpty());
        }
    }
}

} // namespace
