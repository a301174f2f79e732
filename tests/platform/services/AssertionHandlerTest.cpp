/*
 * Checks that a failed PLATFORM_ASSERT writes one log line and throws InternalInconsistency
 * carrying the same details, while a passing one leaves no trace. The log is read through a
 * ScopedLogCapture made before the assertion runs. The last test throws from inside an event
 * handler and expects later events and timers to run all the same.
 */
#include "platform/services/AssertionHandler.h"

#include "platform/services/Log.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(AssertionHandler, LogsSourceAndLineThenThrows)
{
    platform::ScopedLogCapture log;
    int expectedLine = 0;
    try {
        // This must stay directly above the assertion, since it works out the next line's number;
        // anything inserted between the two breaks the comparison.
        expectedLine = __LINE__ + 1;
        PLATFORM_ASSERT(1 + 1 == 3, "CTask", QStringLiteral("offset beyond the records"));
        FAIL() << "no exception";
    } catch (const platform::InternalInconsistency& e) {
        EXPECT_EQ(e.source(), QStringLiteral("CTask"));
        EXPECT_EQ(e.line(), expectedLine);
        EXPECT_EQ(e.description(), QStringLiteral("offset beyond the records"));
        EXPECT_FALSE(e.method().isEmpty());
    }
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().front().contains(QStringLiteral("CTask:%1").arg(expectedLine)));
    EXPECT_TRUE(log.lines().front().contains(QStringLiteral("offset beyond the records")));
}

TEST(AssertionHandler, PassingConditionDoesNothing)
{
    platform::ScopedLogCapture log;
    EXPECT_NO_THROW(PLATFORM_ASSERT(true, "CTask", QStringLiteral("never")));
    EXPECT_TRUE(log.lines().isEmpty());
}

class FailingReceiver : public QObject {
public:
    int delivered = 0;
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        // Counted before the assertion throws, so failed deliveries are included.
        ++delivered;
        PLATFORM_ASSERT(false, "FailingReceiver", QStringLiteral("fails in a handler"));
        return true;
    }
};

TEST(AssertionHandler, EventLoopSurvivesAFailureInAHandler)
{
    platform::ScopedLogCapture log;
    FailingReceiver receiver;
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    // The second event shows that the first failure does not cost later deliveries. The queue owns
    // both events.
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    bool timerRan = false;
    QTimer::singleShot(0, [&] { timerRan = true; });
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(receiver.delivered, 2);
    EXPECT_TRUE(timerRan);
    EXPECT_TRUE(log.contains(QStringLiteral("fails in a handler")));
}

} // namespace
