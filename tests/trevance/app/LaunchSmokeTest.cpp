#include "trevance/document/DocumentFile.h"
#include "trevance/model/CModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The built program on the headless platform, in a home and runtime folder of its own.
class LaunchSmokeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo(program()).isExecutable()) << program().toStdString();
        ASSERT_TRUE(home.isValid());
        QDir(home.path()).mkdir(QStringLiteral("runtime"));
        QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    static QString program()
    {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/../trevance/trevance");
    }

    void start(QProcess& trevance, const QStringList& arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
        trevance.setProcessEnvironment(environment);
        trevance.setProcessChannelMode(QProcess::SeparateChannels);
        trevance.start(program(), arguments);
        ASSERT_TRUE(trevance.waitForStarted(10000));
    }

    // Reads the program's log until the line shows up or the program ends.
    static bool waitForLog(QProcess& trevance, QByteArray& log, const QByteArray& line)
    {
        QElapsedTimer elapsed;
        elapsed.start();
        while (!log.contains(line) && trevance.state() == QProcess::Running && elapsed.elapsed() < 30000) {
            trevance.waitForReadyRead(1000);
            log += trevance.readAllStandardError();
        }
        log += trevance.readAllStandardError();
        return log.contains(line);
    }

    static void terminateCleanly(QProcess& trevance, QByteArray& log)
    {
        trevance.terminate();
        ASSERT_TRUE(trevance.waitForFinished(10000)) << "still running after SIGTERM";
        log += trevance.readAllStandardError();
        EXPECT_EQ(trevance.exitStatus(), QProcess::NormalExit) << log.toStdString();
        EXPECT_EQ(trevance.exitCode(), 0) << log.toStdString();
    }

    QTemporaryDir home;
};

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

} // namespace
