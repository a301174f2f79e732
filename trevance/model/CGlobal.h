#pragma once

#include "kelmora_kit/cocoa/dates/CFixedDate.h"

#include <QLatin1StringView>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QTimer;

// Posted with the CGlobal as object when the current day changes.
inline constexpr QLatin1StringView DateChangedNotification{"DateChangedNotification"};
// Posted with no object on every tick of the clock, after any day change of that tick.
inline constexpr QLatin1StringView ClockTickNotification{"ClockTick"};

// The process-wide clock: the current day that the models work with, checked once a second.
// Main thread only; the instance is made on first use and lives until the process ends.
class CGlobal {
public:
    // Where "today" comes from; tests install their own.
    using TodaySource = std::function<CFixedDate()>;

    static CGlobal& sharedGlobal();

    CGlobal(const CGlobal&) = delete;
    CGlobal& operator=(const CGlobal&) = delete;

    // The stored day; today, kept, when none is set yet.
    CFixedDate currentDate() const;
    // Stores `date` and posts DateChangedNotification, unless it is the stored day already.
    void setCurrentDate(const CFixedDate& date);
    // Sets the current day to today.
    void updateDate();

    // updateDate, then a repeating one-second timer on clockTick. Needs the application object,
    // which owns the timer; a second call does nothing.
    void startup();
    // updateDate, then ClockTickNotification.
    void clockTick();

    // Replaces the source of today; an empty source restores the local calendar day.
    void setTodaySource(TodaySource source);
    // The timer made by startup (null before), so tests can fire it without waiting.
    QTimer* timer() const;
    // Stops and deletes the timer, for tests; the application's clock never stops.
    void stopTicking();

private:
    CGlobal() = default;
    ~CGlobal() = default;

    CFixedDate today() const;

    mutable std::optional<CFixedDate> mCurrentDate;
    TodaySource mTodaySource;
    QPointer<QTimer> mTimer;
};
