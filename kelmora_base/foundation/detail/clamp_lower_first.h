#pragma once

namespace kelmora::detail {

// v held to [minimum, minimum + extent], the lower bound tested first. Shared by point2 and
// point3.
inline double clamp_lower_first(double v, double minimum, double extent)
{
    if (v < minimum)
        return minimum;
    if (v > minimum + extent)
        return minimum + extent;
    return v;
}

} // namespace kelmora::detail
