/*
 * Checks the process list against two processes known to be running: the test itself and a child
 * it starts.
 */
#include "kelmora_kit/cocoa/system/CProcessUtils.h"

#include "kelmora_kit/cocoa/system/CScreenSaver.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

TEST(CProcessUtils, TheListHoldsThisProcessAndAChildItStarted)
{
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    EXPECT_TRUE(LaunchedApplicationNames().contains(self));

    QProcess child;
    // Five seconds keep the child alive for the checks. "slee" must fail because names are
    // compared whole, not by prefix.
    child.start(QStringLiteral("sleep"), {QStringLiteral("5")});
    ASSERT_TRUE(child.waitForStarted());
    EXPECT_TRUE(IsApplicationRunningWithName(QStringLiteral("sleep")));
    EXPECT_FALSE(IsApplicationRunningWithName(QStringLiteral("slee")));
    child.kill();
    child.waitForFinished();

    EXPECT_FALSE(IsScreenSaverEngineRunning());
}

} // namespace
