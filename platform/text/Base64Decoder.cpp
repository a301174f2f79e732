/*
 * Turns base64 text into bytes across any number of pieces, keeping an unfinished group of four
 * characters in mGroup and mCount between calls. A fast loop handles whole groups by table lookup,
 * and a slower path takes one character at a time around white space, padding and piece borders.
 * Call feed for each piece, then finish to write the last partial group, then takeBytes.
 */
#include "platform/text/Base64Decoder.h"

#include <array>
#include <cstdint>

namespace platform {
namespace {

constexpr signed char kSpace = -2;
constexpr signed char kPad = -3;
constexpr signed char kOther = -1;

// Built at compile time. Real values are 0 to 63, so the negative markers cannot collide with
// them.
constexpr auto kValues = [] {
    std::array<signed char, 256> values{};
    values.fill(kOther);
    constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i)
        values[static_cast<unsigned char>(alphabet[i])] = static_cast<signed char>(i);
    for (char c : {' ', '\t', '\n', '\r'})
        values[static_cast<unsigned char>(c)] = kSpace;
    values['='] = kPad;
    return values;
}();

// The value of a character at each place of a group of four, shifted into place; characters
// outside the alphabet have kBad, which no sum of four valid entries reaches.
constexpr std::uint32_t kBad = 0x01000000;
// Valid entries fill separate six-bit fields of a 24-bit number. For "TWFu" the values 19, 22, 5
// and 46 combine to 0x4D616E, the bytes of "Man".
constexpr auto kPlaced = [] {
    std::array<std::array<std::uint32_t, 256>, 4> placed{};
    for (int c = 0; c < 256; ++c) {
        const int value = kValues[size_t(c)];
        for (int place = 0; place < 4; ++place)
            placed[size_t(place)][size_t(c)] = value < 0 ? kBad : std::uint32_t(value) << (18 - 6 * place);
    }
    return placed;
}();

inline std::uint32_t placedValue(int place, char c)
{
    return kPlaced[size_t(place)][static_cast<unsigned char>(c)];
}

inline std::uint32_t placedValue(int place, QChar c)
{
    // Code units from 256 up have no table entry and must be caught before indexing.
    return c.unicode() < 256 ? kPlaced[size_t(place)][c.unicode()] : kBad;
}

inline int valueOf(char c)
{
    return kValues[static_cast<unsigned char>(c)];
}

inline int valueOf(QChar c)
{
    return c.unicode() < 256 ? kValues[c.unicode()] : kOther;
}

} // namespace

template <typename Char> qsizetype Base64Decoder::feedCharacters(const Char* text, qsizetype size)
{
    // Room for the most this piece can yield, counting up to three characters carried over: three
    // carried plus five new make two groups, and 5 / 4 * 3 + 3 is 6 bytes. mSize, not the array's
    // size, marks where the decoded bytes end.
    mOut.resize(mSize + size / 4 * 3 + 3);
    char* out = mOut.data() + mSize;
    qsizetype i = 0;
    while (i < size && !mError) {
        // Whole groups of four alphabet characters and the white space between them while no
        // group is open.
        if (mCount == 0 && mPadding == 0) {
            for (;;) {
                while (i + 4 <= size) {
                    const std::uint32_t group = placedValue(0, text[i]) | placedValue(1, text[i + 1])
                        | placedValue(2, text[i + 2]) | placedValue(3, text[i + 3]);
                    // One bad entry sets bit 24, so a single comparison checks all four
                    // characters. Nothing is consumed here; the slower path sorts out which
                    // character it was.
                    if (group >= kBad)
                        break;
                    out[0] = char(group >> 16);
                    out[1] = char(group >> 8);
                    out[2] = char(group);
                    out += 3;
                    i += 4;
                }
                const qsizetype spaceStart = i;
                while (i < size && valueOf(text[i]) == kSpace) {
                    if (text[i] == '\n')
                        ++mLineFeeds;
                    ++i;
                }
                // No white space was skipped, so the fast loop would meet the same obstacle again.
                if (i == spaceStart)
                    break;
            }
            if (i >= size)
                break;
        }
        const int value = valueOf(text[i]);
        // Stops without setting mError, so the caller must compare the returned index with the
        // size of the piece.
        if (value == kOther)
            break;
        ++i;
        if (value == kSpace) {
            if (text[i - 1] == '\n')
                ++mLineFeeds;
        } else if (value == kPad) {
            if (++mPadding > 2)
                mError = true;
        } else if (mPadding > 0) {
            mError = true;
        } else {
            mGroup = mGroup << 6 | unsigned(value);
            if (++mCount == 4) {
                *out++ = char(mGroup >> 16);
                *out++ = char(mGroup >> 8);
                *out++ = char(mGroup);
                mGroup = 0;
                mCount = 0;
            }
        }
    }
    mSize = out - mOut.data();
    return i;
}

qsizetype Base64Decoder::feed(QByteArrayView text)
{
    return feedCharacters(text.data(), text.size());
}

qsizetype Base64Decoder::feed(QStringView text)
{
    return feedCharacters(text.data(), text.size());
}

bool Base64Decoder::finish()
{
    if (mError)
        return false;
    mOut.resize(mSize + 2);
    char* out = mOut.data() + mSize;
    if (mCount == 0) {
        mError = mPadding != 0;
    } else if (mCount == 1 || (mPadding != 0 && mCount + mPadding != 4)) {
        mError = true;
    } else if (mCount == 2) {
        *out++ = char(mGroup >> 4);
    } else {
        *out++ = char(mGroup >> 10);
        *out++ = char(mGroup >> 2);
    }
    mCount = 0;
    mGroup = 0;
    mSize = out - mOut.data();
    mOut.resize(mSize);
    return !mError;
}

QByteArray Base64Decoder::takeBytes()
{
    // Cuts off the spare room that feed reserved beyond the decoded bytes.
    mOut.resize(mSize);
    mSize = 0;
    return std::move(mOut);
}

} // namespace platform
