/*
 * Drives the shared CGlobal by hand and records the notifications it posts, in order, as short
 * strings. The tests move the calendar with setSourceDay, which posts nothing by itself, and then
 * call clockTick or startup, which notice the new day. CGlobal is a single shared object, so a
 * timer started by a test has to be stopped before it ends.
 */
#include "trevance/model/CGlobal.h"

#include "platform/notifications/NotificationCenter.h"
#include "tests/trevance/QStringPrinter.h"
#include "tests/trevance/TodayFixture.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTimer>
#include <QTimerEvent>

namespace {

class CGlobalTest : public TodayFixture {
protected:
    void SetUp() override
    {
        // Comes before the observers are added, so nothing posted while the fixture is set up gets
        // into mEvents.
        TodayFixture::SetUp();
        auto& center = platform::NotificationCenter::defaultCenter();
        CGlobal* const global = &CGlobal::sharedGlobal();
        mDateObserver =
            center.addObserver(DateChangedNotification, nullptr, [this, global](const platform::Notification& n) {
                EXPECT_EQ(n.object, global);
                // Reading currentDate inside the handler shows that the new day is stored before
                // the notification goes out.
                mEvents << QStringLiteral("date %1").arg(global->currentDate().description());
            });
        mTickObserver = center.addObserver(ClockTickNotification, nullptr, [this](const platform::Notification& n) {
            EXPECT_EQ(n.object, nullptr);
            mEvents << QStringLiteral("tick");
        });
    }

    // Lets the timer's tick happen now, as the event loop would at the end of its second.
    static void fireTimer()
    {
        QTimer* const timer = CGlobal::sharedGlobal().timer();
        ASSERT_NE(timer, nullptr);
        // QTimer reacts to an event that carries its own id, so the timeout runs inside sendEvent
        // and no test waits a real second.
        QTimerEvent event(timer->timerId());
        QCoreApplication::sendEvent(timer, &event);
    }

    static QString dateEvent(const CFixedDate& day) { return QStringLiteral("date %1").arg(day.description()); }

    QStringList mEvents;

private:
    platform::ObserverToken mDateObserver;
    platform::ObserverToken mTickObserver;
};

TEST_F(CGlobalTest, NotificationNames)
{
    EXPECT_EQ(DateChangedNotification, QStringLiteral("DateChangedNotification"));
    EXPECT_EQ(ClockTickNotification, QStringLiteral("ClockTick"));
    EXPECT_EQ(&CGlobal::sharedGlobal(), &CGlobal::sharedGlobal());
}

TEST_F(CGlobalTest, DayChangeIsPostedOnceAndBeforeTheTickOfThatSecond)
{
    CGlobal& global = CGlobal::sharedGlobal();
    global.clockTick();
    global.clockTick();
    EXPECT_EQ(mEvents, QStringList({"tick", "tick"}));

    // Midnight passes.
    const CFixedDate tomorrow = kToday.addDays(1);
    setSourceDay(tomorrow);
    mEvents.clear();
    // The first of the four ticks finds the new day and stores it; the other three find it
    // unchanged and just tick.
    for (int second = 0; second < 4; ++second)
        global.clockTick();
    EXPECT_EQ(mEvents, QStringList({dateEvent(tomorrow), "tick", "tick", "tick", "tick"}));
    EXPECT_TRUE(global.currentDate().isEqualToDate(tomorrow));

    // The clock set back (a time-zone change) is a day change too.
    setSourceDay(kToday);
    mEvents.clear();
    global.clockTick();
    EXPECT_EQ(mEvents, QStringList({dateEvent(kToday), "tick"}));
}

TEST_F(CGlobalTest, SettingTheStoredDayPostsNothing)
{
    CGlobal& global = CGlobal::sharedGlobal();
    global.setCurrentDate(CFixedDate(2006, 13, 10)); // the same day, written otherwise
    // Calendar days are compared, not fields: day 10 of month 13 of 2006 equals 10 January 2007.
    global.updateDate();
    EXPECT_TRUE(mEvents.isEmpty());
    // A day that really differs is announced at once, without updateDate or a tick.
    global.setCurrentDate(kToday.addDays(-400));
    EXPECT_EQ(mEvents, QStringList({dateEvent(kToday.addDays(-400))}));
}

TEST_F(CGlobalTest, StartupTicksEverySecondThroughTheTimer)
{
    CGlobal& global = CGlobal::sharedGlobal();
    EXPECT_EQ(global.timer(), nullptr);
    setSourceDay(kToday.addDays(2));
    global.startup();
    EXPECT_EQ(mEvents, QStringList({dateEvent(kToday.addDays(2))})); // startup looks at the calendar at once

    QTimer* const timer = global.timer();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_FALSE(timer->isSingleShot());
    EXPECT_EQ(timer->interval(), 1000);
    EXPECT_EQ(timer->parent(), QCoreApplication::instance());
    // A second call keeps the running timer; another one beside it would double the ticks.
    global.startup();
    EXPECT_EQ(global.timer(), timer);

    mEvents.clear();
    fireTimer();
    setSourceDay(kToday.addDays(3));
    fireTimer();
    EXPECT_EQ(mEvents, QStringList({"tick", dateEvent(kToday.addDays(3)), "tick"}));
    EXPECT_TRUE(timer->isActive());

    // The shared object outlives the test, which itself expects to find no timer at its start.
    global.stopTicking();
    EXPECT_EQ(global.timer(), nullptr);
}

} // namespace
