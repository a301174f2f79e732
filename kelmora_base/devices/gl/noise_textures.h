#pragma once

#include <GL/gl.h>

namespace kelmora::gl {

// The lookup textures of texture-based simplex noise, each made on its first call and shared
// afterwards (never deleted; the first call must not race another). The bindings of their
// targets are kept.
//
// 256 x 256 RGBA: texel (i, j) holds 64 * g + 64 of a 3D gradient g in red, green and blue and
// the permutation value perm[(j + perm[i]) mod 256] in alpha; linear filtering.
GLuint get_perm_texture();
// 256 x 256 RGBA: 64 * g + 64 of the 4D gradient of the same permutation value; nearest filtering.
GLuint get_grad_texture();
// 64-texel 1D RGBA: the 4D simplex traversal table scaled by 64; nearest filtering.
GLuint get_simplex_texture();

} // namespace kelmora::gl
