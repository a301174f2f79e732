/*
 * Converts bytes to Base64 and back, with a fast path for bulk data and a slower one for the
 * remainder. The encoder looks up two characters per 12 bits, taking six bytes a step, then three,
 * then a padded tail. The decoder handles clean groups of four directly, and collects a group byte
 * by byte when it meets a pad or a foreign byte, after which it returns to the fast loop. Both
 * size their output up front and write through a raw pointer, so the size calculations must cover
 * everything the loops write.
 */
#include "kelmora_base/foundation/base64.h"

#include "kelmora_base/foundation/detail/huge_pages.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace kelmora {

namespace {

constexpr unsigned char kNotInAlphabet = 127;
// Set in kNotInAlphabet and in no value 0..63.
constexpr unsigned kNotInAlphabetBit = 0x40;
constexpr char kPad = '=';

constexpr std::array<unsigned char, 256> make_index_64()
{
    std::array<unsigned char, 256> index{};
    index.fill(kNotInAlphabet);
    for (unsigned i = 0; i < 64; ++i)
        index[static_cast<unsigned char>(basis_64[i])] = static_cast<unsigned char>(i);
    return index;
}

inline unsigned value_of(unsigned char c)
{
    return index_64[c];
}

// The pad needs its own test because index_64 gives it the same value as a foreign byte.
bool significant(unsigned char c)
{
    return c == kPad || value_of(c) != kNotInAlphabet;
}

// The first byte lands in the top bits on either byte order, so shifts can take characters from
// left to right. The memcpy allows an unaligned p.
std::uint64_t load_big_endian_64(const unsigned char* p)
{
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    if constexpr (std::endian::native == std::endian::little)
        word = __builtin_bswap64(word);
    return word;
}

} // namespace

// Must stay ahead of index_64 and kPairs, whose compile-time initialisers read it.
constexpr char basis_64[65] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::array<unsigned char, 256> index_64 = make_index_64();

namespace {

// The two characters of every 12-bit value.
constexpr auto kPairs = [] {
    // The upper six bits choose the first character: 1 gives "AB" and 64 gives "BA".
    std::array<std::array<char, 2>, 4096> pairs{};
    for (std::size_t v = 0; v < pairs.size(); ++v)
        pairs[v] = {basis_64[v >> 6], basis_64[v & 63]};
    return pairs;
}();

} // namespace

std::string base64_encode(const std::string& bytes)
{
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    // A large result is laid out on huge pages before it is first touched.
    std::string text;
    // Rounds up to whole groups: 3 bytes need 4 characters, 4 bytes need 8.
    text.reserve((size + 2) / 3 * 4);
    detail::prefer_huge_pages(text.data(), text.capacity());
    // Filling with the pad lets the tail code below write only the characters that carry data.
    text.resize((size + 2) / 3 * 4, kPad);
    char* out = text.data();
    std::size_t i = 0;
    // Two characters per twelve bits; two groups from each eight bytes loaded at once.
    for (; i + 8 <= size; i += 6, out += 8) {
        // Eight bytes are read but only the top 48 bits are used, so i advances by six. The loop
        // bound is therefore i + 8, which keeps the read inside the input.
        const std::uint64_t word = load_big_endian_64(in + i);
        std::memcpy(out, kPairs[word >> 52].data(), 2);
        std::memcpy(out + 2, kPairs[word >> 40 & 0xFFF].data(), 2);
        std::memcpy(out + 4, kPairs[word >> 28 & 0xFFF].data(), 2);
        std::memcpy(out + 6, kPairs[word >> 16 & 0xFFF].data(), 2);
    }
    // At most seven bytes are left here, so this runs at most twice.
    for (; i + 3 <= size; i += 3, out += 4) {
        const std::uint32_t group = std::uint32_t{in[i]} << 16 | std::uint32_t{in[i + 1]} << 8 | in[i + 2];
        std::memcpy(out, kPairs[group >> 12].data(), 2);
        std::memcpy(out + 2, kPairs[group & 0xFFF].data(), 2);
    }
    // The spare low bits of the last character are zero: the single byte "M" becomes "TQ==", and
    // the two bytes "Ma" become "TWE=".
    if (size - i == 1) {
        out[0] = basis_64[in[i] >> 2];
        out[1] = basis_64[(in[i] & 3) << 4];
    } else if (size - i == 2) {
        out[0] = basis_64[in[i] >> 2];
        out[1] = basis_64[(in[i] & 3) << 4 | in[i + 1] >> 4];
        out[2] = basis_64[(in[i + 1] & 15) << 2];
    }
    return text;
}

std::string base64_decode(const std::string& text)
{
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* const end = in + text.size();
    std::string bytes;
    // Each group consumes at least four bytes of text and yields at most three, so this bounds
    // every write through out; skipped bytes and pads only lower the need.
    bytes.reserve(text.size() / 4 * 3);
    detail::prefer_huge_pages(bytes.data(), bytes.capacity());
    bytes.resize(text.size() / 4 * 3);
    char* out = bytes.data();
    for (;;) {
        // Whole groups of four alphabet characters.
        while (end - in >= 4) {
            const unsigned b1 = value_of(in[0]);
            const unsigned b2 = value_of(in[1]);
            const unsigned b3 = value_of(in[2]);
            const unsigned b4 = value_of(in[3]);
            // One test covers all four, since values 0..63 leave this bit clear. A pad also stops
            // the loop here, with in still at the start of the group.
            if ((b1 | b2 | b3 | b4) & kNotInAlphabetBit)
                break;
            const std::uint32_t group = b1 << 18 | b2 << 12 | b3 << 6 | b4;
            out[0] = static_cast<char>(group >> 16);
            out[1] = static_cast<char>(group >> 8);
            out[2] = static_cast<char>(group);
            out += 3;
            in += 4;
        }
        // One group with skipped bytes or pads in it, or the end of the text.
        unsigned char group[4];
        int count = 0;
        while (count < 4 && in != end) {
            const unsigned char c = *in++;
            if (significant(c))
                group[count++] = c;
        }
        // Nothing significant was left, which is the normal end for empty text, whole groups or
        // trailing line breaks.
        if (count == 0)
            break;
        // One to three characters remain, so unpadded text such as "TWE" is rejected.
        if (count < 4)
            throw std::runtime_error("Premature end of Base64 string.");
        // Fewer than two leading characters hold less than eight bits, so the group yields no
        // byte.
        if (group[0] == kPad || group[1] == kPad)
            break;
        const unsigned b1 = value_of(group[0]);
        const unsigned b2 = value_of(group[1]);
        *out++ = static_cast<char>(b1 << 2 | b2 >> 4);
        // Two characters give one byte: "TQ==" ends here with "M". The fourth character is not
        // looked at.
        if (group[2] == kPad)
            break;
        const unsigned b3 = value_of(group[2]);
        *out++ = static_cast<char>((b2 & 15) << 4 | b3 >> 2);
        if (group[3] == kPad)
            break;
        *out++ = static_cast<char>((b3 & 3) << 6 | value_of(group[3]));
    }
    // Cuts off the room that pads and skipped bytes left unused.
    bytes.resize(static_cast<std::size_t>(out - bytes.data()));
    return bytes;
}

} // namespace kelmora
