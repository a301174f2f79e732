/*
 * Checks shapes made by a factory: whether a point hits them, how far away it is, how zero sizes
 * and oversized radii behave, and how bad input is refused. Two tables drive most of it. Each row
 * holds a function that builds a shape or acts on one, plus the expected outcome, and a test loops
 * over the rows with the row's name traced. The factory hands out raw owning pointers, which the
 * tests put into a unique_ptr or delete at once.
 */
#include "kelmora_base/foundation/shape_factory.h"
#include "tests/kelmora_base/foundation/GeometryTestSupport.h"
#include "tests/kelmora_base/foundation/ShapeTestSupport.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace kelmora;
using namespace shape_test;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

class ShapeFactory : public LiveShapeTest {
protected:
    test_factory factory;
    // The end node of the clipped cases.
    test_rect end_node{area(-10, -10, 20, 20)};
};

struct HitCase {
    const char* name;
    // Builds a fresh shape for the row; end_node is passed in because a connector keeps a plain
    // pointer to it, so the node has to outlive the shape.
    std::function<std::unique_ptr<shape_t>(const shape_factory&, const rect_shape& end_node)> make;
    point2 p;
    bool hit;
    // Infinity stands for a shape with nothing to measure to.
    double distance;
    // A tolerance of 0 demands the exact distance.
    double distance_tolerance;
    // Left empty where the row does not check the frame.
    std::optional<area> frame;
};

std::unique_ptr<shape_t> poly(const shape_factory& f, std::initializer_list<point2> points)
{
    std::unique_ptr<poly_line_shape> s(f.new_poly_line_shape());
    s->set_points(point2_list(points));
    return s;
}

std::vector<HitCase> hit_cases()
{
    // Lies on the x axis from 0 to 100, so the distance is |y| beside it and the distance to the
    // nearer end beyond it: (104, 0) is 4 away. Connectors count as hit up to and including 6.
    const auto line = [](const shape_factory& f, const rect_shape&) {
        return std::unique_ptr<shape_t>(f.new_line_shape(line2(point2(0, 0), point2(100, 0))));
    };
    // The corner row tells a box test from a distance test: (-6, -6) lies on the corner of the
    // first segment's box grown by 6, but is sqrt(36 + 36), about 8.49, from the point (0, 0), so
    // it misses.
    const auto elbow = [](const shape_factory& f, const rect_shape&) {
        return poly(f, {{0, 0}, {100, 0}, {100, 100}});
    };
    // The control points all lie on the x axis, so the curve covers the same stretch as the
    // straight line and its distances are known exactly.
    const auto curve = [](const shape_factory& f, const rect_shape&) {
        std::unique_ptr<bezier_line_shape> s(f.new_bezier_line_shape());
        s->add_bezier(bezier2(point2(0, 0), point2(25, 0), point2(75, 0), point2(100, 0)));
        return std::unique_ptr<shape_t>(std::move(s));
    };
    // Filled shapes get no margin: (103, 104) is sqrt(9 + 16) = 5 from the corner, which would hit
    // a connector, yet it misses here.
    const auto rect = [](const shape_factory& f, const rect_shape&) {
        return std::unique_ptr<shape_t>(f.new_rect_shape(area(0, 0, 100, 100)));
    };
    // Hit and distance use different outlines. At (1, 1) the ellipse sum is (49 / 50)^2 + (24 /
    // 25)^2, about 1.88 and so outside, but the distance is 0 because the point is within the
    // frame.
    const auto oval = [](const shape_factory& f, const rect_shape&) {
        return std::unique_ptr<shape_t>(f.new_oval_shape(area(0, 0, 100, 50)));
    };
    // The corner's arc is centred at (20, 20) with radius 20. (2, 2) is about 25.5 from that
    // centre and misses; (8, 8) is about 17 away and hits.
    const auto rounded = [](const shape_factory& f, const rect_shape&) {
        return std::unique_ptr<shape_t>(f.new_round_rect_shape(area(0, 0, 100, 100), 20));
    };
    // Clipping moves the start to x = 10, so (2, 5) is measured to (10, 0): sqrt(64 + 25), about
    // 9.43, a miss. The frame shrinks to match.
    const auto clipped_poly = [](const shape_factory& f, const rect_shape& end) {
        std::unique_ptr<poly_line_shape> s(f.new_poly_line_shape());
        s->set_points(point2_list{point2(0, 0), point2(100, 0)});
        s->set_end_shape_1(&end);
        return std::unique_ptr<shape_t>(std::move(s));
    };
    // Has the same end node as the clipped poly-line, but distance and frame still use the full
    // line: (2, 5) is 5 away and hits.
    const auto clipped_line = [](const shape_factory& f, const rect_shape& end) {
        std::unique_ptr<line_shape> s(f.new_line_shape(line2(point2(0, 0), point2(100, 0))));
        s->set_end_shape_1(&end);
        return std::unique_ptr<shape_t>(std::move(s));
    };
    // The frame of a connector without segments, which is at the origin even when its single point
    // is (5, 5).
    const area none(0, 0, 0, 0);
    return {
        {"line at exactly 6", line, {50, 6}, true, 6, 0, area(0, 0, 100, 0)},
        {"line at 6.01", line, {50, 6.01}, false, 6.01, 1e-12, std::nullopt},
        {"line beyond its end", line, {104, 0}, true, 4, 0, std::nullopt},
        {"poly-line at exactly 6", elbow, {50, -6}, true, 6, 0, area(0, 0, 100, 100)},
        {"poly-line at 6.01", elbow, {50, -6.01}, false, 6.01, 1e-12, std::nullopt},
        {"poly-line on the edge of a segment's grown box", elbow, {106, 50}, true, 6, 0, std::nullopt},
        {"poly-line at the corner of a segment's grown box",
         elbow,
         {-6, -6},
         false,
         std::sqrt(72.0),
         1e-12,
         std::nullopt},
        {"Bezier line at exactly 6", curve, {50, 6}, true, 6, 0, area(0, 0, 100, 0)},
        {"Bezier line at 6.01", curve, {50, 6.01}, false, 6.01, 1e-12, std::nullopt},
        {"Bezier line on the edge of its grown frame", curve, {-6, 0}, true, 6, 0, std::nullopt},
        {"one-point poly-line",
         [](const shape_factory& f, const rect_shape&) {
             // One point makes no segment, so even that very point is infinitely far away and
             // misses.
             return poly(f, {{5, 5}});
         },
         {5, 5},
         false,
         kInf,
         0,
         none},
        {"empty Bezier line",
         [](const shape_factory& f, const rect_shape&) { return std::unique_ptr<shape_t>(f.new_bezier_line_shape()); },
         {0, 0},
         false,
         kInf,
         0,
         none},
        {"inside a rectangle", rect, {50, 50}, true, 0, 0, area(0, 0, 100, 100)},
        {"beside a rectangle", rect, {110, 100}, false, 10, 0, std::nullopt},
        {"beyond a rectangle's corner", rect, {103, 104}, false, 5, 1e-12, std::nullopt},
        {"frame corner outside the oval", oval, {1, 1}, false, 0, 0, area(0, 0, 100, 50)},
        {"inside the oval", oval, {50, 25}, true, 0, 0, std::nullopt},
        {"frame corner outside the rounded corner", rounded, {2, 2}, false, 0, 0, std::nullopt},
        {"inside the rounded corner", rounded, {8, 8}, true, 0, 0, std::nullopt},
        {"poly-line measured on its clipped segment",
         clipped_poly,
         {2, 5},
         false,
         std::hypot(8.0, 5.0),
         0.25,
         area(10, 0, 90, 0)},
        {"line measured on its unclipped line", clipped_line, {2, 5}, true, 5, 0, area(0, 0, 100, 0)},
    };
}

TEST_F(ShapeFactory, HitTesting)
{
    for (const HitCase& c : hit_cases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<shape_t> s = c.make(factory, end_node);
        EXPECT_EQ(s->is_hit_by_point(c.p), c.hit);
        // Infinity minus infinity is NaN, which is no use against a tolerance, so this case is
        // compared for equality.
        if (std::isinf(c.distance)) {
            EXPECT_EQ(s->distance_from_point(c.p), kInf);
        } else {
            EXPECT_NEAR(s->distance_from_point(c.p), c.distance, c.distance_tolerance);
        }
        if (c.frame) {
            EXPECT_TRUE(geometry_test::near(s->frame(), *c.frame, 0.25));
        }
    }
}

TEST_F(ShapeFactory, ZeroSizeAndLargeRadiusAreKept)
{
    std::unique_ptr<rect_shape> dot(factory.new_rect_shape(area(10, 10, 0, 0)));
    // A shape without area is not hit even at its own position, although its distance there is 0.
    EXPECT_FALSE(dot->is_hit_by_point(point2(10, 10)));
    EXPECT_EQ(dot->distance_from_point(point2(10, 10)), 0.0);
    std::unique_ptr<oval_shape> flat(factory.new_oval_shape(area(0, 0, 10, 0)));
    EXPECT_FALSE(flat->is_hit_by_point(point2(5, 0)));

    // A radius beyond half the shorter side is kept; the outline uses that half, a circle here.
    std::unique_ptr<round_rect_shape> pill(factory.new_round_rect_shape(area(0, 0, 20, 20), 50));
    EXPECT_EQ(pill->radius(), 50.0);
    EXPECT_EQ(pill->corner_radius(), 10.0);
    // The circle has centre (10, 10) and radius 10. (10, 0.5) is 9.5 away and inside, (2.5, 2.5)
    // is about 10.61 away and outside, and (3, 3) is about 9.90 away and inside.
    EXPECT_TRUE(pill->is_hit_by_point(point2(10, 0.5)));
    EXPECT_FALSE(pill->is_hit_by_point(point2(2.5, 2.5)));
    EXPECT_TRUE(pill->is_hit_by_point(point2(3.0, 3.0)));
    // An infinite radius is accepted, unlike NaN or a negative one, because the outline is limited
    // to half the shorter side.
    pill->set_radius(kInf);
    EXPECT_EQ(pill->corner_radius(), 10.0);
}

// What the bad-input cases act on; each case checks that all of it is as it was.
struct Subjects {
    std::unique_ptr<rect_shape> rect;
    std::unique_ptr<round_rect_shape> rounded;
    std::unique_ptr<line_shape> line;
    std::unique_ptr<poly_line_shape> poly;
    std::unique_ptr<bezier_line_shape> curve;

    // The poly-line and the curve start empty, so each gets one element here; otherwise a lost
    // element could not be noticed. These values must match those in expect_unchanged.
    explicit Subjects(const shape_factory& f)
        : rect(f.new_rect_shape(area(1, 2, 3, 4)))
        , rounded(f.new_round_rect_shape(area(0, 0, 10, 10), 2))
        , line(f.new_line_shape(line2(point2(0, 0), point2(1, 1))))
        , poly(f.new_poly_line_shape())
        , curve(f.new_bezier_line_shape())
    {
        poly->add_point(point2(3, 3));
        curve->add_bezier(bezier2(point2(0, 0), point2(1, 0), point2(2, 0), point2(3, 0)));
    }

    // Compares by value, so a NaN that slipped into a shape also fails, as NaN equals nothing.
    void expect_unchanged() const
    {
        EXPECT_EQ(rect->frame(), area(1, 2, 3, 4));
        EXPECT_EQ(rounded->frame(), area(0, 0, 10, 10));
        EXPECT_EQ(rounded->radius(), 2.0);
        EXPECT_EQ(line->line(), line2(point2(0, 0), point2(1, 1)));
        EXPECT_EQ(poly->points(), point2_list{point2(3, 3)});
        EXPECT_EQ(curve->beziers(), bezier2_list{bezier2(point2(0, 0), point2(1, 0), point2(2, 0), point2(3, 0))});
    }
};

struct BadInputCase {
    const char* name;
    // Either asks the factory for a new shape or changes one of the subjects; both are expected to
    // throw.
    std::function<void(const shape_factory&, Subjects&)> act;
    // The full text of the exception. For add_offset it shows the value that would have resulted,
    // not the offset: x = 1 plus infinity reads x:inf, with y still 2.
    const char* message;
};

// The factory call is expected to throw before this runs; deleting here keeps a shape that was
// returned after all from leaking.
void discard(shape_t* s)
{
    delete s;
}

std::vector<BadInputCase> bad_input_cases()
{
    using F = const shape_factory&;
    // NaN radii have a message of their own: a comparison such as radius < 0 is false for NaN, so
    // a check for negative values alone would let them through.
    return {
        {"rect with a NaN origin", [](F f, Subjects&) { discard(f.new_rect_shape(area(kNaN, 0, 10, 10))); },
         "Shape frame is not finite: [origin:[x:nan y:0] size:[dx:10 dy:10]]"},
        {"oval with an infinite size", [](F f, Subjects&) { discard(f.new_oval_shape(area(0, 0, kInf, 10))); },
         "Shape frame is not finite: [origin:[x:0 y:0] size:[dx:inf dy:10]]"},
        {"round rect with a negative size",
         [](F f, Subjects&) { discard(f.new_round_rect_shape(area(0, 0, 10, -1), 2)); },
         "Shape frame has a negative size: [origin:[x:0 y:0] size:[dx:10 dy:-1]]"},
        {"round rect with a negative radius",
         [](F f, Subjects&) { discard(f.new_round_rect_shape(area(0, 0, 10, 10), -1)); },
         "Corner radius is negative: -1"},
        {"round rect with a NaN radius",
         [](F f, Subjects&) { discard(f.new_round_rect_shape(area(0, 0, 10, 10), kNaN)); },
         "Corner radius is not a number: nan"},
        {"line with a NaN point",
         [](F f, Subjects&) { discard(f.new_line_shape(line2(point2(0, 0), point2(kNaN, 1)))); },
         "Connector point is not finite: [x:nan y:1]"},
        {"set_frame with a negative size", [](F, Subjects& s) { s.rect->set_frame(area(0, 0, -5, 5)); },
         "Shape frame has a negative size: [origin:[x:0 y:0] size:[dx:-5 dy:5]]"},
        {"set_frame with an infinite origin", [](F, Subjects& s) { s.rounded->set_frame(area(0, -kInf, 5, 5)); },
         "Shape frame is not finite: [origin:[x:0 y:-inf] size:[dx:5 dy:5]]"},
        {"add_offset to infinity", [](F, Subjects& s) { s.rect->add_offset(delta2(kInf, 0)); },
         "Shape frame is not finite: [origin:[x:inf y:2] size:[dx:3 dy:4]]"},
        {"set_radius NaN", [](F, Subjects& s) { s.rounded->set_radius(kNaN); }, "Corner radius is not a number: nan"},
        {"set_radius negative", [](F, Subjects& s) { s.rounded->set_radius(-0.5); }, "Corner radius is negative: -0.5"},
        {"set_line with an infinite point",
         [](F, Subjects& s) { s.line->set_line(line2(point2(kInf, 0), point2(0, 0))); },
         "Connector point is not finite: [x:inf y:0]"},
        {"add_point NaN", [](F, Subjects& s) { s.poly->add_point(point2(0, kNaN)); },
         "Connector point is not finite: [x:0 y:nan]"},
        {"set_points with one bad point",
         [](F, Subjects& s) {
             // The good point comes first, so a setter that stored points while checking them
             // would leave (1, 1) behind and fail expect_unchanged.
             s.poly->set_points(point2_list{point2(1, 1), point2(kInf, 1)});
         },
         "Connector point is not finite: [x:inf y:1]"},
        {"poly-line add_offset to infinity", [](F, Subjects& s) { s.poly->add_offset(delta2(0, kInf)); },
         "Connector point is not finite: [x:3 y:inf]"},
        {"line add_offset to infinity", [](F, Subjects& s) { s.line->add_offset(delta2(-kInf, 0)); },
         "Connector point is not finite: [x:-inf y:0]"},
        {"Bezier add_offset to infinity", [](F, Subjects& s) { s.curve->add_offset(delta2(kInf, 0)); },
         "Connector point is not finite: [x:inf y:0]"},
        {"add_bezier with a bad control point",
         [](F, Subjects& s) { s.curve->add_bezier(bezier2(point2(), point2(kNaN, 0), point2(), point2())); },
         "Connector point is not finite: [x:nan y:0]"},
        {"set_beziers with a bad curve",
         [](F, Subjects& s) {
             // The first curve is valid and the bad value is in the last point of the second, so
             // the check has to reach the end of the list.
             s.curve->set_beziers(bezier2_list{bezier2(), bezier2(point2(), point2(), point2(), point2(0, -kInf))});
         },
         "Connector point is not finite: [x:0 y:-inf]"},
    };
}

TEST_F(ShapeFactory, BadInputIsRefusedAndChangesNothing)
{
    for (const BadInputCase& c : bad_input_cases()) {
        SCOPED_TRACE(c.name);
        // New subjects for each row keep a change made by one case from showing up in the next.
        Subjects subjects(factory);
        try {
            c.act(factory, subjects);
            // Records the failure without leaving the loop, so the state is still compared below.
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        // Placed after the try block so that it runs whether or not the expected exception came.
        subjects.expect_unchanged();
    }
}

} // namespace
