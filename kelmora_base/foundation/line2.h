#pragma once

#include "kelmora_base/foundation/point2.h"

#include <string>

namespace kelmora {

// The segment, or the infinite line, through two points.
struct line2 {
    point2 p1;
    point2 p2;

    constexpr line2() = default;
    constexpr line2(const point2& p1, const point2& p2) : p1(p1), p2(p2) {}

    // The process-wide line with both points at (0, 0).
    static const line2& zero();

    // Writes the crossing point of this line and another to result and returns true. Lines
    // closer to parallel than a small tolerance never cross. With segments set, the crossing
    // must lie on both segments (within 0.0001 of their lengths). result is untouched when
    // false is returned.
    bool intersects_with_line(const line2& other, point2& result, bool segments) const;
    // Each coordinate moved by t towards the other line's (0 gives this line, 1 the other).
    [[nodiscard]] line2 interpolate(const line2& other, double t) const;
    // Distance from a point to the infinite line; to p1 when the two points coincide.
    double distance_from_line_to_point(const point2& p) const;
    // Distance from a point to the segment.
    double distance_from_segment_to_point(const point2& p) const;

    // "[p1:[x:0 y:0] p2:[x:3 y:4]]"
    std::string to_string() const;

    constexpr bool operator==(const line2&) const = default;
};

} // namespace kelmora
