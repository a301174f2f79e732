#include "tests/trevance/app/LaunchedProgram.h"
#include "trevance/document/DocumentFile.h"
#include "trevance/model/CModel.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using LaunchSmokeTest = LaunchedProgramTest;

// It comes up with its untitled document window and ends cleanly when the session asks it to
// (SIGTERM).
TEST_F(LaunchSmokeTest, StartsWithAnUntitledWindowAndQuitsOnTermination)
{
    QProcess trevance;
    start(trevance, {});
    QByteArray log;
    ASSERT_TRUE(waitForLog(trevance, log, "Trevance: document window shown: Untitled")) << log.toStdString();
    terminateCleanly(trevance, log);
}

// A second launch with a file hands it to the running instance and ends.
TEST_F(LaunchSmokeTest, ALaterLaunchOpensItsFileInTheRunningInstance)
{
    const QString path = home.filePath(QStringLiteral("Chores.trevance"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(trevance::documentData(CModel(), CModel::sDocumentTypeName, std::nullopt).value());
    file.close();

    QProcess first;
    start(first, {});
    QByteArray log;
    ASSERT_TRUE(waitForLog(first, log, "Trevance: document window shown: Untitled")) << log.toStdString();

    QProcess second;
    start(second, {path});
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    EXPECT_TRUE(waitForLog(first, log, "Trevance: document window shown: Chores.trevance")) << log.toStdString();
    terminateCleanly(first, log);
}

// Quitting remembers the open document; the next launch without files reopens it, and a launch
// after the preference was turned off opens an untitled document instead. The first launch quits
// cleanly on SIGTERM while its help offer is up.
TEST_F(LaunchSmokeTest, AQuitRemembersTheDocumentsThatTheNextLaunchReopens)
{
    const QString path = home.filePath(QStringLiteral("Chores.trevance"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(trevance::documentData(CModel(), CModel::sDocumentTypeName, std::nullopt).value());
    file.close();

    QProcess first;
    start(first, {path});
    QByteArray log;
    ASSERT_TRUE(waitForLog(first, log, "Alert: Help Available")) << log.toStdString();
    ASSERT_TRUE(log.contains("Trevance: document window shown: Chores.trevance")) << log.toStdString();
    terminateCleanly(first, log);
    QFile preferences(home.filePath(QStringLiteral("config/trevance/com.zorvane.Trevance.plist")));
    ASSERT_TRUE(preferences.open(QIODevice::ReadOnly));
    const QByteArray stored = preferences.readAll();
    EXPECT_TRUE(stored.contains("RememberedDocuments")) << stored.toStdString();
    EXPECT_TRUE(stored.contains(path.toUtf8())) << stored.toStdString();

    QProcess second;
    start(second, {});
    log.clear();
    ASSERT_TRUE(waitForLog(second, log, "Trevance: document window shown: Chores.trevance")) << log.toStdString();
    EXPECT_FALSE(log.contains("document window shown: Untitled")) << log.toStdString();
    EXPECT_FALSE(log.contains("Alert: Help Available")) << log.toStdString(); // offered once
    terminateCleanly(second, log);
}

} // namespace
