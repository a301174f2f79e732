#pragma once

#include "tests/kelmora_base/devices/gl/GlTestSupport.h"

#include <GL/gl.h>
#include <cstdint>
#include <string>
#include <vector>

namespace kelmora::gl::testing {

// A PNG written by the test together with the 8-bit pixels a reader must give for it, bottom
// row first.
struct png_case {
    const char* name;
    int color_type;
    int bit_depth;
    std::uint32_t width = 13;
    std::uint32_t height = 11;
    bool interlaced = false;
    bool transparency = false;
    int components = 0;
    GLenum format = 0;
};

struct png_expectation {
    png_fixture fixture;
    std::vector<std::uint8_t> pixels;
};

png_expectation make_png_case(const png_case& c);

// The PNG cases over every colour type and bit depth.
std::vector<png_case> all_png_cases();

std::vector<std::uint8_t> read_bytes(const std::string& path);
void write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
// A chunk with its length and CRC.
std::vector<std::uint8_t> png_chunk(const char* type, const std::vector<std::uint8_t>& data);
// The signature and an IHDR of the given size and type, then an empty IDAT and IEND.
std::vector<std::uint8_t> png_header_only(std::uint32_t width, std::uint32_t height, int bit_depth, int color_type);

} // namespace kelmora::gl::testing
