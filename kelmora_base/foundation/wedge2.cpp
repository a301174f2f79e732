#include "kelmora_base/foundation/wedge2.h"

#include "kelmora_base/foundation/angle.h"

#include <cmath>

namespace kelmora {

bool wedge2::contains(double angle, double r) const
{
    return inner_radius <= r && r <= radius && includes(angle);
}

bool wedge2::contains(const point2& p) const
{
    // The point becomes an angle and a distance from the centre; atan2 can return negative angles,
    // hence the normalizing before the polar test.
    const delta2 d = p - center;
    return contains(normalize_angle(std::atan2(d.dy, d.dx)), d.length());
}

double wedge2::optical_mid_radius() const
{
    // Radii 0 and 10 give 6; radii 4 and 10 give 7.
    const double k = inner_radius < 0.0001 ? 0.6 : 0.5;
    return inner_radius + k * (radius - inner_radius);
}

} // namespace kelmora
