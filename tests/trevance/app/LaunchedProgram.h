/*
 * Runs the built executable as a child process and judges it from outside, by its standard error
 * and its exit. A test owns the QProcess and one log buffer: start() launches the process,
 * waitForLog() adds output to the buffer until a text appears, and terminateCleanly() ends the
 * process and adds the rest. Reading removes output from the process, so the same buffer has to go
 * through the calls.
 */
#pragma once

// The built program on the headless platform, in a home and runtime folder of its own.
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class LaunchedProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo(program()).isExecutable()) << program().toStdString();
        ASSERT_TRUE(home.isValid());
        QDir(home.path()).mkdir(QStringLiteral("runtime"));
        // Qt warns on standard error about a runtime folder with permissions other than 0700.
        QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    static QString program()
    {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/../trevance/trevance");
    }

    // A failed assertion here returns from this helper only; the calling test goes on unless it
    // checks for fatal failures.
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

    // Reads the program's log until one of the lines shows up, the program ends or the time is up;
    // the line found, or an empty one.
    static QByteArray waitForLog(QProcess& trevance, QByteArray& log, const QList<QByteArray>& lines,
                                 int milliseconds = 30000)
    {
        QElapsedTimer elapsed;
        elapsed.start();
        // Searches the whole log, so text split over two reads or logged before this wait still
        // counts. The order of lines decides: for {"b", "a"} and the log "a b" it returns "b".
        const auto found = [&]() -> QByteArray {
            for (const QByteArray& line : lines)
                if (log.contains(line))
                    return line;
            return {};
        };
        while (found().isEmpty() && trevance.state() == QProcess::Running && elapsed.elapsed() < milliseconds) {
            // Short waits let the loop recheck the process state and the time limit.
            trevance.waitForReadyRead(100);
            log += trevance.readAllStandardError();
        }
        // Picks up what a program wrote just before it ended.
        log += trevance.readAllStandardError();
        return found();
    }
    static bool waitForLog(QProcess& trevance, QByteArray& log, const QByteArray& line)
    {
        return !waitForLog(trevance, log, QList<QByteArray>{line}).isEmpty();
    }

    static void terminateCleanly(QProcess& trevance, QByteArray& log)
    {
        trevance.terminate();
        ASSERT_TRUE(trevance.waitForFinished(10000)) << "still running after SIGTERM";
        log += trevance.readAllStandardError();
        // A process killed by an unhandled SIGTERM reports CrashExit, so this passes only if the
        // program caught the signal and quit.
        EXPECT_EQ(trevance.exitStatus(), QProcess::NormalExit) << log.toStdString();
        EXPECT_EQ(trevance.exitCode(), 0) << log.toStdString();
    }

    QTemporaryDir home;
};
