/*
 * Checks trimming at the start, the end and both ends, first with the two named character sets and
 * then with a set built from given characters. One test compares the sets themselves with Qt's own
 * classification, which backs the expected values in the table of trimmed strings. Characters
 * inside the text must stay, and a text made up entirely of set members trims to nothing.
 */
#include "kelmora_kit/cocoa/strings/CStringTrimming.h"

#include <gtest/gtest.h>

namespace {

using platform::CharacterSet;

struct TrimCase {
    QString text;
    QString whitespaceStart, whitespaceEnd, whitespaceBoth;
    QString newlineStart, newlineEnd, newlineBoth;
};

// The whitespace set holds spaces (category Zs) and the tab only; the whitespace-and-newline set
// adds U+000A-U+000D, U+0085 and the line and paragraph separators (what QChar::isSpace holds).
TEST(CStringTrimming, NamedSets)
{
    // In the first row the plain whitespace trim removes the leading space and stops at the line
    // feed, while the newline variant removes both and reaches "x". The third row has only
    // line-breaking characters around "x", so the plain trims leave it unchanged.
    const TrimCase cases[] = {
        {QStringLiteral(" \nx \t"), QStringLiteral("\nx \t"), QStringLiteral(" \nx"), QStringLiteral("\nx"),
         QStringLiteral("x \t"), QStringLiteral(" \nx"), QStringLiteral("x")},
        {QStringLiteral("\u00a0\u3000x\u2003"), QStringLiteral("x\u2003"), QStringLiteral("\u00a0\u3000x"),
         QStringLiteral("x"), QStringLiteral("x\u2003"), QStringLiteral("\u00a0\u3000x"), QStringLiteral("x")},
        {QStringLiteral("\r\v\f\u0085x\u2028\u2029"), QStringLiteral("\r\v\f\u0085x\u2028\u2029"),
         QStringLiteral("\r\v\f\u0085x\u2028\u2029"), QStringLiteral("\r\v\f\u0085x\u2028\u2029"),
         QStringLiteral("x\u2028\u2029"), QStringLiteral("\r\v\f\u0085x"), QStringLiteral("x")},
        {QStringLiteral("\u200bx"), QStringLiteral("\u200bx"), QStringLiteral("\u200bx"), QStringLiteral("\u200bx"),
         QStringLiteral("\u200bx"), QStringLiteral("\u200bx"),
         QStringLiteral("\u200bx")}, // zero width: format, not space
        {QStringLiteral(" \t "), QString(), QString(), QString(), QString(), QString(), QString()},
        {QString(), QString(), QString(), QString(), QString(), QString(), QString()},
        {QStringLiteral("a b"), QStringLiteral("a b"), QStringLiteral("a b"), QStringLiteral("a b"),
         QStringLiteral("a b"), QStringLiteral("a b"), QStringLiteral("a b")},
    };
    for (const auto& c : cases) {
        // Attached to each check because the rows share one loop, and a failure would not
        // otherwise name its input.
        const std::string label = c.text.toStdString();
        EXPECT_EQ(TrimWhitespaceFromStart(c.text), c.whitespaceStart) << label;
        EXPECT_EQ(TrimWhitespaceFromEnd(c.text), c.whitespaceEnd) << label;
        EXPECT_EQ(TrimWhitespaceFromStartAndEnd(c.text), c.whitespaceBoth) << label;
        EXPECT_EQ(TrimWhitespaceAndNewlineFromStart(c.text), c.newlineStart) << label;
        EXPECT_EQ(TrimWhitespaceAndNewlineFromEnd(c.text), c.newlineEnd) << label;
        EXPECT_EQ(TrimWhitespaceAndNewlineFromStartAndEnd(c.text), c.newlineBoth) << label;
    }
}

TEST(CStringTrimming, WhitespaceAndNewlineSetIsQtsSpaceSet)
{
    const CharacterSet set = CharacterSet::whitespaceAndNewline();
    const CharacterSet whitespace = CharacterSet::whitespace();
    // Runs through every value of the basic plane, surrogates included; higher planes are not
    // compared. The inner check holds the smaller set to being a subset of the larger.
    for (char32_t c = 0; c < 0x10000; ++c) {
        ASSERT_EQ(set.contains(c), QChar::isSpace(c)) << std::hex << static_cast<unsigned>(c);
        if (whitespace.contains(c)) {
            ASSERT_TRUE(set.contains(c)) << std::hex << static_cast<unsigned>(c);
        }
    }
    for (char32_t c : {U'\n', U'\r', U'\v', U'\f', U'\u0085', U'\u2028', U'\u2029'})
        EXPECT_FALSE(whitespace.contains(c)) << std::hex << static_cast<unsigned>(c);
}

TEST(CStringTrimming, ExplicitSetsAndSurrogatePairs)
{
    // The emoji lies outside the basic plane and takes two UTF-16 units, so trimming has to
    // compare whole code points. U+1F600 is D83D DE00 and U+1F601 is D83D DE01: comparing single
    // units would cut the shared first half.
    const CharacterSet set = CharacterSet::withCharacters(QStringLiteral("-*\U0001F600"));
    // The argument is a set and not a prefix: "*" and "-" are both removed although the set lists
    // them in the other order.
    EXPECT_EQ(TrimCharacterSetFromStart(set, QStringLiteral("*-a-*")), QStringLiteral("a-*"));
    EXPECT_EQ(TrimCharacterSetFromEnd(set, QStringLiteral("*-a-*")), QStringLiteral("*-a"));
    EXPECT_EQ(TrimCharacterSetFromStartAndEnd(set, QStringLiteral("\U0001F600a\U0001F600")), QStringLiteral("a"));
    // A different character sharing the high surrogate stays whole.
    EXPECT_EQ(TrimCharacterSetFromEnd(set, QStringLiteral("a\U0001F601")), QStringLiteral("a\U0001F601"));
    EXPECT_EQ(TrimCharacterSetFromStartAndEnd(set, QStringLiteral("-*-")), QString());
}

} // namespace
