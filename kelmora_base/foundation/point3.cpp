/*
 * Lifts plane points into space, limits points to a box and formats them; no method here changes
 * the point it is called on.
 */
#include "kelmora_base/foundation/point3.h"

#include "kelmora_base/foundation/detail/clamp_lower_first.h"
#include "kelmora_base/foundation/outputstringstream.h"
#include "kelmora_base/foundation/point2.h"
#include "kelmora_base/foundation/volume.h"

namespace kelmora {

point3::point3(const point2& p) : x(p.x), y(p.y), z(0.0)
{
}

const point3& point3::zero()
{
    // Allocated once and never deleted, so the reference stays valid even while other static
    // objects are being destroyed.
    static const point3* const value = new point3(0.0, 0.0, 0.0);
    return *value;
}

point3 point3::clamp_inside(const volume& v) const
{
    // Each axis uses its own origin and size, independently of the others.
    return {detail::clamp_lower_first(x, v.origin.x, v.size.dx), detail::clamp_lower_first(y, v.origin.y, v.size.dy),
            detail::clamp_lower_first(z, v.origin.z, v.size.dz)};
}

std::string point3::to_string() const
{
    outputstringstream out;
    out << "[x:" << x << " y:" << y << " z:" << z << ']';
    return out.str();
}

} // namespace kelmora
