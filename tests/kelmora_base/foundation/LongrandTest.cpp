/*
 * Checks a pseudo-random generator against std::minstd_rand0, which multiplies by 16807 modulo
 * 2^31 - 1, both as a pure step on a value and through the state that slongrand seeds and longrand
 * advances.
 */
#include "kelmora_base/foundation/longrand.h"

#include <gtest/gtest.h>
#include <random>

using kelmora::longrand;
using kelmora::nextlongrand;
using kelmora::slongrand;

namespace {

class Nextlongrand : public ::testing::TestWithParam<long> {};

TEST_P(Nextlongrand, FollowsTheMinimalStandardGenerator)
{
    std::minstd_rand0 reference(static_cast<std::minstd_rand0::result_type>(GetParam()));
    long value = GetParam();
    for (int i = 0; i < 100000; ++i) {
        value = nextlongrand(value);
        // The reference steps before it returns a number, so its first output matches the first
        // step from the seed.
        ASSERT_EQ(static_cast<std::minstd_rand0::result_type>(value), reference()) << "step " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, Nextlongrand,
                         ::testing::Values(1L, 2L, 16807L, 65535L, 65536L, 123456789L, 1L << 30, 0x7FFFFFFEL));

TEST(Nextlongrand, ZeroAndTheModulusAreFixedPoints)
{
    // Neither value ever leaves itself, so neither can serve as a seed.
    EXPECT_EQ(nextlongrand(0), 0);
    EXPECT_EQ(nextlongrand(0x7FFFFFFF), 0x7FFFFFFF);
}

struct SeedCase {
    unsigned long seed;
    long first;
};

class Slongrand : public ::testing::TestWithParam<SeedCase> {};

// Bit 31 is dropped first: 0x80000005 seeds 5, and 5 * 16807 = 84035.
TEST_P(Slongrand, SeedsTheLow31Bits)
{
    slongrand(GetParam().seed);
    EXPECT_EQ(longrand(), GetParam().first);
}

// 0 and 2^31 - 1, masked or not, would stick; they seed 1.
INSTANTIATE_TEST_SUITE_P(Table, Slongrand,
                         ::testing::Values(SeedCase{0, 16807}, SeedCase{0x7FFFFFFF, 16807}, SeedCase{0xFFFFFFFF, 16807},
                                           SeedCase{0x80000000, 16807}, SeedCase{1, 16807}, SeedCase{5, 84035},
                                           SeedCase{0x80000005, 84035}));

TEST(Longrand, AdvancesItsOwnState)
{
    slongrand(1);
    EXPECT_EQ(longrand(), 16807);
    // 16807 squared, still below the modulus; the next step is the first to wrap.
    EXPECT_EQ(longrand(), 282475249);
    EXPECT_EQ(longrand(), 1622650073);
}

} // namespace
