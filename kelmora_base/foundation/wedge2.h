#pragma once

#include "kelmora_base/foundation/arc2.h"

namespace kelmora {

// The ring sector between inner_radius and the arc's radius (the outer radius), over the
// arc's angles.
struct wedge2 : arc2 {
    double inner_radius = 0.0;

    constexpr wedge2() = default;
    constexpr wedge2(const point2& center, double start_angle, double sweep, double radius, double inner_radius)
        : arc2(center, start_angle, sweep, radius), inner_radius(inner_radius)
    {
    }

    // Whether a polar position (angle, distance from the centre) lies in the sector, edges
    // included.
    bool contains(double angle, double r) const;
    // Whether a point lies in the sector, edges included.
    bool contains(const point2& p) const;
    // The radius at which a label looks centred: 0.6 of the way out for a full pie slice,
    // halfway across a ring.
    double optical_mid_radius() const;

    constexpr bool operator==(const wedge2&) const = default;
};

} // namespace kelmora
