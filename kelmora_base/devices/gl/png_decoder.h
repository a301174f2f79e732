#pragma once

#include <GL/gl.h>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct png_struct_def;

namespace kelmora::gl {

// The 8-bit pixels of a PNG file, rows tightly packed and bottom-up (the file's top row last), as
// OpenGL reads them.
struct decoded_png {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // 1 gray, 2 gray and alpha, 3 RGB (also palette images), 4 RGBA.
    int components = 0;
    // GL_LUMINANCE, GL_LUMINANCE_ALPHA, GL_RGB or GL_RGBA by the components.
    GLenum format = 0;
    std::vector<std::uint8_t> pixels;
};

// Decodes a PNG file: gray below 8 bits is expanded, palettes become RGB, 16 bits are stripped
// to 8, interlaced images are assembled; gray, RGB and palette images have no alpha, whatever
// transparency they carry. A file is refused with std::runtime_error "File \"<path>\" is not PNG
// format." (a short or foreign signature), "... cannot be read." (damaged or truncated data, or a
// side beyond max_side) or "... has unknown color type <n>."; file errors pass through.
decoded_png decode_png_file(const std::string& path, std::uint32_t max_side);

// libpng's read callback: fills all length bytes from the file_t given as I/O pointer, or reports
// "Error reading PNG file." or "Unexpected end of PNG file." through png_error.
void _png_read_data_fn(png_struct_def* png, unsigned char* data, std::size_t length);

} // namespace kelmora::gl
