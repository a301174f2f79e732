#pragma once

#include "kelmora_base/foundation/rect_shape.h"

namespace kelmora {

// A rectangle with rounded corners. The radius needs to be 0 or more: the constructor and
// set_radius throw std::runtime_error naming any other value and leave the shape unchanged. A
// radius above half the shorter side is kept as given; the outline uses that half.
class round_rect_shape : public rect_shape {
public:
    round_rect_shape(const area& frame, double radius);
    round_rect_shape(const round_rect_shape& other);
    ~round_rect_shape() override;

    virtual void set_radius(double radius);

    double radius() const { return radius_; }
    // The radius of the outline's corners: radius() limited to half the shorter side.
    double corner_radius() const;

private:
    double radius_;
};

} // namespace kelmora
