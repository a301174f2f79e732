/*
 * Checks the text formatters directly, without a widget. Formatters answer three separate
 * questions: whether text may stand in the field while it is being edited, which value finished
 * text has, and which text shows a value. The first is covered by a table of parameterised cases;
 * the other two have tests for numbers, for a numbered set of strings and for plain text. An empty
 * optional is the answer for "no value" or "no text", so the tests look at its presence before its
 * content.
 */
#include "kelmora_kit/cocoa/strings/CAMPMSuffixFormatter.h"
#include "kelmora_kit/cocoa/strings/CFixedFormatter.h"
#include "kelmora_kit/cocoa/strings/CFixedIntFormatter.h"
#include "kelmora_kit/cocoa/strings/CFixedStringSetFormatter.h"

#include <climits>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QStringList kMonths{"January", "February", "March",     "April",   "May",      "June",
                          "July",    "August",   "September", "October", "November", "December"};

struct PartialCase {
    const char* name;
    // Shared ownership lets Google Test copy the cases while they keep using the same formatter.
    std::shared_ptr<kelmora::Formatter> formatter;
    QString partial;
    bool valid;
};

class PartialStringTest : public ::testing::TestWithParam<PartialCase> {};

TEST_P(PartialStringTest, AcceptsOrRefusesWithoutReplacement)
{
    const PartialCase& c = GetParam();
    // Starts with a value so that the test notices if the call leaves it alone. It has to be
    // cleared whether the text is accepted or refused.
    std::optional<QString> replacement = QStringLiteral("stale");
    EXPECT_EQ(c.formatter->isPartialStringValidNewEditingString(c.partial, replacement), c.valid) << c.name;
    EXPECT_FALSE(replacement.has_value());
}

auto fixed(unsigned places, bool spaces)
{
    return std::make_shared<CFixedFormatter>(places, spaces);
}
auto minutes()
{
    return std::make_shared<CFixedIntFormatter>(2, 0, 59, true, true);
}

// Several refused texts are short enough, which isolates the character rule: "-1" and "7a" fit two
// places but are not all digits. Allowing spaces admits the ordinary space only, not tab, newline
// or no-break space. For the string set only the length of the longest name, 9, and the kind of
// character count, so "Sept mbe" passes although it is no month, while the 10 letters of
// "Septembers" do not.
INSTANTIATE_TEST_SUITE_P(
    Formatters, PartialStringTest,
    ::testing::Values(
        PartialCase{"fixed within places", fixed(3, false), "abc", true},
        PartialCase{"fixed past places", fixed(3, false), "abcd", false},
        PartialCase{"fixed space refused", fixed(5, false), "a b", false},
        PartialCase{"fixed space allowed", fixed(5, true), "a b", true},
        PartialCase{"fixed tab refused though spaces allowed", fixed(5, true), "a\tb", false},
        PartialCase{"fixed newline refused", fixed(5, true), "a\nb", false},
        PartialCase{"fixed no-break space refused", fixed(5, true), QString::fromUtf8("a\u00a0b"), false},
        PartialCase{"int empty", minutes(), "", true}, PartialCase{"int digits", minutes(), "75", true},
        PartialCase{"int letter", minutes(), "7a", false}, PartialCase{"int third digit", minutes(), "123", false},
        PartialCase{"int sign", minutes(), "-1", false},
        PartialCase{"set up to longest", std::make_shared<CFixedStringSetFormatter>(kMonths, 1), "Sept mbe", true},
        PartialCase{"set past longest", std::make_shared<CFixedStringSetFormatter>(kMonths, 1), "Septembers", false},
        PartialCase{"ampm PM", std::make_shared<CAMPMSuffixFormatter>(), "PM", true},
        PartialCase{"ampm space", std::make_shared<CAMPMSuffixFormatter>(), "P M", false},
        PartialCase{"ampm four", std::make_shared<CAMPMSuffixFormatter>(), "PMXY", false}));

struct IntValueCase {
    bool forceValid;
    QString text;
    std::optional<int> value;
};

TEST(CFixedIntFormatter, ObjectValueClampsOrRefuses)
{
    // With forceValid, 75 becomes 59 and -3 becomes 0; without it both are refused. Empty text
    // gives 0 in either mode.
    const IntValueCase cases[] = {
        {true, "75", 59},
        {true, "", 0},
        {true, "30", 30},
        {false, "75", std::nullopt},
        {false, "", 0},
        {false, "59", 59},
        {false, "-3", std::nullopt},
        {true, "-3", 0},
    };
    for (const IntValueCase& c : cases) {
        CFixedIntFormatter formatter(2, 0, 59, true, c.forceValid);
        const std::optional<QVariant> value = formatter.getObjectValue(c.text);
        ASSERT_EQ(value.has_value(), c.value.has_value()) << c.text.toStdString() << " " << c.forceValid;
        if (value) {
            // The type is checked separately because toInt() would also convert a variant holding
            // text.
            EXPECT_EQ(value->metaType(), QMetaType::fromType<int>());
            EXPECT_EQ(value->toInt(), *c.value);
        }
    }
}

TEST(CFixedIntFormatter, StringPadsWithLeadingZerosOnly)
{
    EXPECT_EQ(CFixedIntFormatter(2, 0, 59, true, true).stringForObjectValue(7), QStringLiteral("07"));
    EXPECT_EQ(CFixedIntFormatter(2, 1, 31, false, true).stringForObjectValue(7), QStringLiteral("7"));
    // Text given as the value is read up to its first non-digit, so the x is dropped. A list
    // cannot be read as a number and gives no text.
    EXPECT_EQ(CFixedIntFormatter(4, 1000, 9999, false, true).stringForObjectValue(QStringLiteral("1998x")),
              QStringLiteral("1998"));
    EXPECT_FALSE(CFixedIntFormatter(2, 0, 59, true, true).stringForObjectValue(QVariantList{}).has_value());
    EXPECT_EQ(CFixedIntFormatter(2, 0, 59, true, true).min(), 0);
    EXPECT_EQ(CFixedIntFormatter(2, 0, 59, true, true).max(), 59);
}

TEST(CFixedStringSetFormatter, MonthNames)
{
    CFixedStringSetFormatter formatter(kMonths, 1);
    // The limits come from the strings: 9 places for "September", and a maximum of 1 + 12 - 1 = 12
    // because numbering starts at 1.
    EXPECT_EQ(formatter.places(), 9u);
    EXPECT_TRUE(formatter.allowSpaces());
    EXPECT_EQ(formatter.max(), 12);
    EXPECT_EQ(formatter.getObjectValue(QStringLiteral("March")), QVariant(3));
    EXPECT_FALSE(formatter.getObjectValue(QStringLiteral("march")).has_value());
    EXPECT_EQ(formatter.stringForObjectValue(12), QStringLiteral("December"));
    EXPECT_EQ(formatter.stringForObjectValue(1), QStringLiteral("January"));
    EXPECT_FALSE(formatter.stringForObjectValue(QStringLiteral("3")).has_value());

    // Completion ignores case, unlike getObjectValue() above, and takes March before May, the
    // earlier in the list. The range is output: start 2 and length 3 cover the added "rch".
    // Without a match, text and range stay untouched.
    QString text = QStringLiteral("ma");
    NSRange range{99, 99};
    ASSERT_TRUE(formatter.autocompleteString(text, range));
    EXPECT_EQ(text, QStringLiteral("March"));
    EXPECT_EQ(range, NSMakeRange(2, 3));

    text = QStringLiteral("x");
    range = NSMakeRange(1, 0);
    EXPECT_FALSE(formatter.autocompleteString(text, range));
    EXPECT_EQ(text, QStringLiteral("x"));
    EXPECT_EQ(range, NSMakeRange(1, 0));
}

TEST(CFixedStringSetFormatter, NumbersOutsideTheChoicesAnswerNothing)
{
    CFixedStringSetFormatter formatter(kMonths, 1);
    // 0 and 13 lie just outside 1 to 12. The extremes guard the arithmetic: INT_MIN - 1 overflows
    // an int, and the last two values do not fit in one at all.
    for (const QVariant& value : {QVariant(0), QVariant(13), QVariant(-1), QVariant(INT_MIN), QVariant(INT_MAX),
                                  QVariant(static_cast<long long>(INT_MAX) + 2), QVariant(-1.0e300)})
        EXPECT_FALSE(formatter.stringForObjectValue(value).has_value()) << value.toString().toStdString();
    // "a" has the number INT_MAX - 1 and "b" has INT_MAX, so first number plus count would already
    // overflow. With no strings, even the first number has no text.
    CFixedStringSetFormatter nearLimit({"a", "b"}, INT_MAX - 1);
    EXPECT_EQ(nearLimit.max(), INT_MAX);
    EXPECT_EQ(nearLimit.stringForObjectValue(INT_MAX), QStringLiteral("b"));
    EXPECT_FALSE(nearLimit.stringForObjectValue(INT_MIN).has_value());
    CFixedStringSetFormatter empty({}, 0);
    EXPECT_FALSE(empty.stringForObjectValue(0).has_value());
}

TEST(TextFormatters, ValueIsTheTextItself)
{
    CFixedFormatter fixedFormatter(4, false);
    CAMPMSuffixFormatter ampm;
    for (kelmora::Formatter* formatter : std::initializer_list<kelmora::Formatter*>{&fixedFormatter, &ampm}) {
        // The limits bind only text being edited: 15 characters with spaces come back whole from a
        // formatter of 4 places without spaces.
        EXPECT_EQ(formatter->getObjectValue(QStringLiteral("any text at all")),
                  QVariant(QStringLiteral("any text at all")));
        EXPECT_EQ(formatter->stringForObjectValue(QStringLiteral("PM")), QStringLiteral("PM"));
        EXPECT_FALSE(formatter->stringForObjectValue(5).has_value());
    }
}

} // namespace
