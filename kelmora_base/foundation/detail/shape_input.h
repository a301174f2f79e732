#pragma once

#include "kelmora_base/foundation/area.h"
#include "kelmora_base/foundation/point2.h"

namespace kelmora::detail {

// The checks on the geometry a shape is given; each throws std::runtime_error naming the value.
// A frame needs finite coordinates and sizes of 0 or more.
void check_shape_frame(const area& frame);
// A corner radius needs to be 0 or more (infinity included).
void check_corner_radius(double radius);
// A connector point needs finite coordinates.
void check_connector_point(const point2& p);

} // namespace kelmora::detail
