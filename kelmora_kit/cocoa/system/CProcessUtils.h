#pragma once

#include <QString>
#include <QStringList>

// The names of the user's running processes, in the order of their process ids (see
// platform::runningProcesses); a process that ends while the list is read is left out.
QStringList LaunchedApplicationNames();
// Whether one of them has exactly that name.
bool IsApplicationRunningWithName(const QString& name);
