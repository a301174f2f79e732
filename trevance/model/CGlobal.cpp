#include "trevance/model/CGlobal.h"

#include "platform/notifications/NotificationCenter.h"
#include "platform/services/AssertionHandler.h"

#include <QCoreApplication>
#include <QTimer>

namespace {
constexpr int kTickMilliseconds = 1000;
} // namespace

CGlobal& CGlobal::sharedGlobal()
{
    // A function-local static is made once even when threads race for it; never destroyed, so
    // that observers and timers of other process-wide objects may outlive every static.
    static CGlobal* const instance = new CGlobal;
    return *instance;
}

CFixedDate CGlobal::today() const
{
    return mTodaySource ? mTodaySource() : CFixedDate::fixedDate();
}

CFixedDate CGlobal::currentDate() const
{
    if (!mCurrentDate)
        mCurrentDate = today();
    return *mCurrentDate;
}

void CGlobal::setCurrentDate(const CFixedDate& date)
{
    if (mCurrentDate && mCurrentDate->isEqualToDate(date))
        return;
    mCurrentDate = date;
    platform::NotificationCenter::defaultCenter().post(DateChangedNotification, this);
}

void CGlobal::updateDate()
{
    setCurrentDate(today());
}

void CGlobal::startup()
{
    PLATFORM_ASSERT(QCoreApplication::instance(), "CGlobal",
                    QStringLiteral("the clock starts after the application object exists"));
    updateDate();
    if (mTimer)
        return;
    // Owned by the application object, so it goes with it and never in a static destructor.
    mTimer = new QTimer(QCoreApplication::instance());
    mTimer->setInterval(kTickMilliseconds);
    QObject::connect(mTimer, &QTimer::timeout, mTimer, [this] { clockTick(); });
    mTimer->start();
}

void CGlobal::clockTick()
{
    updateDate();
    platform::NotificationCenter::defaultCenter().post(ClockTickNotification, nullptr);
}

void CGlobal::setTodaySource(TodaySource source)
{
    mTodaySource = std::move(source);
}

QTimer* CGlobal::timer() const
{
    return mTimer.data();
}

void CGlobal::stopTicking()
{
    delete mTimer.data();
}
