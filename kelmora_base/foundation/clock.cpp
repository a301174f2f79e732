/*
 * Splits the system clock's time since its epoch into whole seconds and nanoseconds.
 */
#include "kelmora_base/foundation/clock.h"

#include <chrono>

namespace kelmora {

clock clock::now()
{
    const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
    // Rounding down keeps the remainder non-negative: -0.25 s becomes -1 s plus 750,000,000 ns.
    const auto whole = std::chrono::floor<std::chrono::seconds>(since_epoch);
    const auto rest = std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch - whole);
    return {whole.count(), static_cast<std::int32_t>(rest.count())};
}

} // namespace kelmora
