/*
 * Adds a checked corner radius to the rectangle shape and limits it only when it is read.
 */
#include "kelmora_base/foundation/round_rect_shape.h"

#include "kelmora_base/foundation/detail/shape_input.h"

#include <algorithm>

namespace kelmora {

round_rect_shape::round_rect_shape(const area& frame, double radius) : rect_shape(frame), radius_(radius)
{
    detail::check_corner_radius(radius);
}

// The virtual base shape_t is initialised by the most derived class, so a concrete subclass must
// also pass other to it.
round_rect_shape::round_rect_shape(const round_rect_shape& other)
    : shape_t(other), rect_shape(other), radius_(other.radius_)
{
}

round_rect_shape::~round_rect_shape() = default;

void round_rect_shape::set_radius(double radius)
{
    detail::check_corner_radius(radius);
    radius_ = radius;
}

double round_rect_shape::corner_radius() const
{
    const area f = frame();
    // A 100 by 20 frame with radius 15 gives 10.
    return std::min(radius_, 0.5 * std::min(f.size.dx, f.size.dy));
}

} // namespace kelmora
