/*
 * Pins the random helpers to std::rand by reseeding with std::srand and comparing results with the
 * same draws scaled by hand. The generator's state is shared by the whole process, so the number
 * and order of draws matter: one more draw inside a helper would shift the expected values. Fixed
 * seeds also make the statistical check repeatable.
 */
#include "kelmora_base/foundation/random.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

constexpr double kTwoToMinus31 = 1.0 / 2147483648.0;

TEST(Random, FlatIsRandScaledIntoTheUnitInterval)
{
    std::srand(7);
    const int first = std::rand();
    const int second = std::rand();
    std::srand(7);
    EXPECT_DOUBLE_EQ(kelmora::random_flat(), first * kTwoToMinus31);
    EXPECT_DOUBLE_EQ(kelmora::random_range(-2, 6), -2 + second * kTwoToMinus31 * 8);
    for (int i = 0; i < 10000; ++i) {
        const double v = kelmora::random_flat();
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
        const double r = kelmora::random_range(3, 5);
        ASSERT_GE(r, 3.0);
        ASSERT_LT(r, 5.0);
    }
}

TEST(Random, GaussianTakesTheFirstDrawForTheRadius)
{
    std::srand(11);
    // Separate statements fix the order of the two draws; within one expression C++ leaves it
    // unspecified.
    const double u1 = std::rand() * kTwoToMinus31;
    const double u2 = std::rand() * kTwoToMinus31;
    std::srand(11);
    EXPECT_DOUBLE_EQ(kelmora::random_gaussian(), std::sqrt(-2 * std::log(u1)) * std::cos(2 * M_PI * u2));
}

struct DeviateCase {
    double u1;
    double u2;
    double expected;
};

class GaussianDeviate : public ::testing::TestWithParam<DeviateCase> {};

// For u1 = exp(-2) the radius is sqrt(-2 * -2) = 2, and u2 = 0.5 turns it by pi, giving -2.
TEST_P(GaussianDeviate, IsFinite)
{
    const double v = kelmora::gaussian_deviate(GetParam().u1, GetParam().u2);
    EXPECT_TRUE(std::isfinite(v));
    EXPECT_NEAR(v, GetParam().expected, 1e-12);
}

// A first draw of 0 counts as 2^-32: sqrt(64 ln 2) at most, never infinite.
INSTANTIATE_TEST_SUITE_P(
    Table, GaussianDeviate,
    ::testing::Values(DeviateCase{0.5, 0, std::sqrt(2 * std::log(2.0))}, DeviateCase{std::exp(-2.0), 0.5, -2},
                      DeviateCase{0, 0, std::sqrt(64 * std::log(2.0))},
                      DeviateCase{0, 0.5, -std::sqrt(64 * std::log(2.0))},
                      DeviateCase{0.25, 0.25, std::sqrt(-2 * std::log(0.25)) * std::cos(M_PI / 2)}));

TEST(Random, GaussianIsStandardNormal)
{
    std::srand(3);
    constexpr int kDraws = 200000;
    double sum = 0;
    double squares = 0;
    for (int i = 0; i < kDraws; ++i) {
        const double v = kelmora::random_gaussian();
        ASSERT_TRUE(std::isfinite(v));
        sum += v;
        squares += v * v;
    }
    const double mean = sum / kDraws;
    // The mean of 200000 draws has a standard error near 0.0022, so 0.01 leaves over four of them.
    EXPECT_NEAR(mean, 0.0, 0.01);
    EXPECT_NEAR(squares / kDraws - mean * mean, 1.0, 0.02);
}

} // namespace
