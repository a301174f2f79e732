#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The built program comes up with its untitled document window on the headless platform and
// ends cleanly when the session asks it to (SIGTERM).
TEST(LaunchSmokeTest, StartsWithAnUntitledWindowAndQuitsOnTermination)
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../trevance/trevance");
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));

    QProcess trevance;
    trevance.setProcessEnvironment(environment);
    trevance.setProcessChannelMode(QProcess::SeparateChannels);
    trevance.start(program, {});
    ASSERT_TRUE(trevance.waitForStarted(10000));

    const QByteArray ready = "Trevance: document window shown: Untitled";
    QByteArray errors;
    QElapsedTimer elapsed;
    elapsed.start();
    while (!errors.contains(ready) && trevance.state() == QProcess::Running && elapsed.elapsed() < 30000) {
        trevance.waitForReadyRead(1000);
        errors += trevance.readAllStandardError();
    }
    ASSERT_TRUE(errors.contains(ready)) << errors.toStdString();

    trevance.terminate();
    ASSERT_TRUE(trevance.waitForFinished(10000)) << "still running after SIGTERM";
    errors += trevance.readAllStandardError();
    EXPECT_EQ(trevance.exitStatus(), QProcess::NormalExit) << errors.toStdString();
    EXPECT_EQ(trevance.exitCode(), 0) << errors.toStdString();
}

} // namespace
