#pragma once

#include "kelmora_base/foundation/delta2.h"
#include "kelmora_base/foundation/point2.h"

namespace kelmora {

struct area;
struct line2;

// A circular arc running counter-clockwise from start_angle to start_angle + sweep (radians,
// counter-clockwise from the positive x axis).
struct arc2 {
    point2 center;
    double start_angle = 0.0;
    double sweep = 0.0;
    double radius = 0.0;

    constexpr arc2() = default;
    constexpr arc2(const point2& center, double start_angle, double sweep, double radius)
        : center(center), start_angle(start_angle), sweep(sweep), radius(radius)
    {
    }

    // Whether an angle lies within the arc's angles, directly or one turn up.
    bool includes(double angle) const;
    // The angle halfway along the arc, reduced by one turn when above 2π.
    double mid_angle() const;
    // Turns the arc in place so that its middle lies at an angle; start_angle is normalised.
    void set_center_angle(double angle);
    // Where a direction from the centre falls along the arc: 1 at start_angle, 2 at
    // start_angle + sweep. A direction within 0.0001 of the sweep past either end counts as
    // lying at that end.
    double parameter(const delta2& direction) const;
    // The box of the centre, both end points and the axis points the arc passes.
    area frame() const;
    // Writes the crossing points of a line and the arc's circle to first and second and
    // returns how many were written (0, 1 or 2). Without segments, the whole line against the
    // whole circle (a touching line gives two equal points); with segments, only points on
    // the segment and on the arc (within 0.0001 of their lengths) count. A line through two
    // equal points crosses nothing. Points not reported are untouched.
    int intersects_with_line(const line2& line, point2& first, point2& second, bool segments) const;

    constexpr bool operator==(const arc2&) const = default;
};

} // namespace kelmora
