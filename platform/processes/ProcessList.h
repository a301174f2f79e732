#pragma once

#include <QList>
#include <QString>

#include <sys/types.h>
#include <unistd.h>

namespace platform {

struct ProcessInfo {
    pid_t pid = 0;
    QString name; // the executable's file name
};

// The processes of the user `uid` (the process list of one login session, as the desktop
// platform gives it), in the order of their ids, read from the process folder `procRoot`.
//
// A process's name is its command name ("comm", which the kernel cuts to 15 bytes); when it is
// cut, the file name of its first argument takes its place if it begins with the command name.
// Names are decoded as UTF-8. A process whose entries cannot be read (it ended meanwhile) is
// left out.
QList<ProcessInfo> runningProcesses(const QString& procRoot = QStringLiteral("/proc"), uid_t uid = ::getuid());

} // namespace platform
