/*
 * Polar construction, rounding up, turning and printing for plane offsets, with a shared zero that
 * is created once and not deleted, so that it stays valid during static destruction.
 */
#include "kelmora_base/foundation/delta2.h"

#include "kelmora_base/foundation/outputstringstream.h"

#include <cmath>

namespace kelmora {

const delta2& delta2::zero()
{
    static const delta2* const value = new delta2(0.0, 0.0);
    return *value;
}

delta2 delta2::from_polar(double length, double angle)
{
    return {length * std::cos(angle), length * std::sin(angle)};
}

delta2 delta2::integral() const
{
    // One non-positive component makes the whole result zero: (2.1, 3) gives (3, 3), but (5, 0)
    // gives (0, 0).
    if (dx <= 0.0 || dy <= 0.0)
        return zero();
    return {std::ceil(dx), std::ceil(dy)};
}

delta2 delta2::rotate(double angle) const
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return {dx * c - dy * s, dx * s + dy * c};
}

double delta2::length() const
{
    return std::hypot(dx, dy);
}

std::string delta2::to_string() const
{
    outputstringstream out;
    out << "[dx:" << dx << " dy:" << dy << ']';
    return out.str();
}

} // namespace kelmora
