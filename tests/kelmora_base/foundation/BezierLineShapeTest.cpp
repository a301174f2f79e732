/*
 * Checks a line shape made of a chain of curves, with an optional shape and uid at each end and an
 * arrow flag. The fixture builds a two-curve S, and the tests walk along it, find its midpoint,
 * reverse it, copy it and move it. An empty chain is tried as well: its points are (0, 0) and
 * asking it for a curve throws.
 */
#include "kelmora_base/foundation/bezier_line_shape.h"
#include "tests/kelmora_base/foundation/GeometryTestSupport.h"
#include "tests/kelmora_base/foundation/ShapeTestSupport.h"

#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <stdexcept>

using namespace kelmora;
using namespace shape_test;

namespace {

const bezier2 kFirst(point2(0, 0), point2(10, 20), point2(30, 20), point2(40, 0));
// Starts where kFirst ends, so the chain has no gap and t = 0.5 is the joint.
const bezier2 kSecond(point2(40, 0), point2(50, -20), point2(70, -20), point2(80, 0));

// Each test gets a newly built chain, so a test may reverse or move it without affecting the
// others.
class BezierLineShape : public LiveShapeTest {
protected:
    BezierLineShape()
    {
        chain.add_bezier(kFirst);
        chain.add_bezier(kSecond);
    }
    test_bezier_line chain;
};

TEST_F(BezierLineShape, PointAlongTheChain)
{
    struct Case {
        double t;
        point2 expected;
    };
    // t is spread evenly over the curves: with two of them, 0.75 becomes 1.5, which is the second
    // curve at 0.5. At 1.0 the product is 2, one past the last index, and must still give the end
    // of the last curve.
    const Case cases[] = {
        {0.0, kFirst.p1},
        {0.25, kFirst.point(0.5)},
        {0.5, kSecond.p1},
        {0.75, kSecond.point(0.5)},
        {1.0, kSecond.p4},
        // Outside [0, 1] the ends; NaN counts as 0.
        {-0.5, kFirst.p1},
        {-1e300, kFirst.p1},
        {2.0, kSecond.p4},
        {std::numeric_limits<double>::quiet_NaN(), kFirst.p1},
        {std::nextafter(1.0, 0.0), kSecond.p4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_TRUE(geometry_test::near(chain.point(c.t), c.expected, 1e-9));
    }
    EXPECT_EQ(test_bezier_line().point(0.5), point2(0, 0));
}

TEST_F(BezierLineShape, CurveIndexIsChecked)
{
    EXPECT_EQ(chain.bezier_count(), 2u);
    EXPECT_EQ(chain.bezier_at_index(1), kSecond);
    EXPECT_THROW((void)chain.bezier_at_index(2), std::out_of_range);
    EXPECT_THROW((void)test_bezier_line().bezier_at_index(0), std::out_of_range);
}

TEST_F(BezierLineShape, GraphicMidpointLiesOnTheCurveWhereverItIs)
{
    // The S-curve passes through the centre of its frame. The sampling finds a point near it,
    // not the nearest one exactly.
    EXPECT_TRUE(geometry_test::near(chain.graphic_midpoint(), point2(40, 0), 0.5));

    // On a large diagram no point of this arch comes nearer than 10000 to the centre of its
    // frame: the top of the arch, (70000, 80000), is the nearest.
    test_bezier_line far;
    far.add_bezier(bezier2(point2(50000, 50000), point2(50000, 90000), point2(90000, 90000), point2(90000, 50000)));
    const point2 m = far.graphic_midpoint();
    EXPECT_TRUE(geometry_test::near(m, point2(70000, 80000), 200.0));
    // The top of the arch is flat, so a sample some way along it is hardly farther from the
    // centre; this bound is therefore much tighter than the one on the position.
    EXPECT_LT((m - point2(70000, 70000)).length(), 10001.0);

    EXPECT_EQ(test_bezier_line().graphic_midpoint(), point2(0, 0));
}

TEST_F(BezierLineShape, ReverseRunsTheChainBackwards)
{
    test_rect a(area(-5, -5, 10, 10));
    test_rect b(area(75, -5, 10, 10));
    a.set_uid(1);
    b.set_uid(2);
    chain.set_end_shape_1(&a);
    chain.set_end_shape_2(&b);
    chain.set_arrow(true);

    // Reversing has to turn round both the order of the curves and the four points within each,
    // and to swap end shapes together with their uids. The arrow flag stays as it was.
    chain.reverse();
    EXPECT_EQ(chain.beziers(),
              (bezier2_list{bezier2(kSecond.p4, kSecond.p3, kSecond.p2, kSecond.p1),
                            bezier2(kFirst.p4, kFirst.p3, kFirst.p2, kFirst.p1)}));
    EXPECT_EQ(chain.end_shape_1(), &b);
    EXPECT_EQ(chain.end_shape_2(), &a);
    EXPECT_EQ(chain.end_shape_uid_1(), 2u);
    EXPECT_EQ(chain.end_shape_uid_2(), 1u);
    EXPECT_TRUE(chain.arrow());

    chain.reverse();
    EXPECT_EQ(chain.beziers(), (bezier2_list{kFirst, kSecond}));
    EXPECT_EQ(chain.end_shape_1(), &a);
    EXPECT_EQ(chain.end_shape_uid_2(), 2u);
}

TEST_F(BezierLineShape, CopyKeepsUidsButNotEndShapes)
{
    test_rect a(area(-5, -5, 10, 10));
    a.set_uid(5);
    chain.set_end_shape_1(&a);
    chain.set_end_shape_uid_2(6);
    chain.set_arrow(true);
    // The caller owns the new instance. Its uids survive without the pointers, so the ends can
    // still be identified.
    std::unique_ptr<shape_t> copy(chain.new_instance());
    const auto& c = dynamic_cast<const bezier_line_shape&>(*copy);
    EXPECT_EQ(c.end_shape_1(), nullptr);
    EXPECT_EQ(c.end_shape_2(), nullptr);
    EXPECT_EQ(c.end_shape_uid_1(), 5u);
    EXPECT_EQ(c.end_shape_uid_2(), 6u);
    EXPECT_TRUE(c.arrow());
    EXPECT_EQ(c.beziers(), chain.beziers());

    chain.set_end_shape_1(nullptr);
    EXPECT_EQ(chain.end_shape_uid_1(), 0u);
}

TEST_F(BezierLineShape, FrameAndOffsetUseEveryControlPoint)
{
    // The box reaches y 20 and -20, where the control points are, although the first curve rises
    // only to (0 + 60 + 60 + 0) / 8 = 15.
    EXPECT_EQ(chain.frame(), area(0, -20, 80, 40));
    chain.add_offset(delta2(10, 5));
    EXPECT_EQ(chain.frame(), area(10, -15, 80, 40));
    EXPECT_EQ(chain.bezier_at_index(1).p2, point2(60, -15));
}

} // namespace
