#pragma once

#include <GL/gl.h>
#include <string>

namespace kelmora::gl {

// A new mipmapped 2D texture of a PNG file (see decode_png_file), bottom row first, with as many
// components as the file decodes to; trilinear minifying, linear magnifying, edges clamped. The
// binding of GL_TEXTURE_2D is kept. A side beyond GL_MAX_TEXTURE_SIZE is refused before
// anything is allocated.
GLuint make_png_texture(const std::string& path);

} // namespace kelmora::gl
