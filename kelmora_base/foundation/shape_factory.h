#pragma once

#include "kelmora_base/foundation/area.h"
#include "kelmora_base/foundation/line2.h"

namespace kelmora {

class rect_shape;
class round_rect_shape;
class oval_shape;
class line_shape;
class poly_line_shape;
class bezier_line_shape;

// Makes shapes of a platform's concrete classes. Every shape returned is new, on the heap, and
// belongs to the caller, who deletes it through its model-class or shape_t pointer. A connector
// points at its end shapes but does not own them. Bad geometry throws std::runtime_error from the
// model classes' constructors, whatever the factory.
class shape_factory {
public:
    virtual ~shape_factory() = default;

    virtual rect_shape* new_rect_shape(const area& frame) const = 0;
    virtual round_rect_shape* new_round_rect_shape(const area& frame, double radius) const = 0;
    virtual oval_shape* new_oval_shape(const area& frame) const = 0;
    virtual line_shape* new_line_shape(const line2& line) const = 0;
    // An empty poly-line.
    virtual poly_line_shape* new_poly_line_shape() const = 0;
    // A Bézier line without curves.
    virtual bezier_line_shape* new_bezier_line_shape() const = 0;
};

} // namespace kelmora
