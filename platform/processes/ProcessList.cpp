/*
 * Walks the process folder and keeps each numeric subfolder that belongs to the wanted user and
 * yields a name. Each kept entry passes an id check, an ownership check and a name lookup in that
 * order, and any failure skips it without an error.
 */
#include "platform/processes/ProcessList.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace platform {
namespace {

constexpr qint64 kCommandNameBytes = 15; // TASK_COMM_LEN less its NUL
constexpr qint64 kMaximumReadBytes = 4096;

bool readBounded(const QString& path, QByteArray* bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    *bytes = file.read(kMaximumReadBytes);
    // An empty read can mean an empty file or a failure, as when the process ends after the open;
    // the error state tells them apart.
    return file.error() == QFileDevice::NoError;
}

QString processName(const QString& folder)
{
    QByteArray comm;
    if (!readBounded(folder + QStringLiteral("/comm"), &comm))
        return QString();
    if (comm.endsWith('\n'))
        comm.chop(1);
    if (comm.isEmpty())
        return QString();
    // A name of 15 bytes may have been cut. With "/usr/libexec/gnome-terminal-server" as first
    // argument and "gnome-terminal-" as command name, the 21-byte file name begins with those 15
    // bytes and replaces them.
    if (comm.size() >= kCommandNameBytes) {
        QByteArray arguments;
        if (readBounded(folder + QStringLiteral("/cmdline"), &arguments)) {
            QByteArray first = arguments.left(arguments.indexOf('\0'));
            first = first.mid(first.lastIndexOf('/') + 1);
            if (first.size() > comm.size() && first.startsWith(comm))
                comm = first;
        }
    }
    return QString::fromUtf8(comm);
}

} // namespace

QList<ProcessInfo> runningProcesses(const QString& procRoot, uid_t uid)
{
    QList<ProcessInfo> processes;
    const QStringList entries = QDir(procRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool numeric = false;
        const long pid = entry.toLong(&numeric);
        // toLong() accepts a leading plus sign, so that form is refused separately.
        if (!numeric || pid <= 0 || entry.startsWith(QLatin1Char('+')))
            continue;
        const QString folder = procRoot + QLatin1Char('/') + entry;
        struct stat status {};
        if (::stat(QFile::encodeName(folder).constData(), &status) != 0 || status.st_uid != uid)
            continue;
        const QString name = processName(folder);
        if (!name.isEmpty())
            processes.append(ProcessInfo{pid_t(pid), name});
    }
    // The folder listing is ordered as text, which puts 10 before 9.
    std::sort(processes.begin(), processes.end(),
              [](const ProcessInfo& a, const ProcessInfo& b) { return a.pid < b.pid; });
    return processes;
}

} // namespace platform
