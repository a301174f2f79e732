#pragma once

#include <string>

namespace kelmora {

// An offset or a size in the plane.
struct delta2 {
    double dx = 0.0;
    double dy = 0.0;

    constexpr delta2() = default;
    constexpr delta2(double dx, double dy) : dx(dx), dy(dy) {}

    // The process-wide (0, 0).
    static const delta2& zero();

    // The offset given by a length and an angle in radians.
    static delta2 from_polar(double length, double angle);

    // (ceil(dx), ceil(dy)); zero when a component is not positive.
    [[nodiscard]] delta2 integral() const;
    // Turned counter-clockwise by an angle in radians.
    [[nodiscard]] delta2 rotate(double angle) const;
    // The Euclidean length.
    double length() const;

    // "[dx:1 dy:2]"
    std::string to_string() const;

    constexpr bool operator==(const delta2&) const = default;

    constexpr delta2& operator+=(const delta2& o)
    {
        dx += o.dx;
        dy += o.dy;
        return *this;
    }
    constexpr delta2& operator-=(const delta2& o)
    {
        dx -= o.dx;
        dy -= o.dy;
        return *this;
    }
    constexpr delta2& operator*=(double f)
    {
        dx *= f;
        dy *= f;
        return *this;
    }
};

constexpr delta2 operator-(const delta2& d)
{
    return {-d.dx, -d.dy};
}
constexpr delta2 operator+(delta2 a, const delta2& b)
{
    return a += b;
}
constexpr delta2 operator-(delta2 a, const delta2& b)
{
    return a -= b;
}
constexpr delta2 operator*(delta2 d, double f)
{
    return d *= f;
}
constexpr delta2 operator*(double f, delta2 d)
{
    return d *= f;
}
constexpr delta2 operator/(const delta2& d, double f)
{
    return {d.dx / f, d.dy / f};
}

} // namespace kelmora
