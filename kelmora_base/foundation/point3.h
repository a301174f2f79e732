#pragma once

#include "kelmora_base/foundation/delta3.h"

#include <string>

namespace kelmora {

struct point2;
struct volume;

// A position in space.
struct point3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    constexpr point3() = default;
    constexpr point3(double x, double y, double z) : x(x), y(y), z(z) {}
    // x and y copied, z = 0.
    explicit point3(const point2& p);

    // The process-wide (0, 0, 0).
    static const point3& zero();

    // Each coordinate limited to the box's closed interval on that axis (lower bound first).
    [[nodiscard]] point3 clamp_inside(const volume& v) const;

    // "[x:1 y:2 z:3]"
    std::string to_string() const;

    constexpr bool operator==(const point3&) const = default;

    constexpr point3& operator+=(const delta3& d)
    {
        x += d.dx;
        y += d.dy;
        z += d.dz;
        return *this;
    }
    constexpr point3& operator-=(const delta3& d)
    {
        x -= d.dx;
        y -= d.dy;
        z -= d.dz;
        return *this;
    }
};

constexpr point3 operator+(point3 p, const delta3& d)
{
    return p += d;
}
constexpr point3 operator-(point3 p, const delta3& d)
{
    return p -= d;
}
constexpr delta3 operator-(const point3& a, const point3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

} // namespace kelmora
