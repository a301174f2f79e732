/*
 * Checks desktop entry escaping as text in and text out: first the quoting of one Exec argument,
 * then the escaping of a plain value, and last an Exec value that passes through both in that
 * order.
 */
#include "platform/desktop/DesktopEntryText.h"

#include <gtest/gtest.h>

namespace {

struct QuotingCase {
    const char* argument;
    const char* quoted;
};

TEST(DesktopEntryText, ExecArgumentsAreQuotedWhenTheyHoldReservedCharacters)
{
    // A percent sign is doubled but does not call for quotes: "100%" becomes "100%%", while "50%
    // off" is quoted for its space. An empty argument becomes a pair of quotes, as it would
    // otherwise vanish from the command line.
    const QuotingCase cases[] = {
        {"/usr/bin/trevance", "/usr/bin/trevance"},
        {"", "\"\""},
        {"/opt/My App/run", "\"/opt/My App/run\""},
        {"it's", "\"it's\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"a\\b", "\"a\\\\b\""},
        {"$HOME", "\"\\$HOME\""},
        {"`x`", "\"\\`x\\`\""},
        {"100%", "100%%"},
        {"50% off", "\"50%% off\""},
        {"a;b|c&d", "\"a;b|c&d\""},
        {"~/x", "\"~/x\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::quotedExecArgument(QString::fromUtf8(c.argument)).toStdString(), c.quoted) << c.argument;
}

TEST(DesktopEntryText, ValuesEscapeBackslashesAndLineBreaksOnTopOfTheQuoting)
{
    EXPECT_EQ(platform::escapedDesktopEntryValue(QStringLiteral(" lead\tmid\nend\r\\")).toStdString(),
              "\\slead\\tmid\\nend\\r\\\\");
    // A literal backslash in a quoted argument is four backslashes in the file.
    EXPECT_EQ(platform::desktopEntryExecValue({QStringLiteral("/bin/x"), QStringLiteral("a b\\c")}).toStdString(),
              "/bin/x \"a b\\\\\\\\c\"");
}

} // namespace
