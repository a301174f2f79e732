#pragma once

#include "kelmora_base/foundation/delta3.h"
#include "kelmora_base/foundation/point3.h"

namespace kelmora {

// An axis-aligned box: its minimum corner and its extents.
struct volume {
    point3 origin;
    delta3 size;

    constexpr volume() = default;
    constexpr volume(const point3& origin, const delta3& size) : origin(origin), size(size) {}

    // The process-wide box at (0, 0, 0) with no extent.
    static const volume& zero();

    // Sets the box in place from two corners, which are not reordered.
    void assign(double x1, double y1, double z1, double x2, double y2, double z2);
    // Moves every minimum up and every maximum down by the amount for its axis, in place; a
    // positive amount is limited to half the extent, a negative one grows the box.
    void inset(double ix, double iy, double iz);
    // Makes result a copy of this box inset by the three amounts.
    void inset(double ix, double iy, double iz, volume& result) const;

    constexpr bool operator==(const volume&) const = default;
};

} // namespace kelmora
