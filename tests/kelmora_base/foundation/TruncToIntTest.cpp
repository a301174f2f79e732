/*
 * One table of inputs checks a conversion from double to a 32-bit integer: fractions are dropped
 * towards zero, values past either end, infinities included, give the nearer limit, and NaN gives
 * 0.
 */
#include "kelmora_base/foundation/trunc_to_int.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(TruncToInt, TruncatesTowardsZeroAndSaturates)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t min = std::numeric_limits<std::int32_t>::min();
    const struct {
        double in;
        std::int32_t out;
    } cases[] = {
        {0.0, 0},
        {-0.0, 0},
        {2.9, 2},
        {-2.9, -2},
        {2147483647.9, max},
        {2147483648.0, max},
        {-2147483648.0, min},
        {-2147483649.0, min},
        {1e300, max},
        {-1e300, min},
        {inf, max},
        {-inf, min},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    // The input is streamed because the rows share one assertion line.
    for (const auto& c : cases)
        EXPECT_EQ(kelmora::TruncToInt(c.in), c.out) << c.in;
}

} // namespace
