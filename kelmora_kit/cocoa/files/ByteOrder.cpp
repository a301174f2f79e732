/*
 * Reverses byte order by shifting, whatever the machine's own order.
 */
#include "kelmora_kit/cocoa/files/ByteOrder.h"

#include <cstdint>

int SwapIntByteOrder(int value)
{
    // Unsigned, so right shifts bring in zeros, not copies of the sign bit: 0x11223344 becomes
    // 0x44332211.
    const auto v = static_cast<std::uint32_t>(value);
    return static_cast<int>((v >> 24) | ((v >> 8) & 0x0000FF00u) | ((v << 8) & 0x00FF0000u) | (v << 24));
}

short SwapShortByteOrder(short value)
{
    const auto v = static_cast<std::uint16_t>(value);
    return static_cast<short>(static_cast<std::uint16_t>((v >> 8) | (v << 8)));
}
