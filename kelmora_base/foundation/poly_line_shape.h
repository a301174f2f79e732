#pragma once

#include "kelmora_base/foundation/line2.h"
#include "kelmora_base/foundation/point2_list.h"
#include "kelmora_base/foundation/shape_t.h"

#include <cstdint>

namespace kelmora {

class rect_shape;

// A connector of straight segments through a list of points, its first segment clipped where it
// leaves end shape 1 and its last where it enters end shape 2.
//
// The connector points at its end shapes but does not own them; they must outlive their use
// here. The uids of the end shapes are kept so that a copy, which has no end-shape pointers, can
// find its nodes again. Points need finite coordinates: add_point, set_points and add_offset
// throw std::runtime_error naming any other value and leave the shape unchanged.
class poly_line_shape : public virtual shape_t {
public:
    poly_line_shape();
    poly_line_shape(const poly_line_shape& other);
    ~poly_line_shape() override;

    // The box of the clipped segments; all zero without a segment.
    area frame() const override;
    virtual void add_point(const point2& p);
    void add_offset(const delta2& offset) override;
    virtual void set_arrow(bool arrow);
    virtual void set_points(const point2_list& points);
    // These also set the matching uid to the shape's, or to 0 for null.
    virtual void set_end_shape_1(const rect_shape* s);
    virtual void set_end_shape_2(const rect_shape* s);
    virtual void set_end_shape_uid_1(std::uint32_t uid);
    virtual void set_end_shape_uid_2(std::uint32_t uid);
    // Within kLineHitDistance of a clipped segment.
    bool is_hit_by_point(const point2& p) const override;
    // The distance to the nearest clipped segment; infinity without a segment.
    double distance_from_point(const point2& p) const override;
    // `to` and the prototype must be poly-lines. The shorter list grows out of its start point.
    shape_t* make_transition_shape(const shape_t& to, const shape_t* prototype, double t) override;
    shape_t* make_entering_shape(const point2& p, const shape_t* prototype, double t) override;
    shape_t* make_exiting_shape(const point2& p, const shape_t* prototype, double t) override;

    // The number of points minus 1, at least 0.
    int segment_count() const;
    // Segment i, from point i to point i + 1, clipped at the end shapes where it is the first
    // or the last; std::out_of_range for an index of no segment.
    line2 segment_at_index(unsigned int i) const;

    const point2_list& points() const { return points_; }
    const rect_shape* end_shape_1() const { return end_shape_1_; }
    const rect_shape* end_shape_2() const { return end_shape_2_; }
    std::uint32_t end_shape_uid_1() const { return end_shape_uid_1_; }
    std::uint32_t end_shape_uid_2() const { return end_shape_uid_2_; }
    bool arrow() const { return arrow_; }

private:
    point2_list points_;
    const rect_shape* end_shape_1_ = nullptr;
    const rect_shape* end_shape_2_ = nullptr;
    std::uint32_t end_shape_uid_1_ = 0;
    std::uint32_t end_shape_uid_2_ = 0;
    bool arrow_ = false;
};

} // namespace kelmora
