/*
 * Supplies a shared origin, a mirror computed in 64 bits and then wrapped, and the text form.
 */
#include "kelmora_base/foundation/point2i.h"

#include "kelmora_base/foundation/areai.h"
#include "kelmora_base/foundation/outputstringstream.h"

namespace kelmora {

const point2i& point2i::zero()
{
    static const point2i* const value = new point2i(0, 0);
    return *value;
}

point2i point2i::flip_relative_to(const areai& frame) const
{
    // With frame y 10, height 20 and y 12, this gives 2·10 + 20 − 12 = 28.
    return {x, detail::wrap_int32(2 * std::int64_t(frame.origin.y) + frame.size.dy - y)};
}

std::string point2i::to_string() const
{
    outputstringstream out;
    out << "[x:" << x << " y:" << y << ']';
    return out.str();
}

} // namespace kelmora
