#pragma once

#include "kelmora_base/foundation/delta2.h"

#include <string>

namespace kelmora {

struct area;
struct point2i;

// A position in the plane.
struct point2 {
    double x = 0.0;
    double y = 0.0;

    constexpr point2() = default;
    constexpr point2(double x, double y) : x(x), y(y) {}
    // Each coordinate converted exactly.
    explicit point2(const point2i& p);

    // The process-wide (0, 0).
    static const point2& zero();

    // Turned by an angle in radians, counter-clockwise about a centre.
    [[nodiscard]] point2 rotate_relative_to(double angle, const point2& center) const;
    // Each coordinate limited to the area's closed interval on that axis (lower bound first).
    [[nodiscard]] point2 clamp_inside(const area& a) const;
    // Mirrored across the horizontal centre line of a frame.
    [[nodiscard]] point2 flip_relative_to(const area& frame) const;

    // "[x:1 y:2]"
    std::string to_string() const;

    constexpr bool operator==(const point2&) const = default;

    constexpr point2& operator+=(const delta2& d)
    {
        x += d.dx;
        y += d.dy;
        return *this;
    }
    constexpr point2& operator-=(const delta2& d)
    {
        x -= d.dx;
        y -= d.dy;
        return *this;
    }
};

constexpr point2 operator+(point2 p, const delta2& d)
{
    return p += d;
}
constexpr point2 operator-(point2 p, const delta2& d)
{
    return p -= d;
}
constexpr delta2 operator-(const point2& a, const point2& b)
{
    return {a.x - b.x, a.y - b.y};
}

} // namespace kelmora
