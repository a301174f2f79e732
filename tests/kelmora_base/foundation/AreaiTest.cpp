/*
 * Checks integer blocks of cells, held as an origin and a size, whose last cell is origin + size -
 * 1. Table rows go through runCases, which applies an operation to an input block and compares the
 * result; other tests use small tables of their own or direct checks. Together they fix how empty
 * and negative sizes behave, how halves round and how results wrap at the 32-bit limits.
 */
#include "tests/kelmora_base/foundation/GeometryTestSupport.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

using namespace kelmora;

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// One row: op takes the input as a const reference and returns a new block, so a shared input such
// as kBlock stays the same from row to row.
struct BlockCase {
    const char* name;
    areai in;
    std::function<areai(const areai&)> op;
    areai expected;
};

void runCases(const std::vector<BlockCase>& cases)
{
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.op(c.in), c.expected);
    }
}

const areai kBlock(0, 0, 10, 10);

TEST(Areai, ConstructsFromCornerCells)
{
    // Both corners lie inside the block, so 0 to 9 gives 9 - 0 + 1 = 10 cells. They may come in
    // either order: x 5 and 2 give origin 2 and width 4.
    EXPECT_EQ(areai(point2i(0, 0), point2i(9, 9)), areai(0, 0, 10, 10));
    EXPECT_EQ(areai(point2i(5, 1), point2i(2, 7)), areai(2, 1, 4, 7));
    EXPECT_EQ(areai(point2i(3, 3), point2i(3, 3)), areai(3, 3, 1, 1));
    // The width would be 2^32, which 32 bits can't hold, so just the origin is compared.
    EXPECT_EQ(areai(point2i(kMin, 0), point2i(kMax, 0)).origin, point2i(kMin, 0));
    EXPECT_EQ(kBlock.x_max(), 9);
    EXPECT_EQ(kBlock.y_max(), 9);
}

// For the min and max setters, true keeps the opposite edge and changes the size, while false
// keeps the size and moves the block. For set_dx, true keeps the first cell and false the last.
// For set_origin, true moves the block and false keeps the last cells.
TEST(Areai, EdgeSetters)
{
    // A resize past the opposite edge isn't clamped: with last cell 9, x min 12 gives width 9 - 12
    // + 1 = -2. Moving x max to 4 puts the origin at 4 - 10 + 1 = -5. Centring subtracts half the
    // size truncated towards zero, so width -3 around 2 starts at 2 - (-1) = 3.
    runCases({
        {"x min resize", kBlock, [](const areai& a) { return a.set_x_min(3, true); }, {3, 0, 7, 10}},
        {"x min resize past the last cell",
         kBlock,
         [](const areai& a) { return a.set_x_min(12, true); },
         {12, 0, -2, 10}},
        {"x min move", kBlock, [](const areai& a) { return a.set_x_min(3, false); }, {3, 0, 10, 10}},
        {"y min resize", kBlock, [](const areai& a) { return a.set_y_min(4, true); }, {0, 4, 10, 6}},
        {"y min move", kBlock, [](const areai& a) { return a.set_y_min(-1, false); }, {0, -1, 10, 10}},
        {"x max resize", kBlock, [](const areai& a) { return a.set_x_max(4, true); }, {0, 0, 5, 10}},
        {"x max resize below the first cell",
         kBlock,
         [](const areai& a) { return a.set_x_max(-3, true); },
         {0, 0, -2, 10}},
        {"x max move", kBlock, [](const areai& a) { return a.set_x_max(4, false); }, {-5, 0, 10, 10}},
        {"y max resize", kBlock, [](const areai& a) { return a.set_y_max(0, true); }, {0, 0, 10, 1}},
        {"y max move", kBlock, [](const areai& a) { return a.set_y_max(29, false); }, {0, 20, 10, 10}},
        {"dx keeping the first cell", kBlock, [](const areai& a) { return a.set_dx(4, true); }, {0, 0, 4, 10}},
        {"dx keeping the last cell", kBlock, [](const areai& a) { return a.set_dx(4, false); }, {6, 0, 4, 10}},
        {"dy keeping the last cell", kBlock, [](const areai& a) { return a.set_dy(3, false); }, {0, 7, 10, 3}},
        {"origin move", kBlock, [](const areai& a) { return a.set_origin(point2i(2, 3), true); }, {2, 3, 10, 10}},
        {"origin keeping the last cells",
         kBlock,
         [](const areai& a) { return a.set_origin(point2i(2, 3), false); },
         {2, 3, 8, 7}},
        {"x centre", kBlock, [](const areai& a) { return a.set_x_center(20); }, {15, 0, 10, 10}},
        {"x centre odd size", {0, 0, 5, 5}, [](const areai& a) { return a.set_x_center(2); }, {0, 0, 5, 5}},
        {"x centre negative size truncates",
         {0, 0, -3, 5},
         [](const areai& a) { return a.set_x_center(2); },
         {3, 0, -3, 5}},
        {"y centre", kBlock, [](const areai& a) { return a.set_y_center(-5); }, {0, -10, 10, 10}},
        {"centre", {0, 0, 3, 3}, [](const areai& a) { return a.set_center(point2i(5, 5)); }, {4, 4, 3, 3}},
    });
}

TEST(Areai, ContainsAndOverlapCountCells)
{
    struct Case {
        const char* name;
        areai a;
        areai b;
        bool contains;
        bool overlap;
    };
    // {1, 1, 9, 9} ends at cell 1 + 9 - 1 = 9 and is contained; {1, 1, 10, 10} ends at 10 and
    // merely overlaps. In the last row origin + size passes kMax, so comparing against that sum
    // would go wrong.
    const Case cases[] = {
        {"itself", kBlock, kBlock, true, true},
        {"up to the last cell", kBlock, {1, 1, 9, 9}, true, true},
        {"one cell too far", kBlock, {1, 1, 10, 10}, false, true},
        {"abutting", kBlock, {10, 0, 5, 5}, false, false},
        {"sharing a column", kBlock, {9, 0, 5, 5}, false, true},
        {"sharing a corner cell", kBlock, {9, 9, 1, 1}, true, true},
        {"apart", kBlock, {0, 20, 5, 5}, false, false},
        {"at the top of the range", {kMax, kMax, 1, 1}, {kMax, kMax, 1, 1}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a.contains(c.b), c.contains);
        EXPECT_EQ(c.a.overlap(c.b), c.overlap);
        EXPECT_EQ(c.b.overlap(c.a), c.overlap);
    }
}

TEST(Areai, InsetsAndNormalize)
{
    // An inset is limited to half the size: width 5 loses 2 on each side and keeps 1. Normalizing
    // orders the first and last cells of a negative size: x 5 with width -3 ends at 5 - 3 - 1 = 1,
    // and cells 1 to 5 make width 5, not 3.
    runCases({
        {"inset", kBlock, [](const areai& a) { return a.inset(3, 3); }, {3, 3, 4, 4}},
        {"inset limited", {0, 0, 5, 4}, [](const areai& a) { return a.inset(3, 3); }, {2, 2, 1, 0}},
        {"inset negative grows", {0, 0, 2, 2}, [](const areai& a) { return a.inset(-1, -2); }, {-1, -2, 4, 6}},
        {"normalize positive", {5, 0, 3, 1}, [](const areai& a) { return a.normalize(); }, {5, 0, 3, 1}},
        {"normalize negative", {5, 0, -3, 1}, [](const areai& a) { return a.normalize(); }, {1, 0, 5, 1}},
        {"normalize negative height", {0, 12, 1, -2}, [](const areai& a) { return a.normalize(); }, {0, 9, 1, 4}},
        {"normalize keeps an empty width", {5, 3, 0, 4}, [](const areai& a) { return a.normalize(); }, {5, 3, 0, 4}},
        {"normalize keeps an empty height", {5, 3, 4, 0}, [](const areai& a) { return a.normalize(); }, {5, 3, 4, 0}},
        {"normalize of zero", areai::zero(), [](const areai& a) { return a.normalize(); }, {0, 0, 0, 0}},
    });
    EXPECT_EQ(areai::inset(0, 5, 3), 2);
    EXPECT_EQ(areai::inset(0, -5, 3), -2);
    EXPECT_EQ(areai::inset(7, 10, -4), -4);
    // Normalising a block that ran past its last cell orders its first and last cells.
    EXPECT_EQ(kBlock.set_x_min(12, true).normalize(), areai(9, 0, 4, 10));
}

TEST(Areai, Unions)
{
    // If its zero width went unnoticed, a union would stretch out towards cell 100.
    const areai empty_far_away(100, 100, 0, 5);
    runCases({
        {"no empty", {0, 0, 2, 2}, [](const areai& a) { return a.union_no_empty(areai(5, 5, 1, 1)); }, {0, 0, 6, 6}},
        {"no empty overlapping",
         {0, 0, 4, 4},
         [](const areai& a) { return a.union_no_empty(areai(2, -1, 1, 2)); },
         {0, -1, 4, 5}},
        {"with empty: other empty",
         {0, 0, 2, 2},
         [&](const areai& a) { return a.union_with_empty(empty_far_away); },
         {0, 0, 2, 2}},
        {"with empty: this empty",
         empty_far_away,
         [](const areai& a) { return a.union_with_empty(areai(1, 2, 3, 4)); },
         {1, 2, 3, 4}},
        {"with empty: both empty",
         empty_far_away,
         [](const areai& a) { return a.union_with_empty(areai(1, 2, -3, 4)); },
         {0, 0, 0, 0}},
        {"with empty: both set",
         {0, 0, 2, 2},
         [](const areai& a) { return a.union_with_empty(areai(3, 3, 1, 1)); },
         {0, 0, 4, 4}},
        {"at the top of the range",
         {kMax - 1, 0, 1, 1},
         [](const areai& a) { return a.union_no_empty(areai(kMax, 0, 1, 1)); },
         {kMax - 1, 0, 2, 1}},
    });
}

TEST(Areai, AlignsLastCellsToLastCells)
{
    const areai small(0, 0, 2, 2);
    const areai target(10, 10, 20, 20);
    const point2i p(5, 5);
    struct Case {
        int flags;
        point2i to_block;
        point2i to_point;
    };
    // Bits 1, 2 and 4 place x by first cell, centre and last cell; bits 8, 16 and 32 do the same
    // for y. An axis without a bit keeps its origin, and the lowest bit wins, so 2 | 4 centres.
    // Against the target, last cells give 29 - 2 + 1 = 28 and centres give 20 - 1 = 19.
    const Case cases[] = {
        {0, {0, 0}, {0, 0}},       {4 | 32, {28, 28}, {4, 4}}, {2 | 16, {19, 19}, {4, 4}},
        {1 | 8, {10, 10}, {5, 5}}, {1 | 2, {10, 0}, {5, 0}},   {2 | 4 | 8, {19, 10}, {4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        const areai aligned = small.align_to(target, c.flags);
        EXPECT_EQ(aligned, areai(c.to_block, small.size));
        EXPECT_EQ(small.align_to(p, c.flags), areai(c.to_point, small.size));
    }
    EXPECT_EQ(small.align_to(target, 4 | 32).x_max(), target.x_max());
    // An odd target centre truncates.
    EXPECT_EQ(areai(0, 0, 3, 3).align_to(areai(0, 0, 5, 5), 2 | 16), areai(1, 1, 3, 3));
}

// A point's y becomes 2 * frame y + frame height - y, so 4 becomes 20 + 20 - 4 = 36. A block
// subtracts its own height as well, because its far edge becomes the new origin.
TEST(Areai, FlipAgreesWithFlippingItsCornerPoints)
{
    const areai frame(0, 10, 5, 20);
    EXPECT_EQ(point2i(3, 4).flip_relative_to(frame), point2i(3, 36));
    // Cells 12..13 of the frame's cells 10..29 mirror to cells 26..27.
    EXPECT_EQ(areai(0, 12, 5, 2).flip_relative_to(frame), areai(0, 26, 5, 2));

    const areai frames[] = {{0, 0, 10, 10}, {0, 10, 5, 20}, {-4, -7, 3, 9}};
    const areai blocks[] = {{0, 12, 5, 2}, {1, -3, 2, 1}, {0, 0, 1, 0}};
    for (const areai& f : frames) {
        for (const areai& b : blocks) {
            SCOPED_TRACE(b.to_string() + " in " + f.to_string());
            const areai flipped = b.flip_relative_to(f);
            const point2i low = b.origin.flip_relative_to(f);
            // This corner is one past the last cell, so it maps to the flipped block's origin and
            // the old origin maps to the flipped end.
            const point2i high = point2i(b.origin.x, b.origin.y + b.size.dy).flip_relative_to(f);
            EXPECT_EQ(flipped.origin.y, high.y);
            EXPECT_EQ(flipped.origin.y + flipped.size.dy, low.y);
            EXPECT_EQ(flipped.flip_relative_to(f), b);
        }
    }
}

TEST(Areai, ArithmeticNearTheLimitsIsDefined)
{
    // Results outside the 32-bit range wrap around instead of being undefined.
    EXPECT_EQ(areai(kMax, 0, 2, 1).x_max(), kMin);
    // kMax - kMin + 1 is 2^32, which wraps to 0.
    EXPECT_EQ(areai(kMin, 0, 1, 1).set_x_max(kMax, true).size.dx, 0);
    EXPECT_EQ(point2i(kMax, 0) + delta2i(1, 0), point2i(kMin, 0));
    // The sum is 3 * kMax = 2^32 + kMax - 2, which wraps to kMax - 2.
    EXPECT_EQ(point2i(0, 0).flip_relative_to(areai(0, kMax, 1, kMax)).y, kMax - 2);
    EXPECT_EQ(areai(kMin, kMin, 1, 1).set_x_center(kMax).origin.x, kMax);
}

} // namespace
