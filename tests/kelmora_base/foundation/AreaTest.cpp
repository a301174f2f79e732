/*
 * Tests a rectangle kept as an origin and a size, where sizes may be zero or negative. Its
 * operations return a new rectangle, so many checks are table rows holding an input, a function to
 * apply and the expected result, all run by one loop. The remaining tests compare two rectangles
 * or check one operation against another. Degenerate sizes get special attention because the
 * operations differ in whether they clamp, keep or discard them.
 */
#include "tests/kelmora_base/foundation/GeometryTestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace kelmora;
using geometry_test::near;

namespace {

// std::function lets lambdas with and without captures share one table.
struct AreaCase {
    const char* name;
    area in;
    std::function<area(const area&)> op;
    area expected;
};

// The trace names the failing row, and the non-fatal check lets the remaining rows run.
void runCases(const std::vector<AreaCase>& cases)
{
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.op(c.in), c.expected);
    }
}

const area kSquare(0, 0, 10, 10);

// The corners are sorted on each axis separately: (5, 1) and (2, 7) give origin (2, 1) and size 3
// by 6. Equal corners give size zero.
TEST(Area, ConstructsFromCornersInAnyOrder)
{
    EXPECT_EQ(area(point2(5, 1), point2(2, 7)), area(2, 1, 3, 6));
    EXPECT_EQ(area(point2(2, 7), point2(5, 1)), area(2, 1, 3, 6));
    EXPECT_EQ(area(point2(-1, -1), point2(-1, -1)), area(-1, -1, 0, 0));
}

// For the minimum and maximum setters, true holds the opposite edge and changes the size, while
// false keeps the size and moves the rectangle. Resizing stops at size zero: a minimum x of 12 on
// a square ending at 10 gives origin 10 and width 0. The size and origin setters do not clamp, so
// an origin of 12 leaves width 10 - 12 = -2. For set_origin the flag works the other way round:
// true moves, false holds the far corner.
TEST(Area, EdgeSetters)
{
    runCases({
        {"x min resize", kSquare, [](const area& a) { return a.set_x_min(3, true); }, {3, 0, 7, 10}},
        {"x min resize outward", kSquare, [](const area& a) { return a.set_x_min(-2, true); }, {-2, 0, 12, 10}},
        {"x min resize past the far edge",
         kSquare,
         [](const area& a) { return a.set_x_min(12, true); },
         {10, 0, 0, 10}},
        {"x min move", kSquare, [](const area& a) { return a.set_x_min(3, false); }, {3, 0, 10, 10}},
        {"y min resize", kSquare, [](const area& a) { return a.set_y_min(4, true); }, {0, 4, 10, 6}},
        {"y min resize past the far edge",
         kSquare,
         [](const area& a) { return a.set_y_min(11, true); },
         {0, 10, 10, 0}},
        {"y min move", kSquare, [](const area& a) { return a.set_y_min(-4, false); }, {0, -4, 10, 10}},
        {"x max resize", kSquare, [](const area& a) { return a.set_x_max(4, true); }, {0, 0, 4, 10}},
        {"x max resize below the minimum", kSquare, [](const area& a) { return a.set_x_max(-5, true); }, {0, 0, 0, 10}},
        {"x max move", kSquare, [](const area& a) { return a.set_x_max(4, false); }, {-6, 0, 10, 10}},
        {"y max resize", kSquare, [](const area& a) { return a.set_y_max(15, true); }, {0, 0, 10, 15}},
        {"y max move", kSquare, [](const area& a) { return a.set_y_max(15, false); }, {0, 5, 10, 10}},
        {"dx keeping the origin", kSquare, [](const area& a) { return a.set_dx(4, true); }, {0, 0, 4, 10}},
        {"dx keeping the far edge", kSquare, [](const area& a) { return a.set_dx(4, false); }, {6, 0, 4, 10}},
        {"negative dx", kSquare, [](const area& a) { return a.set_dx(-2, true); }, {0, 0, -2, 10}},
        {"dy keeping the far edge", kSquare, [](const area& a) { return a.set_dy(4, false); }, {0, 6, 10, 4}},
        {"origin move", kSquare, [](const area& a) { return a.set_origin(point2(2, 3), true); }, {2, 3, 10, 10}},
        {"origin keeping the far corner",
         kSquare,
         [](const area& a) { return a.set_origin(point2(2, 3), false); },
         {2, 3, 8, 7}},
        {"origin past the far corner",
         kSquare,
         [](const area& a) { return a.set_origin(point2(12, 3), false); },
         {12, 3, -2, 7}},
        {"x centre", kSquare, [](const area& a) { return a.set_x_center(20); }, {15, 0, 10, 10}},
        {"y centre", kSquare, [](const area& a) { return a.set_y_center(-5); }, {0, -10, 10, 10}},
        {"centre", {1, 1, 3, 5}, [](const area& a) { return a.set_center(point2(0, 0)); }, {-1.5, -2.5, 3, 5}},
    });
}

TEST(Area, SettersLeaveTheOriginalUnchanged)
{
    // The results are dropped on purpose; what matters is that the source keeps its values.
    const area a(1, 2, 3, 4);
    (void)a.set_x_min(0, true);
    (void)a.set_center(point2(50, 50));
    EXPECT_EQ(a, area(1, 2, 3, 4));
}

// Each axis is limited to half its size on its own: with height 4 an inset of 3 becomes 2, leaving
// height 0 on the middle line, while the width still loses the full 6. A negative width also
// collapses onto its middle: 0 + -4 / 2 = -2.
TEST(Area, Insets)
{
    runCases({
        {"limited on one axis", {0, 0, 10, 4}, [](const area& a) { return a.inset(3, 3); }, {3, 2, 4, 0}},
        {"plain", kSquare, [](const area& a) { return a.inset(1, 2); }, {1, 2, 8, 6}},
        {"negative grows", kSquare, [](const area& a) { return a.inset(-1, -2); }, {-1, -2, 12, 14}},
        {"far beyond half", {0, 0, 2, 2}, [](const area& a) { return a.inset(100, 100); }, {1, 1, 0, 0}},
        {"zero size", {5, 5, 0, 0}, [](const area& a) { return a.inset(1, 1); }, {5, 5, 0, 0}},
        {"negative size", {0, 0, -4, 10}, [](const area& a) { return a.inset(1, 0); }, {-2, 0, 0, 10}},
    });
    // The static form returns the inset to use, not a position, so the 99 does not enter the
    // result. Half of 4 limits 3 to 2, while negative insets pass unchanged.
    EXPECT_EQ(area::inset(0, 10, 3), 3);
    EXPECT_EQ(area::inset(0, 4, 3), 2);
    EXPECT_EQ(area::inset(99, 4, -3), -3);
}

// The integral form rounds the edges outward, not the size: -1.5 to -0.5 becomes -2 to 0, so width
// 1 grows to 2. A zero or negative size on either axis gives the all-zero rectangle. Normalizing
// keeps the covered region and moves the origin instead: x = 5 with width -3 becomes x = 2 with
// width 3.
TEST(Area, IntegralAndNormalize)
{
    runCases({
        {"integral of halves", {0.5, 0.5, 1, 1}, [](const area& a) { return a.integral(); }, {0, 0, 2, 2}},
        {"integral of negatives", {-1.5, 2, 1, 0.5}, [](const area& a) { return a.integral(); }, {-2, 2, 2, 1}},
        {"integral of whole numbers", {1, 2, 3, 4}, [](const area& a) { return a.integral(); }, {1, 2, 3, 4}},
        {"integral of zero width", {0.5, 0.5, 0, 1}, [](const area& a) { return a.integral(); }, {0, 0, 0, 0}},
        {"integral of negative height", {3, 3, 1, -1}, [](const area& a) { return a.integral(); }, {0, 0, 0, 0}},
        {"normalize negative width", {5, 5, -3, 2}, [](const area& a) { return a.normalize(); }, {2, 5, 3, 2}},
        {"normalize negative height", {1, 1, 2, -4}, [](const area& a) { return a.normalize(); }, {1, -3, 2, 4}},
        {"normalize positive", {1, 2, 3, 4}, [](const area& a) { return a.normalize(); }, {1, 2, 3, 4}},
    });
}

// The two unions differ on empty operands. The first counts even a zero-size rectangle as a point
// to reach, so (10, 10) stretches the result to 10 by 10. The second ignores an operand that is
// empty, and two empty ones give the all-zero rectangle.
TEST(Area, Unions)
{
    // Zero width is enough to be empty despite the height of 5, and the distant origin would show
    // at once if it leaked into a union.
    const area empty_far_away(100, 100, 0, 5);
    runCases({
        {"no empty", {0, 0, 2, 2}, [](const area& a) { return a.union_no_empty(area(5, 5, 1, 1)); }, {0, 0, 6, 6}},
        {"no empty keeps an empty operand",
         {0, 0, 2, 2},
         [](const area& a) { return a.union_no_empty(area(10, 10, 0, 0)); },
         {0, 0, 10, 10}},
        {"point", {0, 0, 2, 2}, [](const area& a) { return a.union_no_empty(point2(5, -1)); }, {0, -1, 5, 3}},
        {"point inside", {0, 0, 2, 2}, [](const area& a) { return a.union_no_empty(point2(1, 1)); }, {0, 0, 2, 2}},
        {"with empty: both set",
         {0, 0, 2, 2},
         [](const area& a) { return a.union_with_empty(area(-3, 1, 1, 4)); },
         {-3, 0, 5, 5}},
        {"with empty: other empty",
         {0, 0, 2, 2},
         [&](const area& a) { return a.union_with_empty(empty_far_away); },
         {0, 0, 2, 2}},
        {"with empty: this empty",
         empty_far_away,
         [](const area& a) { return a.union_with_empty(area(1, 2, 3, 4)); },
         {1, 2, 3, 4}},
        {"with empty: both empty",
         empty_far_away,
         [](const area& a) { return a.union_with_empty(area(1, 2, -3, 4)); },
         {0, 0, 0, 0}},
    });
}

// Edges belong to the rectangle, so a shared edge or corner is an overlap, and a rectangle
// contains itself. A zero-size rectangle inside counts for both.
TEST(Area, ContainsAndOverlap)
{
    struct Case {
        const char* name;
        area a;
        area b;
        bool contains;
        bool overlap;
    };
    const Case cases[] = {
        {"itself", kSquare, kSquare, true, true},
        {"inside", kSquare, {1, 1, 2, 2}, true, true},
        {"sticking out", kSquare, {8, 8, 3, 3}, false, true},
        {"touching edge", kSquare, {10, 0, 5, 5}, false, true},
        {"touching corner", kSquare, {10, 10, 1, 1}, false, true},
        {"apart", kSquare, {11, 0, 5, 5}, false, false},
        {"surrounding", {1, 1, 2, 2}, kSquare, false, true},
        {"empty inside", kSquare, {5, 5, 0, 0}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a.contains(c.b), c.contains);
        EXPECT_EQ(c.a.overlap(c.b), c.overlap);
        // Overlap must not depend on the order of the operands, whereas containment does.
        EXPECT_EQ(c.b.overlap(c.a), c.overlap);
    }
}

TEST(Area, AlignsToAreasAndPoints)
{
    const area small(0, 0, 2, 2);
    const area target(10, 10, 20, 20);
    struct Case {
        int flags;
        point2 to_area;
        point2 to_point;
    };
    const point2 p(5, 5);
    // In these rows 1, 2 and 4 place x at the minimum, centre and maximum, and 8, 16 and 32 do the
    // same for y. An axis without a flag keeps its position. With several flags on one axis the
    // lower wins, as 1 over 2 and 16 over 32, and 64 and 128 change nothing. The centre of the
    // target gives 20 - 2 / 2 = 19 and its maximum 30 - 2 = 28.
    const Case cases[] = {
        {0, {0, 0}, {0, 0}},
        {4 | 32, {28, 28}, {3, 3}},
        {2 | 16, {19, 19}, {4, 4}},
        {1 | 8, {10, 10}, {5, 5}},
        {1 | 2, {10, 0}, {5, 0}},
        {2 | 4, {19, 0}, {4, 0}},
        {1 | 2 | 4 | 16 | 32, {10, 19}, {5, 4}},
        {32, {0, 28}, {0, 3}},
        {64 | 128, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(small.align_to(target, c.flags), area(c.to_area, small.size));
        // A point acts as a target of size zero: the maximum gives 5 - 2 = 3.
        EXPECT_EQ(small.align_to(p, c.flags), area(c.to_point, small.size));
    }
}

// Origin and size are blended separately and the factor is not clamped. At -1 the origin is 0 - 10
// = -10 and the size 10 - 10 = 0.
TEST(Area, Interpolates)
{
    const area a(0, 0, 10, 10);
    const area b(10, 10, 20, 20);
    EXPECT_EQ(a.interpolate(b, 0.0), a);
    EXPECT_EQ(a.interpolate(b, 1.0), b);
    EXPECT_EQ(a.interpolate(b, 0.5), area(5, 5, 15, 15));
    EXPECT_EQ(a.interpolate(b, -1.0), area(-10, -10, 0, 0));
    EXPECT_EQ(a.interpolate(b, 2.0), area(20, 20, 30, 30));
}

TEST(Area, FlipAgreesWithFlippingItsCorners)
{
    // The flip mirrors y within the frame and leaves x alone. The new origin is the frame's
    // minimum plus its maximum, less the rectangle's far edge: 10 + 30 - 14 = 26.
    EXPECT_EQ(area(0, 12, 5, 2).flip_relative_to(area(0, 10, 5, 20)), area(0, 26, 5, 2));
    EXPECT_EQ(area(1, 2, 3, 4).flip_relative_to(area(0, 0, 10, 10)), area(1, 4, 3, 4));

    // The frames include negative coordinates and zero height, and some rectangles lie outside
    // their frame, since mirroring needs no overlap.
    const area frames[] = {{0, 0, 10, 10}, {0, 10, 5, 20}, {3, -7, 4, 9}, {0, 2.5, 1, 0}};
    const area rects[] = {{0, 12, 5, 2}, {-1, 0, 2, 3}, {4, -8, 1, 0.5}};
    for (const area& frame : frames) {
        for (const area& r : rects) {
            SCOPED_TRACE(r.to_string() + " in " + frame.to_string());
            const area flipped = r.flip_relative_to(frame);
            // Mirroring swaps which corner has the lower y, so this relies on the constructor
            // sorting its corners.
            const area from_corners(r.origin.flip_relative_to(frame),
                                    point2(r.x_max(), r.y_max()).flip_relative_to(frame));
            EXPECT_TRUE(near(flipped, from_corners));
            // Flipping twice in the same frame must lead back to the start.
            EXPECT_EQ(flipped.flip_relative_to(frame), r);
        }
    }
}

} // namespace
