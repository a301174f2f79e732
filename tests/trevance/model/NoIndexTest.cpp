/*
 * Checks the conversions between signed and unsigned indexes, where one reserved value on each
 * side means no index. The two reserved values must convert into each other, and a number the
 * other type cannot hold becomes that value instead of wrapping.
 */
#include "trevance/model/NoIndex.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(NoIndexTest, NoneIsAllBitsSetWhenUnsigned)
{
    EXPECT_EQ(static_cast<unsigned>(trevance::kNoIndex), trevance::kNoUnsignedIndex);
    EXPECT_EQ(trevance::unsignedIndex(trevance::kNoIndex), trevance::kNoUnsignedIndex);
    EXPECT_EQ(trevance::signedIndex(trevance::kNoUnsignedIndex), trevance::kNoIndex);
}

TEST(NoIndexTest, ConversionsKeepIndexesAndMapEverythingElseToNone)
{
    constexpr int kIntMax = std::numeric_limits<int>::max();
    struct Case {
        int signedValue;
        unsigned unsignedValue;
    };
    // Round trips both ways.
    for (const Case c : {Case{0, 0u}, Case{1, 1u}, Case{119, 119u}, Case{kIntMax, static_cast<unsigned>(kIntMax)}}) {
        EXPECT_EQ(trevance::unsignedIndex(c.signedValue), c.unsignedValue);
        EXPECT_EQ(trevance::signedIndex(c.unsignedValue), c.signedValue);
    }
    // Other negatives and unsigned values beyond the int range are no index.
    for (const int negative : {-2, -1000, std::numeric_limits<int>::min()})
        EXPECT_EQ(trevance::unsignedIndex(negative), trevance::kNoUnsignedIndex) << negative;
    // A plain cast would turn these into negative ints, the second into -2, which a caller testing
    // only for kNoIndex would take for an index.
    for (const unsigned large : {static_cast<unsigned>(kIntMax) + 1u, trevance::kNoUnsignedIndex - 1u})
        EXPECT_EQ(trevance::signedIndex(large), trevance::kNoIndex) << large;
}

} // namespace
