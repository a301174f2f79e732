/*
 * Exercises the attributes, copying, frames and animation steps of shape_t through concrete test
 * shapes. Copy tests decorate a shape, call new_instance() and compare the attributes of shape_t
 * separately from the fields each class adds. Animation tests are table driven: a case names a
 * step, two shape factories and a time, and the resulting shape is flattened into a list of points
 * and compared with hand-computed ones. Steps and new_instance() return raw pointers that the
 * caller must own, and the LiveShapeTest fixture fails a test that leaves one undeleted.
 */
#include "kelmora_base/foundation/shape_t.h"
#include "tests/kelmora_base/foundation/ColorTestSupport.h"
#include "tests/kelmora_base/foundation/GeometryTestSupport.h"
#include "tests/kelmora_base/foundation/ShapeTestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace kelmora;
using namespace shape_test;

namespace {

using ShapeT = LiveShapeTest;

// Every shape_t attribute away from its default.
void decorate(shape_t& s)
{
    // The setters receive addresses of locals that die when this function returns, so later reads
    // are valid only because shape_t keeps its own copies.
    const color fill(0.1, 0.2, 0.3, 0.4);
    const color stroke(0.5, 0.6, 0.7, 0.8);
    const color label_color(0.9, 0.8, 0.7, 0.6);
    const color shadow(0.2, 0.2, 0.2, 0.5);
    const color halo(1.0, 1.0, 0.0, 1.0);
    const std::string label = "Node";
    // Each value differs from the defaults checked in DefaultShapeOwnsItsColours, for example line
    // width 2.5 against 1.0 and halo width 3.0 against 4.0. A copy that forgets an attribute
    // therefore shows the default and fails the comparison.
    s.set_uid(42);
    s.set_fill_color(&fill);
    s.set_stroke_color(&stroke);
    s.set_line_width(2.5);
    s.set_label(&label);
    s.set_label_font_size(9.0);
    s.set_label_color(&label_color);
    s.set_shadow_color(&shadow);
    s.set_shadow_offset(delta2(-2.0, 7.0));
    s.set_shadow_blur_radius(1.5);
    s.set_opacity(0.75);
    s.set_halo_width(3.0);
    s.set_halo_color(&halo);
}

::testing::AssertionResult same_optional(const char* what, const color* a, const color* b)
{
    // True when exactly one pointer is null. Past this point both are null or both are set, so
    // testing a alone is enough before dereferencing the two.
    if ((a == nullptr) != (b == nullptr))
        return ::testing::AssertionFailure() << what << ": one of the two is missing";
    // Identity has to be tested before value: a shared pointer would also compare equal by value
    // and hide that two shapes own the same colour.
    if (a != nullptr && a == b)
        return ::testing::AssertionFailure() << what << ": the copy shares the original's colour";
    if (a != nullptr && !(*a == *b))
        return ::testing::AssertionFailure() << what << ": " << a->to_string() << " vs " << b->to_string();
    // Reached with two equal colours at different addresses, or with both missing, which counts as
    // the same.
    return ::testing::AssertionSuccess();
}

// Covers only what shape_t itself holds; the fields of derived classes are left to
// InstanceCase::expect_same_own_fields. The colour checks go through same_optional, so they demand
// separate storage as well as equal values.
void expect_same_attributes(const shape_t& copy, const shape_t& original)
{
    EXPECT_EQ(copy.uid(), original.uid());
    EXPECT_TRUE(same_optional("fill", copy.fill_color(), original.fill_color()));
    EXPECT_TRUE(same_optional("stroke", copy.stroke_color(), original.stroke_color()));
    EXPECT_EQ(copy.line_width(), original.line_width());
    // Fatal, because the block below dereferences both labels once the copy has one. It returns
    // from this function only, so the calling test still goes on to compare the class's own
    // fields.
    ASSERT_EQ(copy.label() == nullptr, original.label() == nullptr);
    if (copy.label() != nullptr) {
        // Different addresses prove that the copy has its own string.
        EXPECT_NE(copy.label(), original.label());
        EXPECT_EQ(*copy.label(), *original.label());
    }
    EXPECT_EQ(copy.label_font_size(), original.label_font_size());
    EXPECT_TRUE(same_optional("label colour", copy.label_color(), original.label_color()));
    EXPECT_TRUE(same_optional("shadow", copy.shadow_color(), original.shadow_color()));
    EXPECT_EQ(copy.shadow_offset(), original.shadow_offset());
    EXPECT_EQ(copy.shadow_blur_radius(), original.shadow_blur_radius());
    EXPECT_EQ(copy.opacity(), original.opacity());
    EXPECT_TRUE(same_optional("halo", copy.halo_color(), original.halo_color()));
    EXPECT_EQ(copy.halo_width(), original.halo_width());
}

TEST_F(ShapeT, DefaultShapeOwnsItsColours)
{
    // Two shapes built alike, so that colours shared between instances can be told from colours
    // each shape owns.
    test_rect a(area(0, 0, 10, 10));
    test_rect b(area(0, 0, 10, 10));
    ASSERT_NE(a.fill_color(), nullptr);
    EXPECT_EQ(*a.fill_color(), color::white());
    EXPECT_EQ(*a.stroke_color(), color::black());
    EXPECT_EQ(*a.label_color(), color::black());
    // The default equals white by value but must not be the shared constant itself, otherwise a
    // shape that owns its colour would end up freeing or changing that constant.
    EXPECT_NE(a.fill_color(), &color::white());
    EXPECT_NE(a.fill_color(), b.fill_color());
    EXPECT_EQ(a.label(), nullptr);
    EXPECT_EQ(a.shadow_color(), nullptr);
    EXPECT_EQ(a.halo_color(), nullptr);
    EXPECT_EQ(a.uid(), 0u);
    EXPECT_EQ(a.line_width(), 1.0);
    EXPECT_EQ(a.label_font_size(), 12.0);
    EXPECT_EQ(a.shadow_offset(), delta2(0.0, 5.0));
    EXPECT_EQ(a.shadow_blur_radius(), 3.0);
    EXPECT_EQ(a.opacity(), 1.0);
    EXPECT_EQ(a.halo_width(), 4.0);

    // Changing one shape must leave both the other shape and the white constant untouched; the
    // next two checks would catch a setter that writes through a shared default.
    a.set_fill_color(&color::red());
    EXPECT_EQ(*b.fill_color(), color::white());
    EXPECT_EQ(color::white(), color(1, 1, 1, 1));
}

TEST_F(ShapeT, NullFillSurvivesACopyAndAColourSetBackIsOwned)
{
    test_oval a(area(0, 0, 10, 10));
    // Null means no fill, which is different from the white default. The copy has to stay null
    // instead of falling back to white.
    a.set_fill_color(nullptr);
    std::unique_ptr<shape_t> copy(a.new_instance());
    EXPECT_EQ(copy->fill_color(), nullptr);

    color c(0.25, 0.5, 0.75, 1.0);
    copy->set_fill_color(&c);
    // Altering the source after the call shows whether the setter copied the colour: the copy must
    // still report a red component of 0.25, not 0.0.
    c.r = 0.0;
    ASSERT_NE(copy->fill_color(), nullptr);
    EXPECT_NE(copy->fill_color(), &c);
    EXPECT_EQ(*copy->fill_color(), color(0.25, 0.5, 0.75, 1.0));
    EXPECT_EQ(a.fill_color(), nullptr);
}

TEST_F(ShapeT, SettingAnAttributeToItsOwnValueKeepsIt)
{
    test_rect s(area(0, 0, 10, 10));
    decorate(s);
    // Taken as a separate string because set_label() below may replace the storage that s.label()
    // points to.
    const std::string label = *s.label();
    // Here each setter is handed a pointer to the value it is about to replace. A setter that
    // frees the old value before copying the new one would read released memory.
    s.set_fill_color(s.fill_color());
    s.set_stroke_color(s.stroke_color());
    s.set_label(s.label());
    s.set_label_color(s.label_color());
    s.set_shadow_color(s.shadow_color());
    s.set_halo_color(s.halo_color());
    EXPECT_EQ(*s.fill_color(), color(0.1, 0.2, 0.3, 0.4));
    EXPECT_EQ(*s.stroke_color(), color(0.5, 0.6, 0.7, 0.8));
    EXPECT_EQ(*s.label(), label);
    EXPECT_EQ(*s.label_color(), color(0.9, 0.8, 0.7, 0.6));
    EXPECT_EQ(*s.shadow_color(), color(0.2, 0.2, 0.2, 0.5));
    EXPECT_EQ(*s.halo_color(), color(1.0, 1.0, 0.0, 1.0));
}

TEST_F(ShapeT, HaloAndScreenFrames)
{
    // The fractional origin makes the outward rounding visible. With the default halo width of 4,
    // the edges 10.2 - 4 = 6.2 and 30.2 + 4 = 34.2 become 6 and 35, hence a size of 29.
    test_rect s(area(10.2, 10.2, 20, 20));
    EXPECT_EQ(s.halo_frame(), area(6, 6, 29, 29));
    // Without a shadow: the halo frame grown by 1.
    EXPECT_EQ(s.screen_frame(), area(5, 5, 31, 31));
    // The shadow frame is (7, 7, 27, 27) moved 5 down: it reaches y = 39.
    s.set_shadow_color(&color::black());
    // The union of the halo frame (6 to 35) and the moved shadow (12 to 39) spans 6 to 39
    // vertically. Growing it by 1 gives 5 to 40, a height of 35, while the width stays 31.
    EXPECT_EQ(s.screen_frame(), area(5, 5, 31, 35));
    // A shadow moved up and left extends the other corner.
    s.set_shadow_offset(delta2(-10, -10));
    // Moved by -10, the shadow frame spans -3 to 24 on both axes. Its union with the halo frame is
    // -3 to 35, and growing that by 1 gives -4 to 36, a size of 40.
    EXPECT_EQ(s.screen_frame(), area(-4, -4, 40, 40));
}

// One row of the copy test: how to build a shape of a given class and how to compare the fields
// that class adds.
struct InstanceCase {
    const char* name;
    std::function<std::unique_ptr<shape_t>()> make;
    // Compares what the class adds to shape_t.
    std::function<void(const shape_t& copy, const shape_t& original)> expect_same_own_fields;
};

// A checked downcast. The returned reference is valid only as long as s, and a shape of another
// class raises an exception that fails the running test instead of yielding a null to dereference.
template <typename T> const T& as(const shape_t& s)
{
    const T* t = dynamic_cast<const T*>(&s);
    if (t == nullptr)
        throw std::logic_error("wrong class");
    // Safe to dereference, since the null case has thrown.
    return *t;
}

// One row per concrete class. A new shape class needs a row here, because the copy test visits
// only what this table lists.
std::vector<InstanceCase> instance_cases()
{
    // Enough for the rectangle and the oval, whose rows have only a frame to compare here.
    const auto same_frame = [](const shape_t& c, const shape_t& o) { EXPECT_EQ(c.frame(), o.frame()); };
    return {
        {"rect", [] { return std::make_unique<test_rect>(area(1, 2, 3, 4)); }, same_frame},
        {"round_rect", [] { return std::make_unique<test_round_rect>(area(1, 2, 30, 40), 7.0); },
         [](const shape_t& c, const shape_t& o) {
             EXPECT_EQ(c.frame(), o.frame());
             // Compared with the literal given to the constructor, so the check also fails if
             // original and copy were wrong in the same way.
             EXPECT_EQ(as<round_rect_shape>(c).radius(), 7.0);
         }},
        {"oval", [] { return std::make_unique<test_oval>(area(5, 6, 7, 8)); }, same_frame},
        {"line",
         [] {
             auto s = std::make_unique<test_line>(line2(point2(1, 2), point2(3, 4)));
             s->set_arrow(true);
             return s;
         },
         [](const shape_t& c, const shape_t& o) {
             EXPECT_EQ(as<line_shape>(c).line(), as<line_shape>(o).line());
             EXPECT_TRUE(as<line_shape>(c).arrow());
         }},
        {"poly_line",
         [] {
             auto s = std::make_unique<test_poly_line>();
             // Three points that are not in line, so a lost, repeated or reordered point changes
             // the list.
             s->set_points(point2_list{point2(0, 0), point2(5, 5), point2(9, 0)});
             // The two ends get different uids, so a copy that swaps them is caught.
             s->set_end_shape_uid_1(7);
             s->set_end_shape_uid_2(8);
             s->set_arrow(true);
             return s;
         },
         [](const shape_t& c, const shape_t& o) {
             const auto& copy = as<poly_line_shape>(c);
             EXPECT_EQ(copy.points(), as<poly_line_shape>(o).points());
             EXPECT_EQ(copy.end_shape_uid_1(), 7u);
             EXPECT_EQ(copy.end_shape_uid_2(), 8u);
             EXPECT_TRUE(copy.arrow());
         }},
        {"bezier_line",
         [] {
             auto s = std::make_unique<test_bezier_line>();
             // The two curves join at (5, 0) and bend to opposite sides, so the order of the list
             // matters to the comparison.
             s->add_bezier(bezier2(point2(0, 0), point2(1, 5), point2(4, 5), point2(5, 0)));
             s->add_bezier(bezier2(point2(5, 0), point2(6, -5), point2(9, -5), point2(10, 0)));
             s->set_end_shape_uid_1(7);
             s->set_end_shape_uid_2(8);
             s->set_arrow(true);
             return s;
         },
         [](const shape_t& c, const shape_t& o) {
             const auto& copy = as<bezier_line_shape>(c);
             EXPECT_EQ(copy.beziers(), as<bezier_line_shape>(o).beziers());
             EXPECT_EQ(copy.end_shape_uid_1(), 7u);
             EXPECT_EQ(copy.end_shape_uid_2(), 8u);
             EXPECT_TRUE(copy.arrow());
         }},
    };
}

TEST_F(ShapeT, NewInstanceKeepsEveryAttributeOfEveryClass)
{
    for (const InstanceCase& c : instance_cases()) {
        // Adds the row's name to failures reported from the helpers, which are shared by all rows.
        SCOPED_TRACE(c.name);
        std::unique_ptr<shape_t> original = c.make();
        decorate(*original);
        std::unique_ptr<shape_t> copy(original->new_instance());
        // Dereferencing makes typeid yield the dynamic class. Equality demands the exact class, so
        // a copy made as a base class or a sibling fails even if its attributes agree.
        EXPECT_EQ(typeid(*copy), typeid(*original));
        expect_same_attributes(*copy, *original);
        c.expect_same_own_fields(*copy, *original);
    }
}

TEST_F(ShapeT, TransitionInterpolatesOnlyColoursThatDiffer)
{
    // The two ends and the prototype are of three different classes, so the type of the result
    // tells which of them it was made from.
    test_rect from(area(0, 0, 10, 10));
    test_oval to(area(10, 10, 10, 10));
    test_round_rect prototype(area(0, 0, 1, 1), 2.0);
    const color prototype_fill(0.3, 0.3, 0.3, 1.0);
    prototype.set_fill_color(&prototype_fill);
    // From here the target differs from the start in halo, stroke, opacity and line width, while
    // both fills stay at the default white.
    to.set_halo_color(&color::red());
    to.set_stroke_color(&color::blue());
    to.set_opacity(0.2);
    to.set_line_width(9.0);

    std::unique_ptr<shape_t> mid(from.make_transition_shape(to, &prototype, 0.5));
    EXPECT_EQ(typeid(*mid), typeid(test_round_rect));
    // Same fill on both ends: the prototype's stays.
    EXPECT_EQ(*mid->fill_color(), prototype_fill);
    // A halo on one end only fades in from transparent.
    ASSERT_NE(mid->halo_color(), nullptr);
    // The fade starts from the same red with alpha 0, not from transparent black: halfway gives
    // (1, 0, 0, 0.5), with the red component still at 1.
    EXPECT_TRUE(colortest::ColorNear(*mid->halo_color(), color(1, 0, 0, 0.5)));
    // Default black to blue, halfway: only the blue component moves, from 0 to 0.5.
    EXPECT_TRUE(colortest::ColorNear(*mid->stroke_color(), color(0, 0, 0.5, 1)));
    // Opacity and line width are not interpolated.
    EXPECT_EQ(mid->opacity(), 1.0);
    // The target asks for 9.0, yet the prototype's default of 1.0 stays.
    EXPECT_EQ(mid->line_width(), 1.0);
    EXPECT_EQ(mid->frame(), area(5, 5, 10, 10));
    // The shape asked is unchanged.
    EXPECT_EQ(from.halo_color(), nullptr);
    EXPECT_EQ(from.frame(), area(0, 0, 10, 10));
}

// The geometry of any shape as points: a node's two frame corners, a line's two points, a
// poly-line's points, a Bézier line's control points.
std::vector<point2> geometry(const shape_t& s)
{
    // The order of the points matters, since results are compared index by index with the table.
    // For a node the opposite corner is used instead of the size, so area(0, 0, 10, 10) gives (0,
    // 0) and (10, 10).
    if (const auto* node = dynamic_cast<const rect_shape*>(&s))
        return {node->frame().origin, point2(node->frame().x_max(), node->frame().y_max())};
    if (const auto* line = dynamic_cast<const line_shape*>(&s))
        return {line->line().p1, line->line().p2};
    if (const auto* poly = dynamic_cast<const poly_line_shape*>(&s))
        return {poly->points().begin(), poly->points().end()};
    std::vector<point2> result;
    // What is left must be a Bézier line; for anything else as() throws. Each curve adds four
    // points, so the joint between two curves appears twice.
    for (const bezier2& c : as<bezier_line_shape>(s).beziers())
        result.insert(result.end(), {c.p1, c.p2, c.p3, c.p4});
    return result;
}

std::unique_ptr<shape_t> node(const area& frame)
{
    return std::make_unique<test_rect>(frame);
}

std::unique_ptr<shape_t> oval(const area& frame)
{
    return std::make_unique<test_oval>(frame);
}

std::unique_ptr<shape_t> line(point2 a, point2 b)
{
    return std::make_unique<test_line>(line2(a, b));
}

std::unique_ptr<shape_t> poly(std::initializer_list<point2> points)
{
    // An empty list is allowed and gives a poly-line without points, which the table uses for
    // transitions from and to nothing.
    auto s = std::make_unique<test_poly_line>();
    s->set_points(point2_list(points));
    return s;
}

std::unique_ptr<shape_t> curves(std::initializer_list<bezier2> list)
{
    auto s = std::make_unique<test_bezier_line>();
    s->set_beziers(bezier2_list(list));
    return s;
}

// A straight curve from a to b whose parameter runs evenly.
bezier2 straight(point2 a, point2 b)
{
    // With control points at the thirds, the cubic reduces to a + t * (b - a). From (0, 0) to (30,
    // 0) the control points are (0, 0), (10, 0), (20, 0) and (30, 0).
    return {a, a + (b - a) / 3.0, a + (b - a) * (2.0 / 3.0), b};
}

// Selects which of the three make_..._shape() methods a case calls.
enum class Step { transition, entering, exiting };

// One row of the animation table. The shapes are stored as factories, so each case works on fresh
// objects that are gone before the next case starts.
struct AnimationCase {
    const char* name;
    Step step;
    std::function<std::unique_ptr<shape_t>()> from;
    // The target shape of a transition; unused otherwise.
    std::function<std::unique_ptr<shape_t>()> to;
    double t;
    // The points in the order geometry() returns them; in rows with an error text they are not
    // looked at.
    std::vector<point2> expected;
    double expected_opacity;
    // A non-empty text: the step throws it.
    std::string error;
};

// The point that entering shapes come from and exiting shapes shrink or move to.
const point2 kP(100, 100);

std::vector<AnimationCase> animation_cases()
{
    // Entering and exiting keep a node's size and move its centre to or from kP. This square at kP
    // has its origin at (95, 95); halfway to (0, 0) that is (47.5, 47.5), and the opposite corner
    // is (57.5, 57.5).
    const auto square = [] { return node(area(0, 0, 10, 10)); };
    const auto far_oval = [] { return oval(area(100, 100, 20, 20)); };
    // Lines are interpolated end by end: halfway to long_line the ends are (5, 5) and (20, 5).
    // When entering or exiting, both ends collapse to kP.
    const auto short_line = [] { return line(point2(0, 0), point2(10, 0)); };
    const auto long_line = [] { return line(point2(10, 10), point2(30, 10)); };
    // The shorter poly-line is padded at the front with its first point, so the last points stay
    // paired. Against four_points it acts as (0, 0), (0, 0), (0, 0), (10, 0), and halfway gives
    // (0, 5), (5, 5), (10, 10), (20, 0). The padding remains in the result even at t = 0 or 1.
    const auto two_points = [] { return poly({point2(0, 0), point2(10, 0)}); };
    const auto four_points = [] { return poly({point2(0, 10), point2(10, 10), point2(20, 20), point2(30, 0)}); };
    // An empty poly-line is treated as if all its points lay on the first point of the other one.
    // Towards nothing, four_points halfway has (30, 0) moved to (15, 5), the middle between it and
    // (0, 10).
    const auto no_points = [] { return poly({}); };
    // In the one-to-three transition this curve is paired with c3, the last one, while c1 and c2
    // grow out of its start point.
    const bezier2 c0 = straight(point2(0, 0), point2(30, 0));
    const bezier2 c1 = straight(point2(0, 30), point2(10, 30));
    const bezier2 c2 = straight(point2(10, 30), point2(20, 40));
    const bezier2 c3 = straight(point2(20, 40), point2(30, 30));
    // Captured by value, because the table keeps these functions after the local curves are gone.
    const auto one_curve = [c0] { return curves({c0}); };
    const auto three_curves = [c1, c2, c3] { return curves({c1, c2, c3}); };
    // Unlike poly-lines, Bézier chains come back unpadded at the ends of the transition: at t = 0
    // the result has just the starting curves and at t = 1 just the target's, so a missing chain
    // gives no points there.
    const auto no_curves = [] { return curves({}); };
    // Flattens curves in the same order as geometry(), so the expected lists can be written as
    // curves.
    const auto points_of = [](std::initializer_list<bezier2> list) {
        std::vector<point2> r;
        for (const bezier2& c : list)
            r.insert(r.end(), {c.p1, c.p2, c.p3, c.p4});
        return r;
    };
    const std::string mismatch = "Cannot make a transition between shapes of different kinds.";
    // The shorter chain grows out of its own start.
    const bezier2 at_c0 = bezier2(c0.p1, c0.p1, c0.p1, c0.p1);
    // Opacity follows t when entering and 1 - t when exiting, and stays 1 in a transition. The
    // last rows pair different kinds of shape and expect the mismatch text.
    return {
        {"node transition t=0", Step::transition, square, far_oval, 0.0, {{0, 0}, {10, 10}}, 1.0, ""},
        {"node transition t=0.5", Step::transition, square, far_oval, 0.5, {{50, 50}, {65, 65}}, 1.0, ""},
        {"node transition t=1", Step::transition, square, far_oval, 1.0, {{100, 100}, {120, 120}}, 1.0, ""},
        {"node entering t=0", Step::entering, square, nullptr, 0.0, {{95, 95}, {105, 105}}, 0.0, ""},
        {"node entering t=0.5", Step::entering, square, nullptr, 0.5, {{47.5, 47.5}, {57.5, 57.5}}, 0.5, ""},
        {"node entering t=1", Step::entering, square, nullptr, 1.0, {{0, 0}, {10, 10}}, 1.0, ""},
        {"node exiting t=0", Step::exiting, square, nullptr, 0.0, {{0, 0}, {10, 10}}, 1.0, ""},
        {"node exiting t=0.5", Step::exiting, square, nullptr, 0.5, {{47.5, 47.5}, {57.5, 57.5}}, 0.5, ""},
        {"node exiting t=1", Step::exiting, square, nullptr, 1.0, {{95, 95}, {105, 105}}, 0.0, ""},
        {"line transition t=0", Step::transition, short_line, long_line, 0.0, {{0, 0}, {10, 0}}, 1.0, ""},
        {"line transition t=0.5", Step::transition, short_line, long_line, 0.5, {{5, 5}, {20, 5}}, 1.0, ""},
        {"line transition t=1", Step::transition, short_line, long_line, 1.0, {{10, 10}, {30, 10}}, 1.0, ""},
        {"line entering t=0", Step::entering, short_line, nullptr, 0.0, {kP, kP}, 0.0, ""},
        {"line entering t=0.5", Step::entering, short_line, nullptr, 0.5, {{50, 50}, {55, 50}}, 0.5, ""},
        {"line exiting t=1", Step::exiting, short_line, nullptr, 1.0, {kP, kP}, 0.0, ""},
        {"poly-line 2 to 4 points t=0",
         Step::transition,
         two_points,
         four_points,
         0.0,
         {{0, 0}, {0, 0}, {0, 0}, {10, 0}},
         1.0,
         ""},
        {"poly-line 2 to 4 points t=0.5",
         Step::transition,
         two_points,
         four_points,
         0.5,
         {{0, 5}, {5, 5}, {10, 10}, {20, 0}},
         1.0,
         ""},
        {"poly-line 2 to 4 points t=1",
         Step::transition,
         two_points,
         four_points,
         1.0,
         {{0, 10}, {10, 10}, {20, 20}, {30, 0}},
         1.0,
         ""},
        {"poly-line 4 to 2 points t=1",
         Step::transition,
         four_points,
         two_points,
         1.0,
         {{0, 0}, {0, 0}, {0, 0}, {10, 0}},
         1.0,
         ""},
        {"poly-line from none t=0", Step::transition, no_points, two_points, 0.0, {{0, 0}, {0, 0}}, 1.0, ""},
        {"poly-line to none t=0.5",
         Step::transition,
         four_points,
         no_points,
         0.5,
         {{0, 10}, {5, 10}, {10, 15}, {15, 5}},
         1.0,
         ""},
        {"poly-line none to none", Step::transition, no_points, no_points, 0.5, {}, 1.0, ""},
        {"poly-line entering t=0.5", Step::entering, two_points, nullptr, 0.5, {{50, 50}, {55, 50}}, 0.5, ""},
        {"poly-line exiting t=0.5", Step::exiting, two_points, nullptr, 0.5, {{50, 50}, {55, 50}}, 0.5, ""},
        {"Bezier 1 to 3 curves t=0", Step::transition, one_curve, three_curves, 0.0, points_of({c0}), 1.0, ""},
        {"Bezier 1 to 3 curves t=0.5", Step::transition, one_curve, three_curves, 0.5,
         points_of({at_c0.interpolate(c1, 0.5), at_c0.interpolate(c2, 0.5), c0.interpolate(c3, 0.5)}), 1.0, ""},
        {"Bezier 1 to 3 curves t=1", Step::transition, one_curve, three_curves, 1.0, points_of({c1, c2, c3}), 1.0, ""},
        {"Bezier from none t=0", Step::transition, no_curves, one_curve, 0.0, {}, 1.0, ""},
        {"Bezier from none t=0.5", Step::transition, no_curves, one_curve, 0.5, points_of({at_c0.interpolate(c0, 0.5)}),
         1.0, ""},
        {"Bezier to none t=1", Step::transition, three_curves, no_curves, 1.0, {}, 1.0, ""},
        {"Bezier none to none", Step::transition, no_curves, no_curves, 0.5, {}, 1.0, ""},
        {"Bezier entering t=0", Step::entering, one_curve, nullptr, 0.0, {kP, kP, kP, kP}, 0.0, ""},
        {"Bezier entering t=1", Step::entering, one_curve, nullptr, 1.0, points_of({c0}), 1.0, ""},
        {"Bezier exiting t=0.5", Step::exiting, one_curve, nullptr, 0.5,
         points_of({c0.interpolate(bezier2(kP, kP, kP, kP), 0.5)}), 0.5, ""},
        {"node to line", Step::transition, square, short_line, 0.5, {}, 1.0, mismatch},
        {"line to poly-line", Step::transition, short_line, two_points, 0.5, {}, 1.0, mismatch},
        {"poly-line to Bezier", Step::transition, two_points, one_curve, 0.5, {}, 1.0, mismatch},
        {"Bezier to node", Step::transition, one_curve, square, 0.5, {}, 1.0, mismatch},
    };
}

TEST_F(ShapeT, TransitionsEnteringAndExiting)
{
    for (const AnimationCase& c : animation_cases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<shape_t> from = c.from();
        // Taken before the step runs, to show at the end that the shape asked was not modified.
        const std::vector<point2> before = geometry(*from);
        // A row with nullptr has an empty function here, and calling one would throw; such rows do
        // not use the target.
        std::unique_ptr<shape_t> to = c.to ? c.to() : nullptr;
        // Returns an owning raw pointer, which both callers below must delete or wrap.
        const auto run = [&]() -> shape_t* {
            switch (c.step) {
            case Step::transition:
                return from->make_transition_shape(*to, nullptr, c.t);
            case Step::entering:
                return from->make_entering_shape(kP, nullptr, c.t);
            case Step::exiting:
                return from->make_exiting_shape(kP, nullptr, c.t);
            }
            return nullptr;
        };
        if (!c.error.empty()) {
            try {
                // If the step wrongly returns a shape, it is deleted first, so the failure
                // reported is the missing exception and not a leaked shape as well.
                delete run();
                ADD_FAILURE() << "no exception";
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(std::string(e.what()), c.error);
            }
            continue;
        }
        std::unique_ptr<shape_t> result(run());
        ASSERT_NE(result, nullptr);
        // With no prototype given, the result takes the class of the shape that was asked, not the
        // class of the target.
        EXPECT_EQ(typeid(*result), typeid(*from));
        const std::vector<point2> actual = geometry(*result);
        // Fatal, since the loop below indexes both lists by the length of the first.
        ASSERT_EQ(actual.size(), c.expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i)
            EXPECT_TRUE(geometry_test::near(actual[i], c.expected[i])) << "point " << i;
        EXPECT_DOUBLE_EQ(result->opacity(), c.expected_opacity);
        EXPECT_EQ(geometry(*from), before) << "the shape asked changed";
    }
}

TEST_F(ShapeT, APrototypeOfAnotherKindIsRefused)
{
    test_rect square(area(0, 0, 10, 10));
    test_oval target(area(10, 0, 10, 10));
    test_line wrong(line2(point2(0, 0), point2(1, 1)));
    test_poly_line wrong_poly;
    const std::string mismatch = "Cannot make a transition between shapes of different kinds.";
    // The message is compared as well as the exception type. The fixture's count of live shapes
    // also shows whether a refused step left a partly made shape behind.
    const auto expect_refused = [&](const std::function<shape_t*()>& step) {
        try {
            delete step();
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), mismatch);
        }
    };
    expect_refused([&] { return square.make_transition_shape(target, &wrong, 0.5); });
    expect_refused([&] { return square.make_entering_shape(kP, &wrong, 0.5); });
    expect_refused([&] { return wrong.make_exiting_shape(kP, &square, 0.5); });
    // The poly-line is its own target, so the two ends agree and only the prototype can cause the
    // refusal.
    expect_refused([&] { return wrong_poly.make_transition_shape(wrong_poly, &wrong, 0.5); });
    // A node prototype of another node class serves.
    std::unique_ptr<shape_t> made(square.make_transition_shape(target, &target, 1.0));
    // The result takes the prototype's class, an oval, although a rectangle was asked, and at t =
    // 1 its frame is exactly the target's.
    EXPECT_EQ(typeid(*made), typeid(test_oval));
    EXPECT_EQ(made->frame(), target.frame());
}

} // namespace
