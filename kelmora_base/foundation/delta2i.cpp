/*
 * Narrows plane offsets to integers, prints them and hands out a zero that is allocated once and
 * not deleted, so references to it stay valid until the process ends.
 */
#include "kelmora_base/foundation/delta2i.h"

#include "kelmora_base/foundation/delta2.h"
#include "kelmora_base/foundation/outputstringstream.h"
#include "kelmora_base/foundation/trunc_to_int.h"

namespace kelmora {

delta2i::delta2i(const delta2& d) : dx(TruncToInt(d.dx)), dy(TruncToInt(d.dy))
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
