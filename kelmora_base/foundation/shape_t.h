#pragma once

#include "kelmora_base/foundation/area.h"
#include "kelmora_base/foundation/color.h"
#include "kelmora_base/foundation/delta2.h"
#include "kelmora_base/foundation/point2.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kelmora {

// The common base of every diagram shape: its uid and its appearance, the frames a drawing
// layer repaints, and the shapes of an animation. Used only as a virtual base, so that a
// platform shape deriving from a model class and a drawing base shares one shape_t.
//
// Shapes have identity: they live on the heap and are owned by whoever made them; every make_*
// result and every new_instance() belongs to the caller. The optional attributes (null = none)
// are copies the shape owns; a copy makes its own copies of them.
class shape_t {
public:
    shape_t();
    shape_t(const shape_t& other);
    shape_t& operator=(const shape_t&) = delete;
    virtual ~shape_t();

    // The setters of the optional attributes store a copy of the argument (null clears it). They
    // are virtual so that a platform shape can drop cached drawings and then call these.
    virtual void set_uid(std::uint32_t uid);
    virtual void set_fill_color(const color* c);
    virtual void set_stroke_color(const color* c);
    virtual void set_line_width(double width);
    virtual void set_label(const std::string* label);
    virtual void set_label_font_size(double size);
    virtual void set_label_color(const color* c);
    virtual void set_shadow_color(const color* c);
    virtual void set_shadow_offset(const delta2& offset);
    virtual void set_shadow_blur_radius(double radius);
    virtual void set_opacity(double opacity);
    virtual void set_halo_width(double width);
    virtual void set_halo_color(const color* c);

    virtual area frame() const = 0;
    // frame() rounded outward and grown by half the line width and by the halo width.
    virtual area halo_frame() const;
    // The rectangle to repaint: the halo frame and, with a shadow colour, the shadow's frame.
    virtual area screen_frame() const;
    // direct: draw now rather than through a cache of the platform layer.
    virtual void draw(bool direct) const = 0;
    virtual void add_offset(const delta2& offset) = 0;
    virtual bool is_hit_by_point(const point2& p) const = 0;
    virtual double distance_from_point(const point2& p) const = 0;

    // The shape at fraction t of the way from this shape to `to`: a new instance of the prototype
    // (or of this shape) whose fill, stroke and halo colours are interpolated where the two
    // shapes' colours differ. `to` must be of this shape's kind, and so must the prototype;
    // otherwise std::runtime_error.
    virtual shape_t* make_transition_shape(const shape_t& to, const shape_t* prototype, double t);
    // A new instance of the prototype (or of this shape) at opacity t * opacity(), appearing from p.
    virtual shape_t* make_entering_shape(const point2& p, const shape_t* prototype, double t);
    // The same at opacity (1 - t) * opacity(), disappearing into p.
    virtual shape_t* make_exiting_shape(const point2& p, const shape_t* prototype, double t);

    // A heap copy of its own concrete class, made by its copy constructor.
    virtual shape_t* new_instance() const = 0;

    std::uint32_t uid() const { return uid_; }
    const color* fill_color() const { return fill_color_.get(); }
    const color* stroke_color() const { return stroke_color_.get(); }
    double line_width() const { return line_width_; }
    const std::string* label() const { return label_.get(); }
    double label_font_size() const { return label_font_size_; }
    const color* label_color() const { return label_color_.get(); }
    const color* shadow_color() const { return shadow_color_.get(); }
    const delta2& shadow_offset() const { return shadow_offset_; }
    double shadow_blur_radius() const { return shadow_blur_radius_; }
    double opacity() const { return opacity_; }
    const color* halo_color() const { return halo_color_.get(); }
    double halo_width() const { return halo_width_; }

protected:
    // Replace the owned attribute by a copy of the argument, or clear it for null; passing the
    // attribute's own current value leaves it unchanged.
    void assign_fill_color(const color* c);
    void assign_stroke_color(const color* c);
    void assign_label_color(const color* c);
    void assign_shadow_color(const color* c);
    void assign_halo_color(const color* c);
    void assign_label(const std::string* label);

private:
    std::uint32_t uid_ = 0;
    std::unique_ptr<color> fill_color_;
    std::unique_ptr<color> stroke_color_;
    double line_width_ = 1.0;
    std::unique_ptr<std::string> label_;
    double label_font_size_ = 12.0;
    std::unique_ptr<color> label_color_;
    std::unique_ptr<color> shadow_color_;
    delta2 shadow_offset_{0.0, 5.0};
    double shadow_blur_radius_ = 3.0;
    double opacity_ = 1.0;
    std::unique_ptr<color> halo_color_;
    double halo_width_ = 4.0;
};

} // namespace kelmora
