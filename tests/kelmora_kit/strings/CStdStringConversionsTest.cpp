/*
 * Checks the UTF-8 conversions with multi-byte characters, a null string, a malformed byte and a
 * pointer that may be null.
 */
#include "kelmora_kit/cocoa/strings/CStdStringConversions.h"

#include <gtest/gtest.h>

namespace {

TEST(CStdStringConversions, Utf8BothWays)
{
    const std::string utf8 = "caf\xc3\xa9 \xf0\x9f\x98\x80";
    EXPECT_EQ(ToCocoa(utf8), QStringLiteral("caf\u00e9 \U0001F600"));
    EXPECT_EQ(ToStd(QStringLiteral("caf\u00e9 \U0001F600")), utf8);
    EXPECT_EQ(ToStd(QString()), std::string());
    // The first literal is split because "b" is a hex digit and would extend the escape.
    EXPECT_EQ(ToCocoa(std::string("a\xff"
                                  "b")),
              QStringLiteral("a\ufffd"
                             "b"));

    const std::string text = "text";
    EXPECT_EQ(ToCocoa(&text, QStringLiteral("fallback")), QStringLiteral("text"));
    EXPECT_EQ(ToCocoa(nullptr, QStringLiteral("fallback")), QStringLiteral("fallback"));
}

} // namespace
