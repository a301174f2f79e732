/*
 * Pins down how scalars of a property list become integers and flags. Text is scanned as a whole,
 * while variants are converted by the kind they hold. Numbers outside 64 bits are clamped, and an
 * empty optional marks input without an integer or flag meaning.
 */
#include "trevance/model/PropertyListScalars.h"

#include <QDateTime>

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using trevance::integerValue;
using trevance::scanDecimalInteger;

TEST(PropertyListScalars, DecimalTextScansWholeOrNotAtAll)
{
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    const struct {
        const char* text;
        std::optional<std::int64_t> value;
    } cases[] = {
        {"0", 0},
        {" 42\n", 42},
        {"+7", 7},
        {"-12", -12},
        {"007", 7},
        {"", {}},
        {"  ", {}},
        {"-", {}},
        {"1x", {}},
        {"1 2", {}},
        {"0x10", {}},
        {"1.5", {}},
        {"\xd9\xa3", {}}, // an Arabic-Indic digit
        {"9223372036854775807", kMax},
        {"9223372036854775808", kMax},
        {"99999999999999999999999", kMax},
        {"-9223372036854775807", -kMax},
        {"-99999999999999999999999", kMin},
    };
    // Blanks around the number, a sign and leading zeros are accepted, but a stray character voids
    // the whole text. Too many digits still count as a number: 9223372036854775808 is one above
    // the maximum and gives the maximum.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(scanDecimalInteger(QString::fromUtf8(c.text)), c.value);
    }
}

TEST(PropertyListScalars, IntegersOfEveryKind)
{
    EXPECT_EQ(integerValue(QVariant::fromValue(qulonglong(1) << 63)), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(integerValue(QVariant::fromValue(-5)), -5);
    // Fractions are dropped toward zero, so -2.9 gives -2 where rounding down would give -3.
    EXPECT_EQ(integerValue(QVariant(2.9)), 2);
    EXPECT_EQ(integerValue(QVariant(-2.9)), -2);
    EXPECT_EQ(integerValue(QVariant(1e300)), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(integerValue(QVariant(-INFINITY)), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(integerValue(QVariant(std::nan(""))), std::nullopt);
    EXPECT_EQ(integerValue(QVariant(true)), std::nullopt);
    EXPECT_EQ(integerValue(QVariant(QByteArray("1"))), std::nullopt);
    EXPECT_EQ(integerValue(QVariant()), std::nullopt);
    // The 32-bit form refuses instead of clamping: 4294967296 gives no value, not 4294967295.
    EXPECT_EQ(trevance::unsigned32Value(QVariant(4294967295LL)), 4294967295u);
    EXPECT_EQ(trevance::unsigned32Value(QVariant(4294967296LL)), std::nullopt);
    EXPECT_EQ(trevance::unsigned32Value(QVariant(-1)), std::nullopt);
}

TEST(PropertyListScalars, FlagsOfStringsAndNumbers)
{
    // Blanks, a sign and zeros are passed over before the deciding character: " +0001" reaches 1,
    // while "-0" runs out of text.
    for (const char* yes : {"YES", "yes", "true", "T", "1", " +0001", "9 lives", "y"})
        EXPECT_TRUE(trevance::stringBoolValue(QString::fromUtf8(yes))) << yes;
    for (const char* no : {"NO", "", "0", "000", "false", "-0", "x1", " "})
        EXPECT_FALSE(trevance::stringBoolValue(QString::fromUtf8(no))) << no;

    // A number is tested whole, so 256 is true. As text 256 is 0x100 with a low byte of 0, while
    // 257 leaves 1.
    EXPECT_EQ(trevance::flagValue(QVariant(256)), true);
    EXPECT_EQ(trevance::scannedFlagValue(QVariant(QStringLiteral("256"))), false); // the low byte
    EXPECT_EQ(trevance::scannedFlagValue(QVariant(QStringLiteral("257"))), true);
    EXPECT_EQ(trevance::scannedFlagValue(QVariant(QStringLiteral("YES"))), std::nullopt);
    EXPECT_EQ(trevance::flagValue(QVariant(QDateTime::currentDateTimeUtc())), std::nullopt);
    EXPECT_EQ(trevance::flagValue(QVariant(0.0)), false);
}

} // namespace
