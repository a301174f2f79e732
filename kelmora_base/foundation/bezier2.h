#pragma once

#include "kelmora_base/foundation/delta2.h"
#include "kelmora_base/foundation/point2.h"
#include "kelmora_base/foundation/point2_list.h"

#include <string>

namespace kelmora {

struct area;

// A cubic Bézier curve: start point, two control points, end point. The curve parameter t
// runs from 0 at p1 to 1 at p4.
struct bezier2 {
    point2 p1;
    point2 p2;
    point2 p3;
    point2 p4;

    constexpr bezier2() = default;
    constexpr bezier2(const point2& p1, const point2& p2, const point2& p3, const point2& p4)
        : p1(p1), p2(p2), p3(p3), p4(p4)
    {
    }

    // The process-wide curve with all four points at (0, 0).
    static const bezier2& zero();

    // The point at t.
    point2 point(double t) const;
    // The first derivative at t.
    delta2 speed(double t) const;
    // The unit tangent at t, or the fallback unchanged where the speed is exactly zero.
    delta2 direction(double t, const delta2& fallback) const;
    // The box of the four points (it contains the curve, but is not its tight box).
    area frame() const;
    // The distance from a point to the polyline through `segments` + 1 samples of the curve;
    // the largest finite double when segments is 0.
    double distance_to_point(const point2& p, unsigned int segments) const;
    // Each coordinate moved by t towards the other curve's.
    [[nodiscard]] bezier2 interpolate(const bezier2& other, double t) const;
    // A closed polygon around the curve between t0 and t1, width / 2 on each side: the left
    // side from t0 to t1, then the right side back. Empty when the four points coincide; a
    // steps value of 0 counts as 1.
    point2_list outline(double width, double t0, double t1, unsigned int steps) const;

    // "[p1:[x:0 y:0] p2:... p3:... p4:...]"
    std::string to_string() const;

    // Moves the curve in place.
    bezier2& operator+=(const delta2& d);

    constexpr bool operator==(const bezier2&) const = default;
};

} // namespace kelmora
