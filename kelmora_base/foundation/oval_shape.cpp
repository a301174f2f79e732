/*
 * Passes construction on to rect_shape; copying also initialises the virtual base shape_t
 * directly.
 */
#include "kelmora_base/foundation/oval_shape.h"

namespace kelmora {

oval_shape::oval_shape(const area& frame) : rect_shape(frame)
{
}

oval_shape::oval_shape(const oval_shape& other) : shape_t(other), rect_shape(other)
{
}

oval_shape::~oval_shape() = default;

} // namespace kelmora
