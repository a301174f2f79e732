/*
 * Checks that contains() stays right for sets derived by removal and inversion, in either order.
 */
#include "platform/text/CharacterSet.h"

#include <gtest/gtest.h>

namespace {

using platform::CharacterSet;

TEST(CharacterSet, DerivedSets)
{
    const CharacterSet noSpace = CharacterSet::whitespaceAndNewline().removingCharacters(QStringLiteral(" "));
    EXPECT_FALSE(noSpace.contains(U' '));
    EXPECT_TRUE(noSpace.contains(U'\t'));
    const CharacterSet inverse = noSpace.inverted();
    EXPECT_TRUE(inverse.contains(U' '));
    EXPECT_TRUE(inverse.contains(U'x'));
    EXPECT_FALSE(inverse.contains(U'\n'));
    // In an inverted set, removing a character means adding it to the excluded ones, so "y" must
    // stay in.
    const CharacterSet inverseWithoutX = inverse.removingCharacters(QStringLiteral("x"));
    EXPECT_FALSE(inverseWithoutX.contains(U'x'));
    EXPECT_TRUE(inverseWithoutX.contains(U'y'));
}

} // namespace
