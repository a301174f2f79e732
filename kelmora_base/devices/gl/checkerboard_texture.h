#pragma once

#include <GL/gl.h>

namespace kelmora::gl {

// A new mipmapped RGB texture of black and white cells (black where the cell column plus row is
// even), row 0 first; with mark_corners the corner cells are red (first row, first column),
// green (first row, last column), blue (last row, first column) and yellow. Pixels beyond the
// last whole cell continue the pattern. The binding of GL_TEXTURE_2D is kept. Throws
// std::runtime_error for a cell size of 0 or a size beyond the largest texture.
GLuint make_checkerboard_texture(unsigned width, unsigned height, unsigned cell_width, unsigned cell_height,
                                 bool mark_corners);

} // namespace kelmora::gl
