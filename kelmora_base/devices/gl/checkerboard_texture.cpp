/*
 * Paints a checkerboard into a memory buffer pixel by pixel and hands it to
 * detail::make_mipmapped_texture for upload. The arguments are checked first, so a zero cell size
 * or an oversized image throws before the buffer is allocated. A pixel's colour depends only on
 * its cell, found by dividing its position by the cell size. The size limit is asked of OpenGL, so
 * a context must be current.
 */
#include "kelmora_base/devices/gl/checkerboard_texture.h"

#include "kelmora_base/devices/gl/detail/new_texture.h"
#include "kelmora_base/foundation/outputstringstream.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace kelmora::gl {

namespace {

struct rgb {
    std::uint8_t r, g, b;
};

constexpr rgb black{0, 0, 0};
constexpr rgb white{255, 255, 255};
constexpr rgb red{255, 0, 0};
constexpr rgb green{0, 255, 0};
constexpr rgb blue{0, 0, 255};
constexpr rgb yellow{255, 255, 0};

rgb cell_colour(unsigned cx, unsigned cy, unsigned columns, unsigned rows, bool mark_corners)
{
    if (mark_corners) {
        // The first row and column win, so a single row or column takes the first colour.
        if (cy == 0 && cx == 0) {
            return red;
        }
        // With no whole column, columns - 1 wraps to the largest unsigned value, which cx, then 0
        // throughout, cannot equal.
        if (cy == 0 && cx == columns - 1) {
            return green;
        }
        if (cy == rows - 1 && cx == 0) {
            return blue;
        }
        if (cy == rows - 1 && cx == columns - 1) {
            return yellow;
        }
    }
    return (cx + cy) % 2 != 0 ? white : black;
}

} // namespace

GLuint make_checkerboard_texture(unsigned width, unsigned height, unsigned cell_width, unsigned cell_height,
                                 bool mark_corners)
{
    if (cell_width == 0 || cell_height == 0) {
        throw std::runtime_error("Cell size of checkerboard texture must not be 0.");
    }
    const auto limit = static_cast<unsigned>(detail::max_texture_size());
    if (width > limit || height > limit) {
        outputstringstream out;
        out << "Checkerboard texture of " << width << " x " << height << " exceeds the largest texture size " << limit
            << ".";
        throw std::runtime_error(out.str());
    }
    // Only whole cells count: a width of 10 with cells of 4 gives 2 columns, so the last-column
    // mark falls on pixels 4 to 7, and pixels 8 and 9 lie in column 2, which gets no mark.
    const unsigned columns = width / cell_width;
    const unsigned rows = height / cell_height;
    // The cast comes first so that the product is formed in std::size_t and not in unsigned.
    std::vector<std::uint8_t> pixels(std::size_t(width) * height * 3);
    std::uint8_t* p = pixels.data();
    for (unsigned y = 0; y < height; ++y) {
        for (unsigned x = 0; x < width; ++x) {
            const rgb c = cell_colour(x / cell_width, y / cell_height, columns, rows, mark_corners);
            *p++ = c.r;
            *p++ = c.g;
            *p++ = c.b;
        }
    }
    return detail::make_mipmapped_texture(GL_RGB, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_RGB,
                                          pixels.data());
}

} // namespace kelmora::gl
