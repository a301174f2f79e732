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
    const color fill(0.1, 0.2, 0.3, 0.4);
    const color stroke(0.5, 0.6, 0.7, 0.8);
    const color label_color(0.9, 0.8, 0.7, 0.6);
    const color shadow(0.2, 0.2, 0.2, 0.5);
    const color halo(1.0, 1.0, 0.0, 1.0);
    const std::string label = "Node";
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
    if ((a == nullptr) != (b == nullptr))
        return ::testing::AssertionFailure() << what << ": one of the two is missing";
    if (a != nullptr && a == b)
        return ::testing::AssertionFailure() << what << ": the copy shares the original's colour";
    if (a != nullptr && !(*a == *b))
        return ::testing::AssertionFailure() << what << ": " << a->to_string() << " vs " << b->to_string();
    return ::testing::AssertionSuccess();
}

void expect_same_attributes(const shape_t& copy, const shape_t& original)
{
    EXPECT_EQ(copy.uid(), original.uid());
    EXPECT_TRUE(same_optional("fill", copy.fill_color(), original.fill_color()));
    EXPECT_TRUE(same_optional("stroke", copy.stroke_color(), original.stroke_color()));
    EXPECT_EQ(copy.line_width(), original.line_width());
    ASSERT_EQ(copy.label() == nullptr, original.label() == nullptr);
    if (copy.label() != nullptr) {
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
    test_rect a(area(0, 0, 10, 10));
    test_rect b(area(0, 0, 10, 10));
    ASSERT_NE(a.fill_color(), nullptr);
    EXPECT_EQ(*a.fill_color(), color::white());
    EXPECT_EQ(*a.stroke_color(), color::black());
    EXPECT_EQ(*a.label_color(), color::black());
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

    a.set_fill_color(&color::red());
    EXPECT_EQ(*b.fill_color(), color::white());
    EXPECT_EQ(color::white(), color(1, 1, 1, 1));
}

TEST_F(ShapeT, NullFillSurvivesACopyAndAColourSetBackIsOwned)
{
    test_oval a(area(0, 0, 10, 10));
    a.set_fill_color(nullptr);
    std::unique_ptr<shape_t> copy(a.new_instance());
    EXPECT_EQ(copy->fill_color(), nullptr);

    color c(0.25, 0.5, 0.75, 1.0);
    copy->set_fill_color(&c);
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
    const std::string label = *s.label();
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
    test_rect s(area(10.2, 10.2, 20, 20));
    EXPECT_EQ(s.halo_frame(), area(6, 6, 29, 29));
    // Without a shadow: the halo frame grown by 1.
    EXPECT_EQ(s.screen_frame(), area(5, 5, 31, 31));
    // The shadow frame is (7, 7, 27, 27) moved 5 down: it reaches y = 39.
    s.set_shadow_color(&color::black());
    EXPECT_EQ(s.screen_frame(), area(5, 5, 31, 35));
    // A shadow moved up and left extends the other corner.
    s.set_shadow_offset(delta2(-10, -10));
    EXPECT_EQ(s.screen_frame(), area(-4, -4, 40, 40));
}

struct InstanceCase {
    const char* name;
    std::function<std::unique_ptr<shape_t>()> make;
    // Compares what the class adds to shape_t.
    std::function<void(const shape_t& copy, const shape_t& original)> expect_same_own_fields;
};

template <typename T> const T& as(const shape_t& s)
{
    const T* t = dynamic_cast<const T*>(&s);
    if (t == nullptr)
        throw std::logic_error("wrong class");
    return *t;
}

std::vector<InstanceCase> instance_cases()
{
    const auto same_frame = [](const shape_t& c, const shape_t& o) { EXPECT_EQ(c.frame(), o.frame()); };
    return {
        {"rect", [] { return std::make_unique<test_rect>(area(1, 2, 3, 4)); }, same_frame},
        {"round_rect", [] { return std::make_unique<test_round_rect>(area(1, 2, 30, 40), 7.0); },
         [](const shape_t& c, const shape_t& o) {
             EXPECT_EQ(c.frame(), o.frame());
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
             s->set_points(point2_list{point2(0, 0), point2(5, 5), point2(9, 0)});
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
        SCOPED_TRACE(c.name);
        std::unique_ptr<shape_t> original = c.make();
        decorate(*original);
        std::unique_ptr<shape_t> copy(original->new_instance());
        EXPECT_EQ(typeid(*copy), typeid(*original));
        expect_same_attributes(*copy, *original);
        c.expect_same_own_fields(*copy, *original);
    }
}

TEST_F(ShapeT, TransitionInterpolatesOnlyColoursThatDiffer)
{
    test_rect from(area(0, 0, 10, 10));
    test_oval to(area(10, 10, 10, 10));
    test_round_rect prototype(area(0, 0, 1, 1), 2.0);
    const color prototype_fill(0.3, 0.3, 0.3, 1.0);
    prototype.set_fill_color(&prototype_fill);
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
    EXPECT_TRUE(colortest::ColorNear(*mid->halo_color(), color(1, 0, 0, 0.5)));
    EXPECT_TRUE(colortest::ColorNear(*mid->stroke_color(), color(0, 0, 0.5, 1)));
    // Opacity and line width are not interpolated.
    EXPECT_EQ(mid->opacity(), 1.0);
    EXPECT_EQ(mid->line_width(), 1.0);
    EXPECT_EQ(mid->frame(), area(5, 5, 10, 10));
    // The shape asked is unchanged.
    EXPECT_EQ(from.halo_color(), nullptr);
    EXPECT_EQ(from.frame(), area(0, 0, 10, 10));
}

} // namespace
