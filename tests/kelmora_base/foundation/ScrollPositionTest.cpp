#include "kelmora_base/foundation/scroll_position.h"

#include <climits>
#include <gtest/gtest.h>

using kelmora::scroll_position;

namespace {

struct ScrollCase {
    int delta;
    unsigned count;
    double start;
    double end;
    double expected;
};

class ScrollPosition : public ::testing::TestWithParam<ScrollCase> {};

// Cells of 20 units.
TEST_P(ScrollPosition, MovesByWholeCells)
{
    const ScrollCase& c = GetParam();
    EXPECT_NEAR(scroll_position(c.delta, c.count, 20.0, c.start, c.end), c.expected, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Forwards, ScrollPosition,
    ::testing::Values(ScrollCase{1, 10, 0, 100, 20},
                      // Clamped to the last cell.
                      ScrollCase{10, 10, 0, 100, 100}, ScrollCase{INT_MAX, 10, 0, 100, 100},
                      // The partly shown cell 5 is the one brought into view.
                      ScrollCase{1, 10, 10, 110, 20},
                      // Cells shorter in all than the span: no lower bound.
                      ScrollCase{1, 3, 0, 100, -40},
                      // The last visible cell is found in single precision: 3.99999999995 rounds to 4.
                      ScrollCase{1, 10, 0, 100 - 1e-9, 20 + 1e-9}));

INSTANTIATE_TEST_SUITE_P(Backwards, ScrollPosition,
                         ::testing::Values(ScrollCase{-1, 10, 30, 130, 20}, ScrollCase{-1, 10, 40, 140, 20},
                                           ScrollCase{-5, 10, 10, 110, 0}, ScrollCase{-2, 10, 100, 200, 60},
                                           ScrollCase{INT_MIN, 10, 30, 130, 0}));

INSTANTIATE_TEST_SUITE_P(Unmoved, ScrollPosition,
                         ::testing::Values(ScrollCase{0, 10, 35, 135, 35}, ScrollCase{3, 0, 35, 135, 35},
                                           ScrollCase{-3, 0, 35, 135, 35}));

} // namespace
