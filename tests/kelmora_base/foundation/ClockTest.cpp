/*
 * Checks three parts of clock: subtraction, conversion to seconds as a double, and reading the
 * current time. The table drives one parameterised test, which compares sec and nsec separately so
 * that a wrong borrow can't hide in a rounded total. The last test brackets now() loosely against
 * the system clock.
 */
#include "kelmora_base/foundation/clock.h"

#include <chrono>
#include <gtest/gtest.h>

namespace {

struct DifferenceCase {
    kelmora::clock a;
    kelmora::clock b;
    kelmora::clock expected;
};

class ClockDifference : public ::testing::TestWithParam<DifferenceCase> {};

TEST_P(ClockDifference, BorrowsASecond)
{
    const kelmora::clock d = GetParam().a - GetParam().b;
    EXPECT_EQ(d.sec, GetParam().expected.sec);
    EXPECT_EQ(d.nsec, GetParam().expected.nsec);
}

// For {5, 100} - {3, 200} the nanoseconds come to -100, so one second is borrowed: 1 s and
// 999'999'900 ns. A negative difference keeps nsec non-negative and lets sec carry the sign, so -2
// s - 1 ns is stored as {-3, 999'999'999}.
INSTANTIATE_TEST_SUITE_P(Table, ClockDifference,
                         ::testing::Values(DifferenceCase{{5, 100}, {3, 200}, {1, 999'999'900}},
                                           DifferenceCase{{5, 300}, {3, 200}, {2, 100}},
                                           DifferenceCase{{3, 0}, {5, 1}, {-3, 999'999'999}},
                                           DifferenceCase{{7, 5}, {7, 5}, {0, 0}}));

TEST(Clock, Seconds)
{
    EXPECT_DOUBLE_EQ(kelmora::clock(1, 500'000'000).seconds(), 1.5);
    EXPECT_DOUBLE_EQ(kelmora::clock(-3, 999'999'999).seconds(), -2.000000001);
    EXPECT_DOUBLE_EQ(kelmora::clock(1'700'000'000, 250'000'000).seconds(), 1'700'000'000.25);
}

TEST(Clock, NowIsTheTimeOfDay)
{
    const kelmora::clock now = kelmora::clock::now();
    const double system = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    // The two clocks are read one after the other, so the tolerance has to cover a pause between
    // the readings.
    EXPECT_NEAR(now.seconds(), system, 5.0);
    EXPECT_GE(now.nsec, 0);
    EXPECT_LT(now.nsec, kelmora::clock::kNanosecondsPerSecond);
}

} // namespace
