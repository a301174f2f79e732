/*
 * Arithmetic on offsets in space, done component by component and usable in constant expressions.
 * The compound assignments do the work for sums, differences and scaling: the free operators take
 * the offset they change by value, apply one of them and return the result.
 */
#pragma once

#include <string>

namespace kelmora {

// An offset or a size in space.
struct delta3 {
    double dx = 0.0;
    double dy = 0.0;
    double dz = 0.0;

    constexpr delta3() = default;
    constexpr delta3(double dx, double dy, double dz) : dx(dx), dy(dy), dz(dz) {}

    // The process-wide (0, 0, 0) and unit axes.
    static const delta3& zero();
    static const delta3& x_axis();
    static const delta3& y_axis();
    static const delta3& z_axis();

    // The Euclidean length.
    double length() const;

    // "[dx:1 dy:2 dz:3]"
    std::string to_string() const;

    // Compares the components exactly, without a tolerance, so values that went through rounding
    // arithmetic may compare unequal.
    constexpr bool operator==(const delta3&) const = default;

    constexpr delta3& operator+=(const delta3& o)
    {
        dx += o.dx;
        dy += o.dy;
        dz += o.dz;
        return *this;
    }
    constexpr delta3& operator-=(const delta3& o)
    {
        dx -= o.dx;
        dy -= o.dy;
        dz -= o.dz;
        return *this;
    }
    constexpr delta3& operator*=(double f)
    {
        dx *= f;
        dy *= f;
        dz *= f;
        return *this;
    }
};

constexpr delta3 operator-(const delta3& d)
{
    return {-d.dx, -d.dy, -d.dz};
}
constexpr delta3 operator+(delta3 a, const delta3& b)
{
    return a += b;
}
constexpr delta3 operator-(delta3 a, const delta3& b)
{
    return a -= b;
}
constexpr delta3 operator*(delta3 d, double f)
{
    return d *= f;
}
constexpr delta3 operator*(double f, delta3 d)
{
    return d *= f;
}
// Each component is divided directly rather than multiplied by 1 / f, which would round twice.
constexpr delta3 operator/(const delta3& d, double f)
{
    return {d.dx / f, d.dy / f, d.dz / f};
}

} // namespace kelmora
