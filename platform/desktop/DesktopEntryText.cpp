/*
 * Builds the text of desktop entry values in two layers. Arguments are first quoted one by one for
 * the Exec key and joined with spaces, then the whole line is escaped as a string value. The order
 * matters: the second step must also double the backslashes that the quoting added.
 */
#include "platform/desktop/DesktopEntryText.h"

#include <algorithm>

namespace platform {
namespace {

bool isReserved(QChar c)
{
    static const QString kReserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    return kReserved.contains(c);
}

} // namespace

QString escapedDesktopEntryValue(const QString& text)
{
    QString result;
    result.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\\'))
            result += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            result += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            result += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            result += QStringLiteral("\\r");
        else if (c == QLatin1Char(' ') && i == 0)
            result += QStringLiteral("\\s");
        else
            result += c;
    }
    return result;
}

QString quotedExecArgument(const QString& argument)
{
    QString text = argument;
    text.replace(QLatin1Char('%'), QStringLiteral("%%"));
    // An empty argument must take the quoted path, since unquoted it would vanish from the joined
    // line.
    if (!text.isEmpty() && std::none_of(text.cbegin(), text.cend(), isReserved))
        return text;
    QString quoted = QStringLiteral("\"");
    for (const QChar c : text) {
        // For example a$b becomes "a\$b" here, and "a\\$b" once the value escaping has run.
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted += QLatin1Char('"');
    return quoted;
}

QString desktopEntryExecValue(const QStringList& arguments)
{
    QStringList quoted;
    quoted.reserve(arguments.size());
    for (const QString& argument : arguments)
        quoted.append(quotedExecArgument(argument));
    return escapedDesktopEntryValue(quoted.join(QLatin1Char(' ')));
}

} // namespace platform
