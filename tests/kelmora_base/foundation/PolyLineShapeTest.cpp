/*
 * Exercises a poly-line's links to the shapes at its ends and the segments between its points.
 * Each end holds a pointer and a uid as separate state: setting the pointer also sets the uid,
 * while setting the uid leaves the pointer alone. Segments join neighbouring points, so their
 * count and valid indexes follow the point list.
 */
#include "kelmora_base/foundation/poly_line_shape.h"
#include "tests/kelmora_base/foundation/GeometryTestSupport.h"
#include "tests/kelmora_base/foundation/ShapeTestSupport.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using namespace kelmora;
using namespace shape_test;

namespace {

using PolyLineShape = LiveShapeTest;

TEST_F(PolyLineShape, EndShapesSetTheirUids)
{
    test_rect a(area(0, 0, 10, 10));
    test_rect b(area(50, 0, 10, 10));
    a.set_uid(11);
    b.set_uid(12);
    test_poly_line poly;
    poly.set_end_shape_1(&a);
    poly.set_end_shape_2(&b);
    EXPECT_EQ(poly.end_shape_uid_1(), 11u);
    EXPECT_EQ(poly.end_shape_uid_2(), 12u);
    poly.set_arrow(true);

    // The copy keeps the uids but drops the pointers, so it refers to its end shapes by uid alone.
    std::unique_ptr<shape_t> copy(poly.new_instance());
    const auto& c = dynamic_cast<const poly_line_shape&>(*copy);
    EXPECT_EQ(c.end_shape_1(), nullptr);
    EXPECT_EQ(c.end_shape_2(), nullptr);
    EXPECT_EQ(c.end_shape_uid_1(), 11u);
    EXPECT_EQ(c.end_shape_uid_2(), 12u);
    EXPECT_TRUE(c.arrow());

    poly.set_end_shape_1(nullptr);
    EXPECT_EQ(poly.end_shape_uid_1(), 0u);
    EXPECT_EQ(poly.end_shape_1(), nullptr);
    poly.set_end_shape_uid_2(99);
    EXPECT_EQ(poly.end_shape_2(), &b);
    EXPECT_EQ(poly.end_shape_uid_2(), 99u);
}

TEST_F(PolyLineShape, SegmentsAndTheirIndexes)
{
    test_poly_line poly;
    EXPECT_EQ(poly.segment_count(), 0);
    EXPECT_THROW((void)poly.segment_at_index(0), std::out_of_range);
    poly.add_point(point2(0, 0));
    EXPECT_EQ(poly.segment_count(), 0);
    EXPECT_THROW((void)poly.segment_at_index(0), std::out_of_range);
    poly.add_point(point2(10, 0));
    poly.add_point(point2(10, 10));
    EXPECT_EQ(poly.segment_count(), 2);
    EXPECT_EQ(poly.segment_at_index(1), line2(point2(10, 0), point2(10, 10)));
    EXPECT_THROW((void)poly.segment_at_index(2), std::out_of_range);
    // The largest index guards against a bounds check on index + 1, which would wrap to 0 and
    // pass.
    EXPECT_THROW((void)poly.segment_at_index(~0u), std::out_of_range);

    poly.add_offset(delta2(1, -1));
    EXPECT_EQ(poly.points(), (point2_list{point2(1, -1), point2(11, -1), point2(11, 9)}));
    EXPECT_EQ(poly.frame(), area(1, -1, 10, 10));
}

} // namespace
