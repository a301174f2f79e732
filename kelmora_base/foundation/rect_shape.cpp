/*
 * Stores a node's bounding rectangle and answers geometry questions from it, leaving the exact
 * outline to contains. Later frame changes, moves included, go through set_frame and its check.
 * The transition methods let shape_t create the result, then give it an interpolated frame.
 */
#include "kelmora_base/foundation/rect_shape.h"

#include "kelmora_base/foundation/detail/shape_input.h"
#include "kelmora_base/foundation/detail/shape_kind.h"

namespace kelmora {

rect_shape::rect_shape(const area& frame) : frame_(frame)
{
    detail::check_shape_frame(frame);
}

rect_shape::rect_shape(const rect_shape& other) : shape_t(other), frame_(other.frame_)
{
}

rect_shape::~rect_shape() = default;

area rect_shape::frame() const
{
    return frame_;
}

void rect_shape::set_frame(const area& frame)
{
    detail::check_shape_frame(frame);
    frame_ = frame;
}

void rect_shape::add_offset(const delta2& offset)
{
    // Going through set_frame checks the moved origin too, and lets an override of set_frame see
    // the move.
    set_frame(area(frame_.origin + offset, frame_.size));
}

bool rect_shape::is_hit_by_point(const point2& p) const
{
    // The frame is tested first, so contains is not asked about an empty one.
    return !frame_.empty() && contains(p);
}

double rect_shape::distance_from_point(const point2& p) const
{
    // The clamped point is the nearest one in the frame: for a frame from (0, 0) to (10, 10), (13,
    // 14) clamps to (10, 10), at distance 5.
    return (p - p.clamp_inside(frame_)).length();
}

shape_t* rect_shape::make_transition_shape(const shape_t& to, const shape_t* prototype, double t)
{
    const rect_shape& target = detail::shape_of_kind<rect_shape>(to);
    detail::shape_ptr result(shape_t::make_transition_shape(to, prototype, t));
    detail::shape_of_kind<rect_shape>(*result).set_frame(frame_.interpolate(target.frame(), t));
    return result.release();
}

shape_t* rect_shape::make_entering_shape(const point2& p, const shape_t* prototype, double t)
{
    detail::shape_ptr result(shape_t::make_entering_shape(p, prototype, t));
    const area f = frame();
    // Both frames have the same size, so only the position changes with t.
    detail::shape_of_kind<rect_shape>(*result).set_frame(f.set_center(p).interpolate(f, t));
    return result.release();
}

shape_t* rect_shape::make_exiting_shape(const point2& p, const shape_t* prototype, double t)
{
    detail::shape_ptr result(shape_t::make_exiting_shape(p, prototype, t));
    const area f = frame();
    detail::shape_of_kind<rect_shape>(*result).set_frame(f.interpolate(f.set_center(p), t));
    return result.release();
}

} // namespace kelmora
