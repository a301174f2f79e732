#pragma once

#include "kelmora_kit/cocoa/dates/CFixedDate.h"
#include "trevance/model/CGlobal.h"

#include <gtest/gtest.h>
#include <optional>

// Runs each test on a day of its own choosing: the clock's source of today answers `sourceDay`,
// and the current day is set to it at the start. Restores the real clock afterwards.
class TodayFixture : public ::testing::Test {
protected:
    static inline const CFixedDate kToday{2007, 1, 10};

    void SetUp() override
    {
        CGlobal& global = CGlobal::sharedGlobal();
        mPrevious = global.currentDate();
        global.setTodaySource([this] { return mSourceDay; });
        setToday(kToday);
    }

    void TearDown() override
    {
        CGlobal& global = CGlobal::sharedGlobal();
        global.stopTicking();
        global.setTodaySource({});
        global.setCurrentDate(*mPrevious);
    }

    // Makes `day` the current day at once.
    void setToday(const CFixedDate& day)
    {
        mSourceDay = day;
        CGlobal::sharedGlobal().setCurrentDate(day);
    }

    // What the clock finds at its next look at the calendar.
    void setSourceDay(const CFixedDate& day) { mSourceDay = day; }

private:
    CFixedDate mSourceDay = kToday;
    std::optional<CFixedDate> mPrevious;
};
