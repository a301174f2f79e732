#pragma once

#include "kelmora_base/foundation/rect_shape.h"

namespace kelmora {

// The ellipse inscribed in the frame.
class oval_shape : public rect_shape {
public:
    explicit oval_shape(const area& frame);
    oval_shape(const oval_shape& other);
    ~oval_shape() override;
};

} // namespace kelmora
