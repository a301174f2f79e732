/*
 * Checks a growable byte array with a read and write position. Writing and reading advance the
 * position, writing past the end extends the size, and the position stays between 0 and the size.
 * The tests also fix how much capacity is added or given back, that newly exposed bytes are zero,
 * that a buffer can be written into itself, and what remains after a move or a refused write.
 */
#include "kelmora_base/foundation/byte_buffer.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <string>

using kelmora::byte_buffer;

namespace {

std::string contents(const byte_buffer& buffer)
{
    // The length is passed along so that zero bytes don't end the string early.
    return std::string(reinterpret_cast<const char*>(buffer.data()), buffer.size());
}

void write(byte_buffer& buffer, const std::string& text)
{
    buffer.write(text.data(), text.size());
}

// A buffer of 100 valid bytes 0, 1, 2 ...
byte_buffer hundred_bytes()
{
    byte_buffer buffer(100, 0);
    for (unsigned char i = 0; i < 100; ++i)
        buffer.write(&i, 1);
    return buffer;
}

TEST(ByteBuffer, ConstructedBytesAreZero)
{
    const byte_buffer whole(16, 16);
    EXPECT_EQ(whole.size(), 16u);
    EXPECT_EQ(contents(whole), std::string(16, '\0'));
    const byte_buffer empty(64, 0);
    EXPECT_EQ(empty.size(), 0u);
    EXPECT_EQ(empty.capacity(), 64u);
    EXPECT_EQ(empty.position(), 0);
}

TEST(ByteBuffer, SizeAboveTheCapacityIsClamped)
{
    const byte_buffer buffer(10, 20);
    EXPECT_EQ(buffer.capacity(), 10u);
    EXPECT_EQ(buffer.size(), 10u);
    EXPECT_EQ(contents(buffer), std::string(10, '\0'));
}

TEST(ByteBuffer, FirstWriteGrowsByAtLeast1024)
{
    byte_buffer buffer;
    write(buffer, "0123456789");
    // Ten bytes would do, but a growth adds at least 1024 to the capacity, here 0 + 1024.
    EXPECT_EQ(buffer.capacity(), 1024u);
    EXPECT_EQ(buffer.size(), 10u);
    EXPECT_EQ(buffer.position(), 10);
    EXPECT_EQ(contents(buffer), "0123456789");
}

TEST(ByteBuffer, WritePastTheCapacityGrowsToTwiceTheEnd)
{
    byte_buffer buffer(1024, 0);
    write(buffer, std::string(1000, 'a'));
    write(buffer, std::string(100, 'b'));
    // The write ends at 1000 + 100 = 1100, and twice that end is 2200; doubling the old capacity
    // would give 2048.
    EXPECT_EQ(buffer.capacity(), 2200u);
    EXPECT_EQ(contents(buffer), std::string(1000, 'a') + std::string(100, 'b'));
}

TEST(ByteBuffer, WriteInsideOverwritesAndKeepsTheSize)
{
    byte_buffer buffer;
    write(buffer, "abcdef");
    buffer.seek(2, byte_buffer::from_start);
    write(buffer, "XY");
    EXPECT_EQ(contents(buffer), "abXYef");
    EXPECT_EQ(buffer.position(), 4);
    // Starts at 4 in a buffer of 6, so two bytes are overwritten and two extend the size to 8.
    write(buffer, "1234");
    EXPECT_EQ(contents(buffer), "abXY1234");
}

TEST(ByteBuffer, ReadsUpToTheEnd)
{
    byte_buffer buffer;
    write(buffer, "abcdef");
    buffer.seek(1, byte_buffer::from_start);
    char out[8] = {};
    EXPECT_EQ(buffer.read(out, 3), 3u);
    EXPECT_EQ(std::string(out, 3), "bcd");
    // A read past the end is cut short and returns the bytes it delivered, here the 2 left after
    // position 4.
    EXPECT_EQ(buffer.read(out, 8), 2u);
    EXPECT_EQ(std::string(out, 2), "ef");
    EXPECT_EQ(buffer.position(), 6);
    EXPECT_EQ(buffer.read(out, 8), 0u);
    EXPECT_EQ(buffer.read(nullptr, 0), 0u);
}

TEST(ByteBuffer, WritesAnotherBufferWhole)
{
    byte_buffer source;
    write(source, "xyz");
    // The source's position must play no part: the whole of "xyz" is written, and the position is
    // left at 1.
    source.seek(1, byte_buffer::from_start);
    byte_buffer target;
    write(target, "ab");
    target.write(source);
    EXPECT_EQ(contents(target), "abxyz");
    EXPECT_EQ(source.position(), 1);
}

// The old array must outlive the copy when writing grows the buffer.
TEST(ByteBuffer, WritesItselfWhenGrowing)
{
    byte_buffer buffer(4, 0);
    write(buffer, "abcd");
    buffer.write(buffer);
    EXPECT_EQ(contents(buffer), "abcdabcd");
    // The pointer lies inside the buffer's own array: bytes 2 to 4 of "abcdabcd" are "cda".
    buffer.write(buffer.data() + 2, 3);
    EXPECT_EQ(contents(buffer), "abcdabcdcda");
}

TEST(ByteBuffer, WritesItselfOverlapping)
{
    byte_buffer buffer(64, 0);
    write(buffer, "abcd");
    buffer.seek(2, byte_buffer::from_start);
    // Bytes 0 to 3 go to 2 to 5, so source and destination overlap. A plain forward copy would
    // read bytes it had just overwritten and give "ababab".
    buffer.write(buffer);
    EXPECT_EQ(contents(buffer), "ababcd");
}

// The test first seeks to from, then applies offset and origin to a buffer of 100 bytes. Origin 0
// counts from the start, 1 from the current position and 2 backwards from the end.
struct SeekCase {
    std::int64_t from;
    std::int64_t offset;
    int origin;
    std::int64_t expected;
};

class ByteBufferSeek : public ::testing::TestWithParam<SeekCase> {};

TEST_P(ByteBufferSeek, StaysWithinTheSize)
{
    byte_buffer buffer = hundred_bytes();
    buffer.seek(GetParam().from, byte_buffer::from_start);
    EXPECT_EQ(buffer.seek(GetParam().offset, GetParam().origin), 0);
    EXPECT_EQ(buffer.position(), GetParam().expected);
}

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

INSTANTIATE_TEST_SUITE_P(FromStart, ByteBufferSeek,
                         ::testing::Values(SeekCase{50, 30, 0, 30}, SeekCase{50, 200, 0, 100}, SeekCase{50, -5, 0, 0},
                                           SeekCase{50, kMax, 0, 100}, SeekCase{50, kMin, 0, 0}));
// The extreme offsets can't simply be added to 80, as the sum with kMax would overflow; the result
// must still be clamped to 0 or 100.
INSTANTIATE_TEST_SUITE_P(FromCurrent, ByteBufferSeek,
                         ::testing::Values(SeekCase{80, 50, 1, 100}, SeekCase{80, -10, 1, 70}, SeekCase{80, -90, 1, 0},
                                           SeekCase{80, 20, 1, 100}, SeekCase{80, kMax, 1, 100},
                                           SeekCase{80, kMin, 1, 0}));
// Offsets count back from the end, so 5 gives 100 - 5 = 95 and -5 points past the end and is
// clamped to 100. The starting position 10 has no effect.
INSTANTIATE_TEST_SUITE_P(FromEnd, ByteBufferSeek,
                         ::testing::Values(SeekCase{10, 0, 2, 100}, SeekCase{10, 5, 2, 95}, SeekCase{10, 150, 2, 0},
                                           SeekCase{10, -5, 2, 100}, SeekCase{10, kMax, 2, 0},
                                           SeekCase{10, kMin, 2, 100}));

TEST(ByteBuffer, UnknownSeekOriginThrowsAndKeepsThePosition)
{
    byte_buffer buffer = hundred_bytes();
    buffer.seek(40, byte_buffer::from_start);
    for (int origin : {-1, 3}) {
        try {
            buffer.seek(10, origin);
            ADD_FAILURE() << "no exception for origin " << origin;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Unknown seek command in byte_buffer.");
        }
        EXPECT_EQ(buffer.position(), 40);
    }
}

TEST(ByteBuffer, BytesValidByGrowingAreZero)
{
    byte_buffer buffer(16, 0);
    write(buffer, "secret");
    // Dropping the size to 0 and raising it again must not bring the old bytes back into view.
    buffer.set_size(0);
    EXPECT_EQ(buffer.position(), 0);
    buffer.set_size(6);
    EXPECT_EQ(contents(buffer), std::string(6, '\0'));
    // Past the capacity too.
    write(buffer, "xy");
    buffer.set_size(3000);
    EXPECT_GE(buffer.capacity(), 3000u);
    EXPECT_EQ(contents(buffer), "xy" + std::string(2998, '\0'));
}

TEST(ByteBuffer, SmallerSizePullsThePositionBack)
{
    byte_buffer buffer = hundred_bytes();
    buffer.seek(90, byte_buffer::from_start);
    buffer.set_size(50);
    EXPECT_EQ(buffer.size(), 50u);
    EXPECT_EQ(buffer.position(), 50);
    // Growing again doesn't restore the old position; it stays where the cut left it.
    buffer.set_size(60);
    EXPECT_EQ(buffer.position(), 50);
}

TEST(ByteBuffer, ShrinksOnlyBy1024OrMore)
{
    byte_buffer buffer(4096, 0);
    write(buffer, "abc");
    const unsigned char* before = buffer.data();
    // Giving back 1023 bytes isn't worth a new array, so the request is ignored and the data
    // pointer stays the same. One byte more and the capacity drops to 3072.
    buffer.set_capacity(4096 - 1023);
    EXPECT_EQ(buffer.capacity(), 4096u);
    EXPECT_EQ(buffer.data(), before);
    buffer.set_capacity(4096 - 1024);
    EXPECT_EQ(buffer.capacity(), 3072u);
    EXPECT_EQ(contents(buffer), "abc");
    buffer.shrink();
    EXPECT_EQ(buffer.capacity(), 3u);
    EXPECT_EQ(contents(buffer), "abc");
}

TEST(ByteBuffer, CapacityBelowTheSizeCutsSizeAndPosition)
{
    byte_buffer buffer(2048, 0);
    write(buffer, std::string(2000, 'z'));
    buffer.set_capacity(10);
    EXPECT_EQ(buffer.capacity(), 10u);
    EXPECT_EQ(buffer.size(), 10u);
    EXPECT_EQ(buffer.position(), 10);
    EXPECT_EQ(contents(buffer), std::string(10, 'z'));
}

TEST(ByteBuffer, GrowsTheCapacityByAtLeast1024)
{
    byte_buffer buffer(100, 0);
    // One byte more is asked for, but the growth is at least 1024: 100 + 1024 = 1124. The next
    // request, 5000, exceeds 1124 + 1024 and is met exactly.
    buffer.set_capacity(101);
    EXPECT_EQ(buffer.capacity(), 1124u);
    buffer.set_capacity(5000);
    EXPECT_EQ(buffer.capacity(), 5000u);
}

TEST(ByteBuffer, MoveLeavesAnEmptyBuffer)
{
    byte_buffer source;
    write(source, "abc");
    byte_buffer target(std::move(source));
    EXPECT_EQ(contents(target), "abc");
    EXPECT_EQ(source.size(), 0u);
    EXPECT_EQ(source.capacity(), 0u);
    // A moved-from buffer has no capacity, yet it must be able to grow afresh.
    write(source, "again");
    EXPECT_EQ(contents(source), "again");
    target = std::move(source);
    EXPECT_EQ(contents(target), "again");
}

TEST(ByteBuffer, RefusesAWriteBeyondAnyMemory)
{
    byte_buffer buffer;
    write(buffer, "abc");
    // The pointer has just three valid bytes behind it, so the length must be refused before
    // anything is copied.
    EXPECT_THROW(buffer.write(buffer.data(), std::numeric_limits<unsigned long>::max()), std::length_error);
    EXPECT_EQ(contents(buffer), "abc");
}

} // namespace
