/*
 * Checks decode_png_file from two sides: images with known samples must come back as 8-bit rows,
 * bottom row first, and files that are not PNG, cut short, damaged, oversized or given an invalid
 * header must throw an exact message. The fixtures compute the expected pixels alongside the file,
 * so the decoder is not compared with its own output. The refusal tests write bytes into a folder
 * taken in SetUp and compare the text from message_of, which has to contain the path.
 */
#include "kelmora_base/devices/gl/png_decoder.h"
#include "kelmora_base/devices/iodesc.h"
#include "tests/kelmora_base/devices/gl/PngFixtures.h"

#include <zlib.h>

#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>

namespace kelmora::gl {
namespace {

using testing::png_case;

// Side limit passed to the decoder in these tests; the oversize test goes one above it, to 16385.
constexpr std::uint32_t max_side = 16384;

// Turns a refusal into its text. The fallback string matches no expected message, so a file that
// decodes by mistake fails the comparison; an exception of another type passes through and fails
// the test.
std::string message_of(const std::string& path)
{
    try {
        decode_png_file(path, max_side);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(nothing thrown)";
}

class PngDecoderCase : public ::testing::TestWithParam<png_case> {};

TEST_P(PngDecoderCase, DecodesToEightBitRowsBottomUp)
{
    const png_case c = GetParam();
    const auto expected = testing::make_png_case(c);
    const std::string path = testing::fixture_folder() + "/image.png";
    testing::write_png(path, expected.fixture);
    const decoded_png image = decode_png_file(path, max_side);
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.height, c.height);
    EXPECT_EQ(image.components, c.components);
    EXPECT_EQ(image.format, c.format);
    EXPECT_EQ(image.pixels, expected.pixels);
}

// The case name becomes the test's suffix, so each new case needs a unique name of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Files, PngDecoderCase, ::testing::ValuesIn(testing::all_png_cases()),
                         [](const auto& info) { return info.param.name; });

TEST(PngDecoder, ATwoRowImageStoresItsTopRowSecond)
{
    testing::png_fixture f;
    f.width = 1;
    f.height = 2;
    // Rows are given top row first. Each is 3 bytes long, so the six expected bytes also show that
    // rows are not padded to a multiple of four.
    f.rows = {{10, 20, 30}, {40, 50, 60}};
    const std::string path = testing::fixture_folder() + "/tall.png";
    testing::write_png(path, f);
    EXPECT_EQ(decode_png_file(path, max_side).pixels, (std::vector<std::uint8_t>{40, 50, 60, 10, 20, 30}));
}

class PngRefusal : public ::testing::Test {
protected:
    void SetUp() override { folder = testing::fixture_folder(); }
    std::string file(const std::string& name, const std::vector<std::uint8_t>& bytes)
    {
        const std::string path = folder + "/" + name;
        testing::write_bytes(path, bytes);
        return path;
    }
    std::vector<std::uint8_t> small_png()
    {
        // An 8-bit RGB image, 4 wide and 3 high, keeps the file short enough to test every prefix
        // of it.
        const auto expected = testing::make_png_case({"Small", 2, 8, 4, 3, false, false, 3, GL_RGB});
        const std::string path = folder + "/small.png";
        testing::write_png(path, expected.fixture);
        return testing::read_bytes(path);
    }
    std::string folder;
};

TEST_F(PngRefusal, FilesWithoutTheSignatureAreNotPng)
{
    // The inputs are an empty file, one shorter than the 8-byte signature and one long enough but
    // with other leading bytes.
    for (const auto& bytes : {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{'h', 'e', 'l', 'l', 'o'},
                              std::vector<std::uint8_t>{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0}}) {
        const std::string path = file("not.png", bytes);
        EXPECT_EQ(message_of(path), "File \"" + path + "\" is not PNG format.");
    }
}

TEST_F(PngRefusal, EveryPrefixOfAFileIsRefused)
{
    const auto bytes = small_png();
    // The whole file has to decode first, or the refusals below would prove nothing about cutting
    // it.
    ASSERT_NO_THROW(decode_png_file(file("whole.png", bytes), max_side));
    // The longest prefix lacks just one byte, so even a file cut inside its last chunk has to be
    // refused.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        const std::string path = file("prefix.png", std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + n));
        // The PNG signature is 8 bytes: with n = 7 it is incomplete, with n = 8 it matches and the
        // failure comes later.
        const std::string expected = n < 8 ? "is not PNG format." : "cannot be read.";
        EXPECT_EQ(message_of(path), "File \"" + path + "\" " + expected) << n << " bytes";
    }
}

TEST_F(PngRefusal, DamagedImageDataIsRefused)
{
    const auto bytes = small_png();
    const auto idat = std::search(bytes.begin(), bytes.end(), std::begin("IDAT"), std::end("IDAT") - 1);
    ASSERT_NE(idat, bytes.end());
    const std::size_t type = std::size_t(idat - bytes.begin());
    // A chunk stores its data length big-endian in the four bytes before its type: 0, 0, 1, 44
    // would mean 300.
    const std::size_t length = std::size_t(bytes[type - 4]) << 24 | std::size_t(bytes[type - 3]) << 16
        | std::size_t(bytes[type - 2]) << 8 | bytes[type - 1];
    // A flipped byte fails the CRC; with the CRC made to match, it fails inflation or the filters.
    for (const std::size_t offset : {std::size_t(2), length / 2, length - 1}) {
        auto damaged = bytes;
        // The data start four bytes after the type, so offset 2 hits the first byte after the
        // two-byte zlib header.
        damaged[type + 4 + offset] ^= 0xFF;
        const std::string crc_path = file("crc.png", damaged);
        EXPECT_EQ(message_of(crc_path), "File \"" + crc_path + "\" cannot be read.") << offset;
        // The CRC covers the type and the data but not the length field, hence length + 4 bytes
        // starting at the type.
        const auto crc = std::uint32_t(crc32(0, damaged.data() + type, unsigned(length + 4)));
        for (int i = 0; i < 4; ++i) {
            // The CRC follows the data, high byte first: i = 0 shifts by 24, i = 3 by 0.
            damaged[type + 4 + length + i] = std::uint8_t(crc >> (24 - 8 * i));
        }
        const std::string data_path = file("data.png", damaged);
        try {
            decode_png_file(data_path, max_side);
            // A byte of the last bytes may change pixels only: that is not detectable.
            EXPECT_EQ(offset, length - 1) << "a damaged stream was read";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "File \"" + data_path + "\" cannot be read.");
        }
    }
}

TEST_F(PngRefusal, OversizedImagesAreRefusedBeforeAllocating)
{
    // One size exceeds the limit on both sides, the others by one on a single side. At 8-bit RGBA
    // the first would need 40,000,000,000 bytes of pixels.
    for (const auto& [width, height] :
         {std::pair<std::uint32_t, std::uint32_t>{100000, 100000}, {max_side + 1, 1}, {1, max_side + 1}}) {
        const std::string path = file("huge.png", testing::png_header_only(width, height, 8, 6));
        EXPECT_EQ(message_of(path), "File \"" + path + "\" cannot be read.") << width << "x" << height;
    }
}

TEST_F(PngRefusal, InvalidHeadersAreRefused)
{
    // Colour types 1, 5 and 7 do not exist in PNG, grey has no 3-bit depth, and palette indices
    // stop at 8 bits.
    for (const auto& [depth, type] : {std::pair{8, 1}, {8, 5}, {8, 7}, {3, 0}, {16, 3}}) {
        const std::string path = file("bad.png", testing::png_header_only(4, 4, depth, type));
        EXPECT_EQ(message_of(path), "File \"" + path + "\" cannot be read.") << depth << " bits, type " << type;
    }
}

TEST_F(PngRefusal, MissingFilesGiveTheOpenError)
{
    // A file that cannot be opened is told apart by the exception type, not by the decoder's
    // message.
    EXPECT_THROW(decode_png_file(folder + "/missing.png", max_side), iodesc_t::open_exception);
}

} // namespace
} // namespace kelmora::gl
