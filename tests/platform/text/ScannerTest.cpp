/*
 * Checks that the scanner skips the given characters before each scan, and that a failed scan
 * doesn't move it.
 */
#include "platform/text/Scanner.h"

#include "platform/services/AssertionHandler.h"
#include "platform/text/CharacterSet.h"

#include <gtest/gtest.h>

namespace {

using platform::CharacterSet;

TEST(Scanner, SkipsBeforeEachScan)
{
    platform::Scanner scanner(QStringLiteral("  min, HOURS"));
    scanner.setCharactersToBeSkipped(CharacterSet::withCharacters(QStringLiteral(" ,")));
    QString word;
    ASSERT_TRUE(scanner.scanCharactersFromSet(CharacterSet::withCharacters(QStringLiteral("imn")), &word));
    EXPECT_EQ(word, QStringLiteral("min"));
    // Two skipped spaces and three letters give 5. The failed scan below must not keep the skipped
    // comma and space, which would give 7.
    EXPECT_EQ(scanner.scanLocation(), 5);
    EXPECT_FALSE(scanner.scanString(QStringLiteral("days")));
    EXPECT_EQ(scanner.scanLocation(), 5);
    ASSERT_TRUE(scanner.scanString(QStringLiteral("hours"), &word)); // case-insensitive by default
    EXPECT_EQ(word, QStringLiteral("HOURS"));
    EXPECT_TRUE(scanner.isAtEnd());
    // The text has 12 characters, so 12 is the last valid location.
    EXPECT_THROW(scanner.setScanLocation(13), platform::InternalInconsistency);
}

} // namespace
