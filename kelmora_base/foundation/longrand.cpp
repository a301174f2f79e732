#include "kelmora_base/foundation/longrand.h"

#include <cstdint>

namespace kelmora {

namespace {

constexpr std::uint32_t kMultiplier = 16807;
constexpr std::uint32_t kModulus = 0x7FFFFFFF;
constexpr std::uint32_t kTopBit = 0x80000000;

std::int32_t state = 1;

// Folds bit 31 back in as 1, since 2^31 is 1 modulo 2^31 - 1.
std::uint32_t fold(std::uint32_t v)
{
    return (v & kTopBit) != 0 ? (v & kModulus) + 1 : v;
}

} // namespace

long nextlongrand(long seed)
{
    // Carta's method: the product split at bit 16, reduced without a division.
    const auto s = static_cast<std::uint32_t>(seed);
    std::uint32_t lo = kMultiplier * (s & 0xFFFF);
    const std::uint32_t hi = kMultiplier * (s >> 16);
    lo = fold(lo + ((hi & 0x7FFF) << 16));
    lo = fold(lo + (hi >> 15));
    return static_cast<long>(lo);
}

long longrand()
{
    state = static_cast<std::int32_t>(nextlongrand(state));
    return state;
}

void slongrand(unsigned long seed)
{
    const auto masked = static_cast<std::int32_t>(seed & kModulus);
    state = masked == 0 || masked == static_cast<std::int32_t>(kModulus) ? 1 : masked;
}

} // namespace kelmora
