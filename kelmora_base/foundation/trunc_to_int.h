#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace kelmora {

// The one float-to-int conversion: truncates towards zero and is defined for every input. NaN
// gives 0; values beyond the 32-bit range, infinities too, saturate at its ends.
inline std::int32_t TruncToInt(double v)
{
    if (std::isnan(v))
        return 0;
    constexpr double kLimit = 2147483648.0; // 2^31
    if (v >= kLimit)
        return std::numeric_limits<std::int32_t>::max();
    if (v <= -kLimit)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

} // namespace kelmora
