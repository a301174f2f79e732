#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Runs a program found on $PATH with an argument list (no shell), waits for it at most
// `timeoutMilliseconds` (then kills it) and gives its exit code; -1 when it was not found, did
// not start, crashed or timed out.
int runProgram(const QString& program, const QStringList& arguments, int timeoutMilliseconds = 10000);

} // namespace platform
