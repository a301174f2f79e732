#pragma once

#include "kelmora_base/foundation/delta2.h"
#include "kelmora_base/foundation/point2.h"

#include <string>

namespace kelmora {

// An axis-aligned rectangle: its minimum corner and its extents. The far edge of an axis is
// origin + size; the rectangle is empty when an extent is 0 or less.
//
// Every operation returns a changed copy. Alignment flags: 1, 2, 4 align the minimum, the
// centre or the far edge horizontally, 8, 16, 32 vertically; per axis the first set bit in
// that order wins.
struct area {
    point2 origin;
    delta2 size;

    constexpr area() = default;
    constexpr area(const point2& origin, const delta2& size) : origin(origin), size(size) {}
    constexpr area(double x, double y, double dx, double dy) : origin(x, y), size(dx, dy) {}
    // The rectangle spanned by two corners given in any order.
    area(const point2& a, const point2& b);

    // The process-wide rectangle with all fields 0.
    static const area& zero();

    // The half-extent limit of every inset: min(amount, extent / 2). The origin is not used.
    static double inset(double origin, double extent, double amount);

    bool empty() const { return size.dx <= 0.0 || size.dy <= 0.0; }
    double x_max() const { return origin.x + size.dx; }
    double y_max() const { return origin.y + size.dy; }

    // resize: move this edge and keep the opposite one (never past it); otherwise move the
    // rectangle so that this edge lies at v.
    [[nodiscard]] area set_x_min(double v, bool resize) const;
    [[nodiscard]] area set_y_min(double v, bool resize) const;
    [[nodiscard]] area set_x_max(double v, bool resize) const;
    [[nodiscard]] area set_y_max(double v, bool resize) const;
    // keep_origin: grow or shrink from the origin; otherwise keep the far edge.
    [[nodiscard]] area set_dx(double v, bool keep_origin) const;
    [[nodiscard]] area set_dy(double v, bool keep_origin) const;
    // move: keep the size; otherwise keep the far corner.
    [[nodiscard]] area set_origin(const point2& p, bool move) const;
    [[nodiscard]] area set_x_center(double c) const;
    [[nodiscard]] area set_y_center(double c) const;
    [[nodiscard]] area set_center(const point2& p) const;

    // Whether o lies within this rectangle, edges included.
    bool contains(const area& o) const;
    // Whether the rectangles share a point; touching edges count.
    bool overlap(const area& o) const;

    // Minimum moved up, far edge moved down by the limited amount on each axis.
    [[nodiscard]] area inset(double ix, double iy) const;
    // The smallest rectangle with integer edges containing this one; zero when empty.
    [[nodiscard]] area integral() const;
    // Origin and far edge ordered on each axis, so the size is never negative.
    [[nodiscard]] area normalize() const;
    // The box covering both rectangles, empty ones included as they stand.
    [[nodiscard]] area union_no_empty(const area& o) const;
    // The box grown to include a point.
    [[nodiscard]] area union_no_empty(const point2& p) const;
    // The union that ignores an empty operand; zero when both are empty.
    [[nodiscard]] area union_with_empty(const area& o) const;
    // The minimum and the far corner each moved by t towards o's.
    [[nodiscard]] area interpolate(const area& o, double t) const;
    // Mirrored across the horizontal centre line of a frame; x and size unchanged.
    [[nodiscard]] area flip_relative_to(const area& frame) const;
    // Moved, never resized, to the target's edges or centre chosen by the flags.
    [[nodiscard]] area align_to(const area& target, int flags) const;
    // Moved so that the edges or centre chosen by the flags lie at the point.
    [[nodiscard]] area align_to(const point2& p, int flags) const;

    // "[origin:[x:0 y:0] size:[dx:1 dy:1]]"
    std::string to_string() const;

    constexpr bool operator==(const area&) const = default;
};

} // namespace kelmora
