#pragma once

#include "kelmora_base/foundation/area.h"
#include "kelmora_base/foundation/shape_t.h"

namespace kelmora {

// A node shape: an outline within a bounding rectangle. The platform layer supplies the inside
// test of the outline (contains), besides drawing and copying.
//
// The frame needs finite coordinates and sizes of 0 or more: the constructor and set_frame throw
// std::runtime_error naming any other value and leave the shape unchanged. An empty frame is hit
// by nothing.
class rect_shape : public virtual shape_t {
public:
    explicit rect_shape(const area& frame);
    rect_shape(const rect_shape& other);
    ~rect_shape() override;

    area frame() const override;
    virtual void set_frame(const area& frame);
    // Whether the point lies inside the node's outline.
    virtual bool contains(const point2& p) const = 0;
    void add_offset(const delta2& offset) override;
    bool is_hit_by_point(const point2& p) const override;
    // 0 on or inside the frame, else the distance to the frame rectangle (whatever the outline).
    double distance_from_point(const point2& p) const override;
    // `to` and the prototype must be node shapes; the frame moves towards to's by t.
    shape_t* make_transition_shape(const shape_t& to, const shape_t* prototype, double t) override;
    // The frame slides from a copy centred on p to its own as t runs from 0 to 1.
    shape_t* make_entering_shape(const point2& p, const shape_t* prototype, double t) override;
    // The frame slides from its own to a copy centred on p.
    shape_t* make_exiting_shape(const point2& p, const shape_t* prototype, double t) override;

private:
    area frame_;
};

} // namespace kelmora
