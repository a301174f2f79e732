/*
 * Point operations that return a new point and leave the original unchanged, plus a text form that
 * does not vary with the process locale.
 */
#include "kelmora_base/foundation/point2.h"

#include "kelmora_base/foundation/area.h"
#include "kelmora_base/foundation/detail/clamp_lower_first.h"
#include "kelmora_base/foundation/outputstringstream.h"
#include "kelmora_base/foundation/point2i.h"

#include <cmath>

namespace kelmora {

point2::point2(const point2i& p) : x(p.x), y(p.y)
{
}

const point2& point2::zero()
{
    static const point2* const value = new point2(0.0, 0.0);
    return *value;
}

point2 point2::rotate_relative_to(double angle, const point2& center) const
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double rx = x - center.x;
    const double ry = y - center.y;
    // Angle in radians: (3,1) turned by pi/2 about (1,1) has rx = 2 and ry = 0 and lands on about
    // (1,3).
    return {center.x + rx * c - ry * s, center.y + rx * s + ry * c};
}

point2 point2::clamp_inside(const area& a) const
{
    return {detail::clamp_lower_first(x, a.origin.x, a.size.dx), detail::clamp_lower_first(y, a.origin.y, a.size.dy)};
}

point2 point2::flip_relative_to(const area& frame) const
{
    // Mirrors y about the frame's middle: with origin 10 and height 20, y = 12 becomes 28.
    return {x, 2.0 * frame.origin.y + frame.size.dy - y};
}

std::string point2::to_string() const
{
    outputstringstream out;
    out << "[x:" << x << " y:" << y << ']';
    return out.str();
}

} // namespace kelmora
