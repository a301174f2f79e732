#include "kelmora_base/foundation/thread.h"

#include <chrono>
#include <gtest/gtest.h>
#include <limits>

namespace {

double steady_seconds_of(void (*f)())
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(KelmoraThread, SleepsAtLeastTheTimeGiven)
{
    EXPECT_GE(steady_seconds_of([] { kelmora::thread::sleep(0.05); }), 0.05);
}

// A hang guard, not a timing: these must not turn into a long sleep.
TEST(KelmoraThread, NothingToSleepReturns)
{
    EXPECT_LT(steady_seconds_of([] {
                  kelmora::thread::sleep(0.0);
                  kelmora::thread::sleep(-1.0);
                  kelmora::thread::sleep(-std::numeric_limits<double>::infinity());
                  kelmora::thread::sleep(std::numeric_limits<double>::quiet_NaN());
              }),
              5.0);
}

class KelmoraThreadLongSleep : public ::testing::TestWithParam<double> {};

// A sleep in a thread of its own is an interruption point, however long it is asked to last.
TEST_P(KelmoraThreadLongSleep, IsInterrupted)
{
    bool interrupted = false;
    const double seconds = GetParam();
    kelmora::thread sleeper([&interrupted, seconds] {
        try {
            kelmora::thread::sleep(seconds);
        } catch (const boost::thread_interrupted&) {
            interrupted = true;
        }
    });
    sleeper.interrupt();
    sleeper.join();
    EXPECT_TRUE(interrupted);
}

INSTANTIATE_TEST_SUITE_P(KelmoraThread, KelmoraThreadLongSleep,
                         ::testing::Values(60.0, 1e300, std::numeric_limits<double>::infinity()));

} // namespace
