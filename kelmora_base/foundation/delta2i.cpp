#include "kelmora_base/foundation/delta2i.h"

#include "kelmora_base/foundation/delta2.h"
#include "kelmora_base/foundation/outputstringstream.h"

#include <cmath>
#include <limits>

namespace kelmora {

namespace {

std::int32_t truncateToInt32(double v)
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

} // namespace

delta2i::delta2i(const delta2& d)
    : dx(truncateToInt32(d.dx)), dy(truncateToInt32(d.dy))
{
}

const delta2i& delta2i::zero()
{
    static const delta2i* const value = new delta2i(0, 0);
    return *value;
}

std::string delta2i::to_string() const
{
    outputstringstream out;
    out << "[dx:" << dx << " dy:" << dy << ']';
    return out.str();
}

} // namespace kelmora
