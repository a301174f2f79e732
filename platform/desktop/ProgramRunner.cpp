/*
 * Runs a program without a shell and blocks the calling thread until it ends or times out.
 * Standard input and output go to the null device, while error output passes through to this
 * process.
 */
#include "platform/desktop/ProgramRunner.h"

#include <QProcess>
#include <QStandardPaths>

namespace platform {

int runProgram(const QString& program, const QStringList& arguments, int timeoutMilliseconds)
{
    const QString executable = QStandardPaths::findExecutable(program);
    if (executable.isEmpty())
        return -1;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(executable, arguments);
    if (!process.waitForStarted(timeoutMilliseconds))
        return -1;
    if (!process.waitForFinished(timeoutMilliseconds)) {
        process.kill();
        // Gives the killed process a moment to be reaped.
        process.waitForFinished(1000);
        return -1;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace platform
