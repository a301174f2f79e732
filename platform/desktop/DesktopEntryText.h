#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Text of freedesktop desktop entry files.

// A value of type string or localestring: backslash, line feed, tab and carriage return
// escaped, and a leading space written as "\s".
QString escapedDesktopEntryValue(const QString& text);

// One argument of an Exec key, before the value escaping: "%" doubled (field codes), and an
// argument that holds a reserved character (or is empty) put in double quotes, with '"', '`',
// '$' and '\' escaped by a backslash inside them.
QString quotedExecArgument(const QString& argument);

// The Exec value as it stands in the file: the quoted arguments, separated by spaces, escaped
// as a string value (so a literal backslash in a quoted argument is four of them in the file).
QString desktopEntryExecValue(const QStringList& arguments);

} // namespace platform
