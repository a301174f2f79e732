/*
 * Checks how a rectangle is moved to line up with another rectangle or with a point, as chosen by
 * bit flags for the two axes. An axis without a known flag keeps its coordinate, and the size does
 * not change. The flags are variables rather than constants, so the tests also cover their values
 * at static initialisation and the effect of changing one at run time.
 */
#include "kelmora_kit/cocoa/geometry/Alignment.h"

#include "tests/support/GeometryPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(AlignmentFlags, ValuesAndAliases)
{
    EXPECT_EQ(HAlignDontCare, 0);
    EXPECT_EQ(HAlignMin, 1);
    EXPECT_EQ(HAlignCenter, 2);
    EXPECT_EQ(HAlignMax, 4);
    EXPECT_EQ(VAlignDontCare, 0);
    EXPECT_EQ(VAlignMin, 8);
    EXPECT_EQ(VAlignCenter, 16);
    EXPECT_EQ(VAlignMax, 32);

    EXPECT_EQ(HAlignLeft, HAlignMin);
    EXPECT_EQ(HAlignRight, HAlignMax);
    EXPECT_EQ(VAlignBottom, VAlignMin);
    EXPECT_EQ(VAlignTop, VAlignMax);
    EXPECT_EQ(VAlignBottomFlipped, VAlignMax);
    EXPECT_EQ(VAlignTopFlipped, VAlignMin);
}

// A rectangle that is set before any test runs, by a static initialiser of this binary.
const NSRect kAlignedAtLoad =
    AlignRectToRect(NSMakeRect(0, 0, 2, 2), NSMakeRect(0, 0, 10, 10), VAlignTop | HAlignRight);

TEST(AlignmentFlags, AliasesAreSetBeforeStaticInitialisersOfUsers)
{
    // The 2 by 2 square goes to the right and top of a 10 by 10 one, so both coordinates are 10 -
    // 2 = 8. Aliases still zero at load time would have left it at 0, 0.
    EXPECT_EQ(kAlignedAtLoad, NSMakeRect(8, 8, 2, 2));
}

TEST(AlignRectToRect, PlacesByTheFirstFlagOfEachAxis)
{
    const NSRect r = NSMakeRect(1, 2, 4, 2);
    // Horizontally there are 10 - 4 = 6 units to spare, so min, centre and max give x = 10, 13 and
    // 16. Vertically 6 - 2 = 4 are spare, giving y = 20, 22 and 24. With several flags on an axis,
    // min wins over centre and centre over max.
    const NSRect ref = NSMakeRect(10, 20, 10, 6);
    struct Case {
        const char* name;
        int flags;
        NSRect expected;
    };
    const Case cases[] = {
        {"none", 0, r},
        {"min", HAlignMin, NSMakeRect(10, 2, 4, 2)},
        {"centre", HAlignCenter, NSMakeRect(13, 2, 4, 2)},
        {"max", HAlignMax, NSMakeRect(16, 2, 4, 2)},
        {"vmin", VAlignMin, NSMakeRect(1, 20, 4, 2)},
        {"vcentre", VAlignCenter, NSMakeRect(1, 22, 4, 2)},
        {"vmax", VAlignMax, NSMakeRect(1, 24, 4, 2)},
        {"centre both", HAlignCenter | VAlignCenter, NSMakeRect(13, 22, 4, 2)},
        {"right top", HAlignRight | VAlignTop, NSMakeRect(16, 24, 4, 2)},
        {"min beats max", HAlignMin | HAlignMax, NSMakeRect(10, 2, 4, 2)},
        {"centre beats max", HAlignCenter | HAlignMax | VAlignCenter | VAlignMax, NSMakeRect(13, 22, 4, 2)},
        {"all vertical", VAlignMin | VAlignCenter | VAlignMax, NSMakeRect(1, 20, 4, 2)},
        {"unknown bits", 64 | 128, r},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AlignRectToRect(r, ref, c.flags), c.expected) << c.name;
    // A larger rectangle overhangs the reference evenly when centred.
    EXPECT_EQ(AlignRectToRect(NSMakeRect(0, 0, 14, 10), ref, HAlignCenter | VAlignCenter), NSMakeRect(8, 18, 14, 10));
}

TEST(AlignRectToPoint, FlagsNameTheEdgeOnThePoint)
{
    const NSRect r = NSMakeRect(0, 0, 4, 2);
    const NSPoint p{10, 20};
    // Centring puts the point in the middle: 10 - 4 / 2 = 8 and 20 - 2 / 2 = 19.
    EXPECT_EQ(AlignRectToPoint(r, p, HAlignCenter | VAlignCenter), NSMakeRect(8, 19, 4, 2));
    EXPECT_EQ(AlignRectToPoint(r, p, HAlignMax | VAlignMin), NSMakeRect(6, 20, 4, 2));
    EXPECT_EQ(AlignRectToPoint(r, p, HAlignMin | VAlignMax), NSMakeRect(10, 18, 4, 2));
    EXPECT_EQ(AlignRectToPoint(r, p, 0), r);
}

// Sets a flag variable for the length of a test.
class ScopedFlag {
public:
    // The old value is copied to mSaved before the body overwrites the variable.
    ScopedFlag(int& flag, int value) : mFlag(flag), mSaved(flag) { mFlag = value; }
    ~ScopedFlag() { mFlag = mSaved; }
    // A copy would write the saved value back a second time, at the end of its own life.
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    int& mFlag;
    int mSaved;
};

TEST(AlignRectToRect, ReadsTheFlagVariablesAtEachCall)
{
    const NSRect r = NSMakeRect(0, 0, 4, 2);
    const NSRect ref = NSMakeRect(10, 20, 10, 6);
    // With the variable set to 64, bit 64 means the right edge, x = 20 - 4 = 16, and the former
    // value 4 means nothing. The destructor puts 4 back, which the other tests in this process
    // depend on.
    ScopedFlag flag(HAlignMax, 64);
    EXPECT_EQ(AlignRectToRect(r, ref, 64), NSMakeRect(16, 0, 4, 2));
    EXPECT_EQ(AlignRectToRect(r, ref, 4), r);
}

} // namespace
