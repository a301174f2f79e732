#pragma once

#include "kelmora_base/foundation/area.h"
#include "kelmora_base/foundation/point3.h"
#include "kelmora_base/foundation/volume.h"

namespace kelmora::gl {

// A GL_POLYGON in the plane z = centre.z facing +z, its first corner at the start angle (radians).
// No corners when sides is 0 or less.
void draw_regular_polygon(const point3& centre, double radius, int sides, double start_angle);
// One GL_QUADS primitive of the box's faces (front, back, right, left, top, bottom), each corner
// with texture coordinates (0,0), (0,1), (1,1), (1,0); the top face only when with_top is true.
void draw_box(const volume& v, bool with_top);
// All six faces, textured from a cube cross laid out on a 4 x 4 grid of quarter cells in one of
// six orientations; another orientation throws std::runtime_error before anything is drawn.
void draw_box_cross_texture(const volume& v, int orientation);
// One GL_QUADS quad at depth z whose texture coordinates equal its positions, as rectangle
// textures address texels.
void draw_quad_xy(const area& a, double z);

} // namespace kelmora::gl
