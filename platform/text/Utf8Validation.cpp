/*
 * Walks the bytes once, skipping ASCII in blocks and checking each multi-byte sequence by its lead
 * byte, which fixes the length and the range allowed for the second byte. An error is reported at
 * the lead byte of the sequence, not at the byte that broke it.
 */
#include "platform/text/Utf8Validation.h"

#include <cstdint>
#include <cstring>

namespace platform {

qsizetype firstInvalidUtf8Offset(QByteArrayView bytes)
{
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    while (i < size) {
        // Runs of ASCII bytes, 32 and 8 at a time: the common case for property lists.
        if (i + 32 <= size) {
            std::uint64_t words[4];
            std::memcpy(words, data + i, sizeof words);
            // ASCII bytes have the top bit clear, so one mask tests them all; memcpy allows any
            // alignment.
            if (((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080ULL) == 0) {
                i += 32;
                continue;
            }
        }
        if (i + 8 <= size) {
            std::uint64_t word;
            std::memcpy(&word, data + i, sizeof word);
            if ((word & 0x8080808080808080ULL) == 0) {
                i += 8;
                continue;
            }
        }
        const std::uint8_t lead = data[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        std::uint8_t low = 0x80;
        std::uint8_t high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0; // overlong
            else if (lead == 0xED)
                high = 0x9F; // surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90; // overlong
            else if (lead == 0xF4)
                high = 0x8F; // above U+10FFFF
        } else {
            // Stray continuation bytes, C0 and C1 (overlong only) and F5 upwards cannot start a
            // sequence.
            return i;
        }
        if (i + length > size)
            return i;
        // ED A0 80 would be U+D800: A0 exceeds the limit of 9F, so the offset of ED is returned.
        if (data[i + 1] < low || data[i + 1] > high)
            return i;
        for (int k = 2; k < length; ++k)
            if ((data[i + k] & 0xC0) != 0x80)
                return i;
        i += length;
    }
    return -1;
}

} // namespace platform
