/*
 * Holds the appearance shared by shapes and works out the areas they cover on screen. Optional
 * values are owned heap copies, with null meaning none, so callers keep ownership of what they
 * pass in. Screen areas build on the virtual frame(), adding stroke, halo and shadow in turn. The
 * transition methods create a new instance and set only colours or opacity; derived classes add
 * the geometry.
 */
#include "kelmora_base/foundation/shape_t.h"

#include "kelmora_base/foundation/is_equal.h"

namespace kelmora {

namespace {

template <typename T> std::unique_ptr<T> copy_of(const T* value)
{
    return value == nullptr ? nullptr : std::make_unique<T>(*value);
}

// Null clears the field. A pointer to the value already held changes nothing, so that value keeps
// its address.
template <typename T> void assign(std::unique_ptr<T>& field, const T* value)
{
    if (value != field.get())
        field = copy_of(value);
}

// Grown by the amount on both axes, through a negative inset.
area grown(const area& a, double amount)
{
    return a.inset(-amount, -amount);
}

// The frame rounded outward to pixel centres and grown by half the line width.
area stroked(const area& frame, double line_width)
{
    // For a frame from 0.2 to 9.7 on an axis and line width 2: rounding gives 0 to 10, the inset
    // 0.5 to 9.5, and half the line width −0.5 to 10.5.
    return grown(frame.integral().inset(0.5, 0.5), 0.5 * line_width);
}

} // namespace

// The defaults are copied rather than pointed at, because the fields own and delete their values.
shape_t::shape_t()
    : fill_color_(copy_of(&color::white()))
    , stroke_color_(copy_of(&color::black()))
    , label_color_(copy_of(&color::black()))
{
}

// Optional values are copied deeply, so changing or destroying one shape leaves the other intact.
// The uid is carried over, so a copy has the same uid until set_uid is called.
shape_t::shape_t(const shape_t& other)
    : uid_(other.uid_)
    , fill_color_(copy_of(other.fill_color()))
    , stroke_color_(copy_of(other.stroke_color()))
    , line_width_(other.line_width_)
    , label_(copy_of(other.label()))
    , label_font_size_(other.label_font_size_)
    , label_color_(copy_of(other.label_color()))
    , shadow_color_(copy_of(other.shadow_color()))
    , shadow_offset_(other.shadow_offset_)
    , shadow_blur_radius_(other.shadow_blur_radius_)
    , opacity_(other.opacity_)
    , halo_color_(copy_of(other.halo_color()))
    , halo_width_(other.halo_width_)
{
}

shape_t::~shape_t() = default;

void shape_t::assign_fill_color(const color* c)
{
    assign(fill_color_, c);
}

void shape_t::assign_stroke_color(const color* c)
{
    assign(stroke_color_, c);
}

void shape_t::assign_label_color(const color* c)
{
    assign(label_color_, c);
}

void shape_t::assign_shadow_color(const color* c)
{
    assign(shadow_color_, c);
}

void shape_t::assign_halo_color(const color* c)
{
    assign(halo_color_, c);
}

void shape_t::assign_label(const std::string* label)
{
    assign(label_, label);
}

void shape_t::set_uid(std::uint32_t uid)
{
    uid_ = uid;
}

// The setters taking pointers forward to their assign counterparts, which store a copy; the
// argument need not outlive the call.
void shape_t::set_fill_color(const color* c)
{
    assign_fill_color(c);
}

void shape_t::set_stroke_color(const color* c)
{
    assign_stroke_color(c);
}

void shape_t::set_line_width(double width)
{
    line_width_ = width;
}

void shape_t::set_label(const std::string* label)
{
    assign_label(label);
}

void shape_t::set_label_font_size(double size)
{
    label_font_size_ = size;
}

void shape_t::set_label_color(const color* c)
{
    assign_label_color(c);
}

void shape_t::set_shadow_color(const color* c)
{
    assign_shadow_color(c);
}

void shape_t::set_shadow_offset(const delta2& offset)
{
    shadow_offset_ = offset;
}

void shape_t::set_shadow_blur_radius(double radius)
{
    shadow_blur_radius_ = radius;
}

void shape_t::set_opacity(double opacity)
{
    opacity_ = opacity;
}

void shape_t::set_halo_width(double width)
{
    halo_width_ = width;
}

void shape_t::set_halo_color(const color* c)
{
    assign_halo_color(c);
}

area shape_t::halo_frame() const
{
    // The halo lies outside the stroke: a stroked extent of −0.5 to 10.5 with halo width 3 becomes
    // −3.5 to 13.5.
    return grown(stroked(frame(), line_width_), halo_width_);
}

area shape_t::screen_frame() const
{
    // Stays zero without a shadow colour, so offset and blur radius have no effect then.
    area shadow = area::zero();
    if (shadow_color_ != nullptr) {
        shadow = grown(stroked(frame(), line_width_), shadow_blur_radius_);
        // Only the origin moves; the size already includes the stroke and the blur on both sides.
        shadow.origin += shadow_offset_;
    }
    // Without a shadow, a halo extent of −3.5 to 13.5 rounds outward to −4 to 14, and the margin
    // of 1 makes it −5 to 15.
    return grown(shadow.union_with_empty(halo_frame()).integral(), 1.0);
}

shape_t* shape_t::make_transition_shape(const shape_t& to, const shape_t* prototype, double t)
{
    // The unique_ptr frees the new shape if a later step throws; release hands it to the caller.
    std::unique_ptr<shape_t> result((prototype != nullptr ? prototype : this)->new_instance());
    // Equal colours are left alone, so the result keeps whatever its new instance came with, which
    // may be the prototype's colour.
    if (!is_equal(fill_color(), to.fill_color())) {
        const color c = color::interpolate(fill_color(), to.fill_color(), t);
        result->set_fill_color(&c);
    }
    if (!is_equal(stroke_color(), to.stroke_color())) {
        const color c = color::interpolate(stroke_color(), to.stroke_color(), t);
        result->set_stroke_color(&c);
    }
    if (!is_equal(halo_color(), to.halo_color())) {
        const color c = color::interpolate(halo_color(), to.halo_color(), t);
        result->set_halo_color(&c);
    }
    return result.release();
}

shape_t* shape_t::make_entering_shape(const point2& /*p*/, const shape_t* prototype, double t)
{
    std::unique_ptr<shape_t> result((prototype != nullptr ? prototype : this)->new_instance());
    // Scales this shape's opacity, not the prototype's: 0.8 at t = 0.25 gives 0.2. The point is
    // left to derived classes, which place the result.
    result->set_opacity(t * opacity_);
    return result.release();
}

shape_t* shape_t::make_exiting_shape(const point2& /*p*/, const shape_t* prototype, double t)
{
    std::unique_ptr<shape_t> result((prototype != nullptr ? prototype : this)->new_instance());
    // The fade runs the other way: 0.8 at t = 0.25 gives 0.6, and t = 1 gives 0.
    result->set_opacity((1.0 - t) * opacity_);
    return result.release();
}

} // namespace kelmora
