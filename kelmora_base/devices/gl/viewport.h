#pragma once

#include "kelmora_base/foundation/area.h"

namespace kelmora::gl {

// The current viewport: origin (x, y) and size (width, height).
area viewport();
// gluOrtho2D(0, width, 0, height) of the current viewport; its origin is not used.
void viewport_ortho_2d();
// glOrtho in which the shorter side of the viewport spans -size ... size and the longer one
// keeps the viewport's aspect.
void viewport_ortho(double size, double near, double far);
// The depth-buffer value (0 at near, 1 at far) of eye distance z under a perspective projection.
double window_z_from_eye_z(double z, double near, double far);

} // namespace kelmora::gl
