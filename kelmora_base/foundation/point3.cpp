#include "kelmora_base/foundation/point3.h"

#include "kelmora_base/foundation/outputstringstream.h"
#include "kelmora_base/foundation/point2.h"
#include "kelmora_base/foundation/volume.h"

namespace kelmora {

point3::point3(const point2& p)
    : x(p.x), y(p.y), z(0.0)
{
}

const point3& point3::zero()
{
    static const point3* const value = new point3(0.0, 0.0, 0.0);
    return *value;
}

namespace {

double clampLowerFirst(double v, double minimum, double extent)
{
    if (v < minimum)
        return minimum;
    if (v > minimum + extent)
        return minimum + extent;
    return v;
}

} // namespace

point3 point3::clamp_inside(const volume& v) const
{
    return {clampLowerFirst(x, v.origin.x, v.size.dx), clampLowerFirst(y, v.origin.y, v.size.dy),
            clampLowerFirst(z, v.origin.z, v.size.dz)};
}

std::string point3::to_string() const
{
    outputstringstream out;
    out << "[x:" << x << " y:" << y << " z:" << z << ']';
    return out.str();
}

} // namespace kelmora
