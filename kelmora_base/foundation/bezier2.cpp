/*
 * Evaluates cubic curves and derives measurements from samples of them. The methods point and
 * speed are the base: distance_to_point joins samples of point into a polyline, direction
 * normalises speed, and outline uses both to place points on either side of the curve. The
 * parameter t is not clamped, so values outside 0..1 extend the curve past its ends.
 */
#include "kelmora_base/foundation/bezier2.h"

#include "kelmora_base/foundation/area.h"
#include "kelmora_base/foundation/line2.h"
#include "kelmora_base/foundation/outputstringstream.h"

#include <algorithm>
#include <limits>

namespace kelmora {

const bezier2& bezier2::zero()
{
    static const bezier2* const value = new bezier2();
    return *value;
}

point2 bezier2::point(double t) const
{
    const double s = 1.0 - t;
    // The four weights sum to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    const double a = s * s * s;
    const double b = 3.0 * s * s * t;
    const double c = 3.0 * s * t * t;
    const double d = t * t * t;
    return {a * p1.x + b * p2.x + c * p3.x + d * p4.x, a * p1.y + b * p2.y + c * p3.y + d * p4.y};
}

delta2 bezier2::speed(double t) const
{
    const double lx = p2.x - p1.x;
    const double ly = p2.y - p1.y;
    // The derivative as a polynomial in t. It is 3 * (p2 - p1) at t = 0 and 3 * (p4 - p3) at t =
    // 1, so a control point lying on its end point gives zero speed there.
    const double mx = p1.x - 2.0 * p2.x + p3.x;
    const double my = p1.y - 2.0 * p2.y + p3.y;
    const double nx = -p1.x + 3.0 * p2.x - 3.0 * p3.x + p4.x;
    const double ny = -p1.y + 3.0 * p2.y - 3.0 * p3.y + p4.y;
    return {3.0 * (lx + 2.0 * t * mx + t * t * nx), 3.0 * (ly + 2.0 * t * my + t * t * ny)};
}

delta2 bezier2::direction(double t, const delta2& fallback) const
{
    const delta2 s = speed(t);
    // Guards the division by the length below.
    if (s == delta2::zero())
        return fallback;
    return s / s.length();
}

area bezier2::frame() const
{
    // The union must keep empty boxes, because two points on one horizontal or vertical line span
    // a box without height or width.
    return area(p1, p4).union_no_empty(area(p2, p3));
}

double bezier2::distance_to_point(const point2& p, unsigned int segments) const
{
    double best = std::numeric_limits<double>::max();
    point2 previous = p1;
    for (unsigned int i = 1; i <= segments; ++i) {
        const point2 current = point(double(i) / double(segments));
        best = std::min(best, line2(previous, current).distance_from_segment_to_point(p));
        previous = current;
    }
    return best;
}

bezier2 bezier2::interpolate(const bezier2& other, double t) const
{
    auto mix = [t](const point2& a, const point2& b) { return point2(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)); };
    return {mix(p1, other.p1), mix(p2, other.p2), mix(p3, other.p3), mix(p4, other.p4)};
}

point2_list bezier2::outline(double width, double t0, double t1, unsigned int steps) const
{
    point2_list result;
    if (p1 == p2 && p1 == p3 && p1 == p4)
        return result;
    // Keeps the step division below from dividing by zero.
    if (steps == 0)
        steps = 1;

    const double half = 0.5 * width;
    const double step = (t1 - t0) / double(steps);
    // Filled from the front, so it is already in reverse order when appended and the polygon
    // closes without crossing over.
    point2_list right;
    for (unsigned int i = 0; i <= steps; ++i) {
        const double t = t0 + double(i) * step;
        const delta2 s = speed(t);
        // A sample without a tangent has no normal and is left out on both sides, so the result
        // can hold fewer than 2 * (steps + 1) points.
        if (s == delta2::zero())
            continue;
        const point2 p = point(t);
        const delta2 u = s / s.length();
        // The tangent turned a quarter: direction (1, 0) with width 4 gives the offset (0, 2).
        const delta2 normal = delta2(-u.dy, u.dx) * half;
        result.push_back(p + normal);
        right.push_front(p - normal);
    }
    result.insert(result.end(), right.begin(), right.end());
    return result;
}

std::string bezier2::to_string() const
{
    outputstringstream out;
    out << "[p1:" << p1.to_string() << " p2:" << p2.to_string() << " p3:" << p3.to_string() << " p4:" << p4.to_string()
        << ']';
    return out.str();
}

bezier2& bezier2::operator+=(const delta2& d)
{
    p1 += d;
    p2 += d;
    p3 += d;
    p4 += d;
    return *this;
}

} // namespace kelmora
