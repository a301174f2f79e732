/*
 * Reduces the list of running processes to their names and looks up one name by exact,
 * case-sensitive comparison.
 */
#include "kelmora_kit/cocoa/system/CProcessUtils.h"

#include "platform/processes/ProcessList.h"

QStringList LaunchedApplicationNames()
{
    QStringList names;
    for (const platform::ProcessInfo& process : platform::runningProcesses())
        names.append(process.name);
    return names;
}

bool IsApplicationRunningWithName(const QString& name)
{
    return LaunchedApplicationNames().contains(name);
}
