/*
 * Builds PNG test data in two ways. make_png_case computes samples by formula, packs them into
 * rows as PNG stores them and, in the same loop, fills in the 8-bit pixels a reader must return.
 * png_chunk and png_header_only put a file together byte by byte, so a header can claim a size or
 * type that no real image data back up. all_png_cases lists the parameters that make_png_case
 * turns into images.
 */
#include "tests/kelmora_base/devices/gl/PngFixtures.h"

#include <png.h>
#include <zlib.h>

#include <fstream>
#include <iterator>

namespace kelmora::gl::testing {

namespace {

// Counts the samples stored per pixel in the file, not the decoded components: a palette image
// stores one index but decodes to three.
int channels_of(int color_type)
{
    switch (color_type) {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_PALETTE:
        return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    case PNG_COLOR_TYPE_RGB:
        return 3;
    default:
        return 4;
    }
}

// A sample of each pixel and channel that differs between neighbours.
unsigned raw_sample(std::uint32_t x, std::uint32_t y, int c, int bit_depth)
{
    // All three steps are odd, so even at 1 bit the sample flips between neighbouring columns,
    // rows and channels. At x = 1, y = 0, c = 0, v is 10: 2 bits give 10 % 4 = 2, 16 bits give 10
    // * 4099 + 77 = 41067.
    const unsigned v = x * 7 + y * 13 + unsigned(c) * 5 + 3;
    return bit_depth == 16 ? (v * 4099u + 77u) % 65536u : v % (1u << bit_depth);
}

// Low depths are scaled so that their largest sample becomes 255: 1 * 255, 3 * 85, 15 * 17. A
// 16-bit sample keeps its high byte without rounding, so 41067 becomes 160.
std::uint8_t to_eight_bits(unsigned v, int bit_depth)
{
    switch (bit_depth) {
    case 1:
        return std::uint8_t(v * 255);
    case 2:
        return std::uint8_t(v * 85);
    case 4:
        return std::uint8_t(v * 17);
    case 16:
        return std::uint8_t(v >> 8);
    default:
        return std::uint8_t(v);
    }
}

// Red and blue wrap at 256: index 100 gives 45, 155, 188. Green differs for each index up to 255,
// so a wrong index shows in the colour.
std::array<std::uint8_t, 3> palette_entry(unsigned i)
{
    return {std::uint8_t(i * 3 + 1), std::uint8_t(255 - i), std::uint8_t(i * 7)};
}

} // namespace

// The case must be consistent: components has to be 3 for a palette and equal to channels_of
// otherwise, because the output row length uses the one and the position within the row uses the
// other.
png_expectation make_png_case(const png_case& c)
{
    png_expectation e;
    png_fixture& f = e.fixture;
    f.width = c.width;
    f.height = c.height;
    f.color_type = c.color_type;
    f.bit_depth = c.bit_depth;
    f.interlaced = c.interlaced;
    const int channels = channels_of(c.color_type);
    if (c.color_type == PNG_COLOR_TYPE_PALETTE) {
        // The palette is filled to 2 to the power of the depth, so whatever raw_sample returns is
        // a valid index.
        for (unsigned i = 0; i < (1u << c.bit_depth); ++i) {
            f.palette.push_back(palette_entry(i));
        }
        if (c.transparency) {
            // Gives alpha to the first three entries; PNG treats the rest as opaque. A 1-bit
            // palette has just two entries, so such a case needs a depth of 2 or more.
            f.trans_alpha = {0, 128, 255};
        }
    } else if (c.transparency) {
        f.has_trans_colour = true;
        // The transparent colour is that of the top left pixel, so at least one pixel matches it.
        // The expected pixels still get no alpha component.
        f.trans_colour = {std::uint16_t(raw_sample(0, 0, 0, c.bit_depth)),
                          std::uint16_t(raw_sample(0, 0, 1, c.bit_depth)),
                          std::uint16_t(raw_sample(0, 0, 2, c.bit_depth))};
    }
    const std::size_t out_row = std::size_t(c.width) * c.components;
    e.pixels.resize(out_row * c.height);
    for (std::uint32_t y = 0; y < c.height; ++y) {
        // Rounds the bits up to whole bytes: 13 samples of 1 bit take (13 + 7) / 8 = 2. The bytes
        // start at zero, which the OR below depends on.
        std::vector<std::uint8_t> row((std::size_t(c.width) * channels * c.bit_depth + 7) / 8);
        // File rows run from the top, expected rows from the bottom: of 11 rows, y = 0 is written
        // to output row 10.
        std::uint8_t* out = e.pixels.data() + (c.height - 1 - y) * out_row;
        for (std::uint32_t x = 0; x < c.width; ++x) {
            for (int ch = 0; ch < channels; ++ch) {
                const unsigned v = raw_sample(x, y, ch, c.bit_depth);
                const std::size_t bit = (std::size_t(x) * channels + ch) * c.bit_depth;
                if (c.bit_depth == 16) {
                    // PNG stores 16-bit samples high byte first.
                    row[bit / 8] = std::uint8_t(v >> 8);
                    row[bit / 8 + 1] = std::uint8_t(v);
                } else {
                    // PNG puts the leftmost sample in the high bits. With 2 bits and one channel,
                    // x = 5 has bit = 10, so it goes into byte 1 shifted by 8 - 2 - 2 = 4. At 8
                    // bits the shift is 0.
                    row[bit / 8] |= std::uint8_t(v << (8 - c.bit_depth - bit % 8));
                }
                if (c.color_type == PNG_COLOR_TYPE_PALETTE) {
                    const auto rgb = palette_entry(v);
                    // One index expands to three bytes, so the output position steps by 3 although
                    // the file has one channel.
                    std::copy(rgb.begin(), rgb.end(), out + std::size_t(x) * 3);
                } else {
                    out[std::size_t(x) * channels + ch] = to_eight_bits(v, c.bit_depth);
                }
            }
        }
        f.rows.push_back(row);
    }
    return e;
}

std::vector<png_case> all_png_cases()
{
    const int gray = PNG_COLOR_TYPE_GRAY, rgb = PNG_COLOR_TYPE_RGB, palette = PNG_COLOR_TYPE_PALETTE,
              gray_alpha = PNG_COLOR_TYPE_GRAY_ALPHA, rgba = PNG_COLOR_TYPE_RGB_ALPHA;
    const GLenum L = GL_LUMINANCE, LA = GL_LUMINANCE_ALPHA, RGB = GL_RGB, RGBA = GL_RGBA;
    // Values follow the field order: name, colour type, depth, width, height, interlaced,
    // transparency, components, format. A width of 13 makes rows of 1, 2 and 4 bits end inside a
    // byte, and makes an RGB row 39 bytes, not a multiple of four.
    return {
        {"Gray1", gray, 1, 13, 11, false, false, 1, L},
        {"Gray2", gray, 2, 13, 11, false, false, 1, L},
        {"Gray4", gray, 4, 13, 11, false, false, 1, L},
        {"Gray8", gray, 8, 13, 11, false, false, 1, L},
        {"Gray16", gray, 16, 13, 11, false, false, 1, L},
        {"Gray8Transparency", gray, 8, 13, 11, false, true, 1, L},
        {"Gray2Transparency", gray, 2, 13, 11, false, true, 1, L},
        {"Gray16Transparency", gray, 16, 13, 11, false, true, 1, L},
        {"GrayAlpha8", gray_alpha, 8, 13, 11, false, false, 2, LA},
        {"GrayAlpha16", gray_alpha, 16, 13, 11, false, false, 2, LA},
        {"Rgb8", rgb, 8, 13, 11, false, false, 3, RGB},
        {"Rgb16", rgb, 16, 13, 11, false, false, 3, RGB},
        {"Rgb8Transparency", rgb, 8, 13, 11, false, true, 3, RGB},
        {"Rgb16Transparency", rgb, 16, 13, 11, false, true, 3, RGB},
        {"Palette1", palette, 1, 13, 11, false, false, 3, RGB},
        {"Palette2", palette, 2, 13, 11, false, false, 3, RGB},
        {"Palette4", palette, 4, 13, 11, false, false, 3, RGB},
        {"Palette8", palette, 8, 13, 11, false, false, 3, RGB},
        {"Palette8Transparency", palette, 8, 13, 11, false, true, 3, RGB},
        {"Palette2Transparency", palette, 2, 13, 11, false, true, 3, RGB},
        {"Rgba8", rgba, 8, 13, 11, false, false, 4, RGBA},
        {"Rgba16", rgba, 16, 13, 11, false, false, 4, RGBA},
        {"Adam7Rgb8", rgb, 8, 13, 11, true, false, 3, RGB},
        {"Adam7Gray1", gray, 1, 13, 11, true, false, 1, L},
        {"Adam7Rgba16", rgba, 16, 9, 17, true, false, 4, RGBA},
        {"OneByTwo", rgb, 8, 1, 2, false, false, 3, RGB},
    };
}

// A file that cannot be opened yields an empty vector and no exception.
std::vector<std::uint8_t> read_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    // Opening truncates, so a shorter file keeps no tail of a longer one. The temporary stream
    // closes at the end of the statement, so the bytes are written out before the caller reads the
    // file.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::vector<std::uint8_t> png_chunk(const char* type, const std::vector<std::uint8_t>& data)
{
    std::vector<std::uint8_t> chunk;
    const auto put32 = [&](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            chunk.push_back(std::uint8_t(v >> shift));
        }
    };
    // The length counts the data alone: empty data give a length of 0 and a chunk of 12 bytes.
    put32(std::uint32_t(data.size()));
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    // Skips the four length bytes, since the CRC is taken over type and data.
    put32(std::uint32_t(crc32(0, chunk.data() + 4, unsigned(data.size() + 4))));
    return chunk;
}

std::vector<std::uint8_t> png_header_only(std::uint32_t width, std::uint32_t height, int bit_depth, int color_type)
{
    std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> ihdr;
    for (const std::uint32_t v : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            // Big-endian, as PNG requires: 100000 becomes 0, 1, 134, 160.
            ihdr.push_back(std::uint8_t(v >> shift));
        }
    }
    // Depth and colour type go in unchecked, so that invalid pairs can be written. The zeros are
    // the compression, filter and interlace methods, which complete the 13 bytes.
    ihdr.insert(ihdr.end(), {std::uint8_t(bit_depth), std::uint8_t(color_type), 0, 0, 0});
    // Each chunk has a correct CRC, so a refusal cannot come from a checksum.
    for (const auto& chunk : {png_chunk("IHDR", ihdr), png_chunk("IDAT", {}), png_chunk("IEND", {})}) {
        bytes.insert(bytes.end(), chunk.begin(), chunk.end());
    }
    return bytes;
}

} // namespace kelmora::gl::testing
