/*
 * Computes with axis-parallel rectangles held as an origin corner and a size. The operations leave
 * their object unchanged and the editing ones return a new area, so calls can be chained, as
 * set_center() does. Work on edges combines the origin with x_max() or y_max() and turns the
 * result back into a size at the end. Sizes may become negative in some setters; normalize() turns
 * such an area into one with the same edges and positive sizes.
 */
#include "kelmora_base/foundation/area.h"

#include "kelmora_base/foundation/detail/align_on_axes.h"
#include "kelmora_base/foundation/detail/union_with_empty.h"
#include "kelmora_base/foundation/outputstringstream.h"

#include <algorithm>
#include <cmath>

namespace kelmora {

namespace {

} // namespace

// Takes two opposite corners in either order: (5, 1) and (2, 4) give origin (2, 1) and size (3,
// 3).
area::area(const point2& a, const point2& b)
    : origin(std::min(a.x, b.x), std::min(a.y, b.y))
    , size(std::max(a.x, b.x) - std::min(a.x, b.x), std::max(a.y, b.y) - std::min(a.y, b.y))
{
}

const area& area::zero()
{
    // Allocated once and never deleted, so the reference stays valid even while static objects are
    // destroyed at exit.
    static const area* const value = new area(0.0, 0.0, 0.0, 0.0);
    return *value;
}

// Limits the amount to half the extent, so opposite sides meet in the middle at most: extent 10
// and amount 8 give 5. A negative amount passes through and enlarges the area.
double area::inset(double /*origin*/, double extent, double amount)
{
    return std::min(amount, extent * 0.5);
}

area area::set_x_min(double v, bool resize) const
{
    if (!resize)
        return {v, origin.y, size.dx, size.dy};
    // For x from 2 to 10, a new minimum of 12 is cut to 10 and leaves width 0; without resize the
    // area moves to 12 to 20.
    const double far = x_max();
    const double minimum = std::min(v, far);
    return {minimum, origin.y, far - minimum, size.dy};
}

area area::set_y_min(double v, bool resize) const
{
    if (!resize)
        return {origin.x, v, size.dx, size.dy};
    const double far = y_max();
    const double minimum = std::min(v, far);
    return {origin.x, minimum, size.dx, far - minimum};
}

area area::set_x_max(double v, bool resize) const
{
    if (!resize)
        return {v - size.dx, origin.y, size.dx, size.dy};
    const double far = std::max(v, origin.x);
    return {origin.x, origin.y, far - origin.x, size.dy};
}

area area::set_y_max(double v, bool resize) const
{
    if (!resize)
        return {origin.x, v - size.dy, size.dx, size.dy};
    const double far = std::max(v, origin.y);
    return {origin.x, origin.y, size.dx, far - origin.y};
}

area area::set_dx(double v, bool keep_origin) const
{
    if (keep_origin)
        return {origin.x, origin.y, v, size.dy};
    // The far edge stays put and the origin moves instead.
    return {x_max() - v, origin.y, v, size.dy};
}

area area::set_dy(double v, bool keep_origin) const
{
    if (keep_origin)
        return {origin.x, origin.y, size.dx, v};
    return {origin.x, y_max() - v, size.dx, v};
}

area area::set_origin(const point2& p, bool move) const
{
    if (move)
        return {p, size};
    // Keeps the far corner. Unlike the resizing edge setters this does not clamp, so a p beyond
    // that corner gives a negative size.
    return {p, delta2(x_max() - p.x, y_max() - p.y)};
}

area area::set_x_center(double c) const
{
    return {origin.x + (c - (origin.x + size.dx * 0.5)), origin.y, size.dx, size.dy};
}

area area::set_y_center(double c) const
{
    return {origin.x, origin.y + (c - (origin.y + size.dy * 0.5)), size.dx, size.dy};
}

area area::set_center(const point2& p) const
{
    return set_x_center(p.x).set_y_center(p.y);
}

bool area::contains(const area& o) const
{
    return o.origin.x >= origin.x && o.x_max() <= x_max() && o.origin.y >= origin.y && o.y_max() <= y_max();
}

// Touching edges count: 0 to 5 and 5 to 9 overlap.
bool area::overlap(const area& o) const
{
    return origin.x <= o.x_max() && x_max() >= o.origin.x && origin.y <= o.y_max() && y_max() >= o.origin.y;
}

area area::inset(double ix, double iy) const
{
    ix = inset(origin.x, size.dx, ix);
    iy = inset(origin.y, size.dy, iy);
    const double x = origin.x + ix;
    const double y = origin.y + iy;
    return {x, y, (x_max() - ix) - x, (y_max() - iy) - y};
}

// Rounds the edges outwards, so the result covers the area: 1.2 to 3.5 becomes 1 to 4. An empty
// area loses its position and becomes zero().
area area::integral() const
{
    if (empty())
        return zero();
    const double x = std::floor(origin.x);
    const double y = std::floor(origin.y);
    return {x, y, std::ceil(x_max()) - x, std::ceil(y_max()) - y};
}

// Origin 5 with width -3 has its other edge at 2 and becomes origin 2 with width 3.
area area::normalize() const
{
    const double x = std::min(origin.x, x_max());
    const double y = std::min(origin.y, y_max());
    return {x, y, std::max(origin.x, x_max()) - x, std::max(origin.y, y_max()) - y};
}

// Makes no exception for emptiness: an area of size 0 still contributes its origin. arc2::frame()
// relies on the same rule in the point overload when it grows a box from the centre.
area area::union_no_empty(const area& o) const
{
    const double x = std::min(origin.x, o.origin.x);
    const double y = std::min(origin.y, o.origin.y);
    return {x, y, std::max(x_max(), o.x_max()) - x, std::max(y_max(), o.y_max()) - y};
}

area area::union_no_empty(const point2& p) const
{
    const double x = std::min(origin.x, p.x);
    const double y = std::min(origin.y, p.y);
    return {x, y, std::max(x_max(), p.x) - x, std::max(y_max(), p.y) - y};
}

area area::union_with_empty(const area& o) const
{
    return detail::union_with_empty(*this, o);
}

// Blends the edges and derives the size from them. t = 0 gives this area and t = 1 gives o; t is
// not limited, so values outside that range extrapolate.
area area::interpolate(const area& o, double t) const
{
    const double x = origin.x + t * (o.origin.x - origin.x);
    const double y = origin.y + t * (o.origin.y - origin.y);
    const double fx = x_max() + t * (o.x_max() - x_max());
    const double fy = y_max() + t * (o.y_max() - y_max());
    return {x, y, fx - x, fy - y};
}

// With a frame from 0 to 100, an area from 10 to 30 gets the origin 100 - 30 = 70 and spans 70 to
// 90.
area area::flip_relative_to(const area& frame) const
{
    // The mirror image of both horizontal edges, as point2::flip_relative_to gives it.
    return {origin.x, 2.0 * frame.origin.y + frame.size.dy - y_max(), size.dx, size.dy};
}

area area::align_to(const area& target, int flags) const
{
    return detail::align_on_axes<area, double>(*this, flags, target.origin.x, target.origin.x + target.size.dx * 0.5,
                                               target.x_max(), target.origin.y, target.origin.y + target.size.dy * 0.5,
                                               target.y_max());
}

area area::align_to(const point2& p, int flags) const
{
    // A point has no extent, so it serves as near, middle and far position on both axes.
    return detail::align_on_axes<area, double>(*this, flags, p.x, p.x, p.x, p.y, p.y, p.y);
}

std::string area::to_string() const
{
    outputstringstream out;
    out << "[origin:" << origin.to_string() << " size:" << size.to_string() << ']';
    return out.str();
}

} // namespace kelmora
