/*
 * Finds the cell at the leading edge of the visible span, steps from it in whole cells, limits the
 * target to the axis and converts it back to a coordinate.
 */
#include "kelmora_base/foundation/scroll_position.h"

#include "kelmora_base/foundation/trunc_to_int.h"

#include <algorithm>
#include <cstdint>

namespace kelmora {

double scroll_position(int delta, unsigned count, double cell_size, double start, double end)
{
    if (count == 0 || delta == 0)
        return start;
    // Cell indexes are computed in single precision, as the scrollers measure.
    std::int64_t steps = delta;
    if (steps > 0) {
        // With cells of 10, span 0 to 35 and delta 1, the last whole cell is 2, the target 3, and
        // the result 40 − 35 = 5.
        const std::int64_t last = TruncToInt(static_cast<float>(end / cell_size - 1.0));
        const std::int64_t target = std::min<std::int64_t>(last + steps, std::int64_t(count) - 1);
        return static_cast<double>(target + 1) * cell_size - (end - start);
    }
    const float f = static_cast<float>(start / cell_size);
    const std::int64_t first = TruncToInt(f);
    // From start 25, cell 2 is partly hidden, so a delta of −1 becomes 0 steps and gives 20.
    if (f - static_cast<float>(first) > 0.0f)
        ++steps;
    const std::int64_t target = std::max<std::int64_t>(first + steps, 0);
    return static_cast<double>(target) * cell_size;
}

} // namespace kelmora
