/*
 * Checks Base64 encoding and decoding against fixed pairs and against a slow encoder that works on
 * a string of single bits. The decoder is held to lenient rules: it skips characters outside the
 * alphabet, stops at the first padded group and throws when a group of four is left incomplete.
 * Round trips with line breaks put in at varying distances tie both directions together.
 */
#include "kelmora_base/foundation/base64.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

using namespace kelmora;

namespace {

// Base64 bit by bit, as independent of the code under test as it gets.
std::string reference_encode(const std::string& bytes)
{
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bits;
    for (unsigned char c : bytes)
        for (int bit = 7; bit >= 0; --bit)
            bits += (c >> bit & 1) ? '1' : '0';
    // Zero bits fill the last group of six, then '=' fills the last group of four. For "a" the 8
    // bits become 12, which give "YQ" and then "YQ==".
    while (bits.size() % 6 != 0)
        bits += '0';
    std::string text;
    for (std::size_t i = 0; i < bits.size(); i += 6)
        text += alphabet[std::stoul(bits.substr(i, 6), nullptr, 2)];
    while (text.size() % 4 != 0)
        text += '=';
    return text;
}

std::string with_line_breaks(const std::string& text, std::size_t every)
{
    std::string broken;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // No break goes before the first character or after the last. The distance must not be 0,
        // as it is a divisor.
        if (i != 0 && i % every == 0)
            broken += "\r\n";
        broken += text[i];
    }
    return broken;
}

TEST(Base64, Encode)
{
    struct Case {
        std::string bytes;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"", ""},
        {"a", "YQ=="},
        {"ab", "YWI="},
        {"abc", "YWJj"},
        {"abcd", "YWJjZA=="},
        {std::string("\0\0\0", 3), "AAAA"},
        {"\xff\xff\xff", "////"},
        {"\xfb\xef\xbe", "++++"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(base64_encode(c.bytes), c.text);
        EXPECT_EQ(base64_decode(c.text), c.bytes);
    }
}

TEST(Base64, Decode)
{
    struct Case {
        std::string text;
        std::string bytes;
    };
    // An '=' takes a place in its group of four, and nothing after that group is read, so
    // "YQ==YWJj" gives just "a". A lone character before the padding holds 6 bits, too few for a
    // byte, so "Y===" gives nothing.
    const std::vector<Case> cases = {
        {"YW\nJj", "abc"},
        {"YQ==YWJj", "a"},
        {"", ""},
        {"\n", ""},
        {"Y W J j", "abc"},
        {"YWI=garbage", "ab"},
        {"YWI=!", "ab"},
        {"YQ=A", "a"},
        {"Y===", ""},
        {"====", ""},
        {"=AAA", ""},
        {"\x80YW\xffJj\xc3\xa9", "abc"},
        {"-_.*YWJj", "abc"},
        {"YWJjYWJj\n", "abcabc"},
        {"YWJj\nYQ==", "abca"},
        {"AAAA////", std::string("\0\0\0\xff\xff\xff", 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(base64_decode(c.text), c.bytes);
    }
    // Skipped characters don't fill a group, so "YW\n\n" still lacks two places. "YWJj=" fails
    // because its '=' opens a second group.
    for (const char* premature : {"YWJ", "YWJj=", "=", "Y", "YWJjYW", "YQ=", "YW\n\n"}) {
        SCOPED_TRACE(premature);
        try {
            base64_decode(premature);
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Premature end of Base64 string.");
        }
    }
}

TEST(Base64, ReverseTableMarksEveryByteOutsideTheAlphabet)
{
    int inside = 0;
    for (int byte = 0; byte < 256; ++byte) {
        const std::string character(1, static_cast<char>(byte));
        const std::size_t place = std::string(basis_64).find(static_cast<char>(byte));
        if (byte != 0 && place != std::string::npos) {
            EXPECT_EQ(index_64[std::size_t(byte)], place) << byte;
            ++inside;
        } else {
            EXPECT_EQ(index_64[std::size_t(byte)], 127) << byte;
        }
    }
    // Together with the place check above, this shows that the alphabet has 64 different
    // characters.
    EXPECT_EQ(inside, 64);
    EXPECT_EQ(index_64['='], 127);
}

TEST(Base64, HighBytesRoundTrip)
{
    std::string bytes;
    for (int byte = 0x80; byte <= 0xFF; ++byte)
        bytes += static_cast<char>(byte);
    const std::string text = base64_encode(bytes);
    EXPECT_EQ(text, reference_encode(bytes));
    EXPECT_EQ(base64_decode(text), bytes);
    EXPECT_EQ(base64_decode(with_line_breaks(text, 76)), bytes);
}

TEST(Base64, RandomRoundTrips)
{
    // The fixed seed repeats the same bytes on each run with the same library.
    std::mt19937 random(20261226);
    std::uniform_int_distribution<int> byte(0, 255);
    for (std::size_t size = 0; size <= 300; ++size) {
        std::string bytes;
        for (std::size_t i = 0; i < size; ++i)
            bytes += static_cast<char>(byte(random));
        const std::string text = base64_encode(bytes);
        ASSERT_EQ(text, reference_encode(bytes)) << size;
        ASSERT_EQ(base64_decode(text), bytes) << size;
        // The distance runs from 1 to 77, so breaks also fall inside groups of four.
        ASSERT_EQ(base64_decode(with_line_breaks(text, 1 + size % 77)), bytes) << size;
    }
}

} // namespace
