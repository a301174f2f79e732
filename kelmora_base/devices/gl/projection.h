#pragma once

#include "kelmora_base/foundation/point3.h"

namespace kelmora::gl {

// Object to window coordinates, and back, through the current modelview and projection matrices
// and viewport. Throw std::runtime_error when GLU cannot map the point.
point3 project(const point3& object_point);
point3 unproject(const point3& window_point);

} // namespace kelmora::gl
