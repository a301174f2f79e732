/*
 * Checks that beeps are counted per scope and across threads.
 */
#include "platform/services/Beep.h"

#include <QCoreApplication>

#include <gtest/gtest.h>
#include <thread>

namespace {

TEST(Beep, ScopedCounterCountsFromItsStartAndResets)
{
    // Made before the counter exists, so it must not show in the count.
    platform::beep();
    platform::ScopedBeepCounter beeps;
    EXPECT_EQ(beeps.count(), 0);
    platform::beep();
    platform::beep();
    EXPECT_EQ(beeps.count(), 2);
    beeps.reset();
    EXPECT_EQ(beeps.count(), 0);
    platform::beep();
    EXPECT_EQ(beeps.count(), 1);
}

TEST(Beep, NestedCountersEachSeeTheirOwnBeeps)
{
    platform::ScopedBeepCounter outer;
    platform::beep();
    {
        platform::ScopedBeepCounter inner;
        platform::beep();
        EXPECT_EQ(inner.count(), 1);
    }
    EXPECT_EQ(outer.count(), 2);
}

TEST(Beep, BeepsFromOtherThreadsAreCounted)
{
    // The total also holds beeps from earlier, so the test compares a difference.
    const int before = platform::beepCount();
    {
        // Unsilenced: a worker's beep is handed to the application's thread.
        std::thread worker([] {
            for (int i = 0; i < 100; ++i)
                platform::beep();
        });
        std::thread other([] {
            for (int i = 0; i < 100; ++i)
                platform::beep();
        });
        worker.join();
        other.join();
    }
    // Runs after both joins, so all 200 beeps have been made before the work handed to this thread
    // is processed.
    QCoreApplication::processEvents();
    EXPECT_EQ(platform::beepCount() - before, 200);
}

} // namespace
