/*
 * Supplies concrete shapes for tests by wrapping each library shape class in a template that adds
 * a copy operation, an empty draw() and a member that counts live objects. Nodes also get a hit
 * test, chosen by overload from the inside() functions according to the wrapped class. Shapes made
 * directly, through the factory or by new_instance() all pass through the same counter. The
 * fixture reads that counter when a test ends, so tests must delete every shape they are handed.
 */
#pragma once

// A small shape factory for tests: analytic outlines, no drawing, copies by copy constructor,
// and a count of the shapes alive.

#include "kelmora_base/foundation/bezier_line_shape.h"
#include "kelmora_base/foundation/line_shape.h"
#include "kelmora_base/foundation/oval_shape.h"
#include "kelmora_base/foundation/poly_line_shape.h"
#include "kelmora_base/foundation/rect_shape.h"
#include "kelmora_base/foundation/round_rect_shape.h"
#include "kelmora_base/foundation/shape_factory.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <utility>

namespace shape_test {

// The number of test shapes alive.
inline int live_shapes = 0;

// Counts through construction and destruction, so holding it as a member is enough. Copying adds
// one because a new object comes to life; assignment leaves the number alone.
struct counted {
    counted() { ++live_shapes; }
    counted(const counted&) { ++live_shapes; }
    counted& operator=(const counted&) = default;
    ~counted() { --live_shapes; }
};

// The edges belong to the shape, and an empty frame contains nothing, not even its own origin.
inline bool inside(const kelmora::rect_shape& s, const kelmora::point2& p)
{
    const kelmora::area f = s.frame();
    return !f.empty() && p.x >= f.origin.x && p.x <= f.x_max() && p.y >= f.origin.y && p.y <= f.y_max();
}

inline bool inside(const kelmora::round_rect_shape& s, const kelmora::point2& p)
{
    // The cast selects the rectangle overload; without it the call would resolve to this function
    // and recurse without end.
    if (!inside(static_cast<const kelmora::rect_shape&>(s), p))
        return false;
    const kelmora::area f = s.frame();
    const double r = s.corner_radius();
    // The centre of the corner circle nearest the point; outside the corner squares it is the
    // point itself.
    const double cx = std::clamp(p.x, f.origin.x + r, f.x_max() - r);
    // std::clamp needs its lower bound not to exceed the upper one, so r may be at most half of
    // either side. For a 10 by 10 frame at the origin with r = 2, the corner (0, 0) is measured
    // from (2, 2): distance 2.83, outside. The point (1, 1) is 1.41 away, inside.
    const double cy = std::clamp(p.y, f.origin.y + r, f.y_max() - r);
    return std::hypot(p.x - cx, p.y - cy) <= r;
}

inline bool inside(const kelmora::oval_shape& s, const kelmora::point2& p)
{
    const kelmora::area f = s.frame();
    // Must come before the divisions below, which need both half axes to be non-zero.
    if (f.empty())
        return false;
    const double ax = 0.5 * f.size.dx;
    const double ay = 0.5 * f.size.dy;
    const double u = (p.x - (f.origin.x + ax)) / ax;
    const double v = (p.y - (f.origin.y + ay)) / ay;
    // In units of the half axes the oval is a unit circle. For a 10 by 20 frame at the origin, (8,
    // 14) gives u = 0.6 and v = 0.4, a sum of 0.52, inside; the corner (0, 0) gives 2, outside.
    return u * u + v * v <= 1.0;
}

template <typename Model> class test_node final : public Model {
public:
    template <typename... Args> explicit test_node(Args&&... args) : Model(std::forward<Args>(args)...) {}
    // shape_t is a virtual base, so the most derived class has to initialise it. Left out here, it
    // would be default constructed and the copy would lose its attributes.
    test_node(const test_node& other) : kelmora::shape_t(other), Model(other) {}

    bool contains(const kelmora::point2& p) const override { return inside(static_cast<const Model&>(*this), p); }
    void draw(bool) const override {}
    // In a const method *this is const, so the copy constructor is chosen over the forwarding
    // template above. The caller owns the result.
    kelmora::shape_t* new_instance() const override { return new test_node(*this); }

private:
    counted counted_;
};

template <typename Model> class test_connector final : public Model {
public:
    template <typename... Args> explicit test_connector(Args&&... args) : Model(std::forward<Args>(args)...) {}
    // Passes shape_t on explicitly for the same reason as in test_node.
    test_connector(const test_connector& other) : kelmora::shape_t(other), Model(other) {}

    void draw(bool) const override {}
    kelmora::shape_t* new_instance() const override { return new test_connector(*this); }

private:
    counted counted_;
};

using test_rect = test_node<kelmora::rect_shape>;
using test_round_rect = test_node<kelmora::round_rect_shape>;
using test_oval = test_node<kelmora::oval_shape>;
using test_line = test_connector<kelmora::line_shape>;
using test_poly_line = test_connector<kelmora::poly_line_shape>;
using test_bezier_line = test_connector<kelmora::bezier_line_shape>;

// Each method returns a newly allocated shape that the caller must delete.
class test_factory final : public kelmora::shape_factory {
public:
    kelmora::rect_shape* new_rect_shape(const kelmora::area& frame) const override { return new test_rect(frame); }
    kelmora::round_rect_shape* new_round_rect_shape(const kelmora::area& frame, double radius) const override
    {
        return new test_round_rect(frame, radius);
    }
    kelmora::oval_shape* new_oval_shape(const kelmora::area& frame) const override { return new test_oval(frame); }
    kelmora::line_shape* new_line_shape(const kelmora::line2& line) const override { return new test_line(line); }
    kelmora::poly_line_shape* new_poly_line_shape() const override { return new test_poly_line(); }
    kelmora::bezier_line_shape* new_bezier_line_shape() const override { return new test_bezier_line(); }
};

// Checks after every test, its fixture's own shapes included, that each shape it made is gone again.
class LiveShapeTest : public ::testing::Test {
protected:
    // Checked in the destructor because members of derived fixtures are destroyed before a base
    // destructor runs, whereas in TearDown() they would still be alive. The counter is not reset,
    // so one leak also fails later tests in the same process.
    ~LiveShapeTest() override { EXPECT_EQ(live_shapes, 0) << "test shapes left alive"; }
};

} // namespace shape_test
