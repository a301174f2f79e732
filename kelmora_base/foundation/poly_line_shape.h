#pragma once

#include "kelmora_base/foundation/connector_ends.h"
#include "kelmora_base/foundation/line2.h"
#include "kelmora_base/foundation/point2_list.h"
#include "kelmora_base/foundation/shape_t.h"

namespace kelmora {

// A connector of straight segments through a list of points, its first segment clipped where it
// leaves end shape 1 and its last where it enters end shape 2.
//
// Its end shapes, their uids and the arrow come from connector_ends. Points need finite coordinates:
// add_point, set_points and add_offset throw std::runtime_error naming any other value and leave
// the shape unchanged.
class poly_line_shape : public virtual shape_t, public connector_ends {
public:
    poly_line_shape();
    poly_line_shape(const poly_line_shape& other);
    ~poly_line_shape() override;

    // The box of the clipped segments; all zero without a segment.
    area frame() const override;
    virtual void add_point(const point2& p);
    void add_offset(const delta2& offset) override;
    virtual void set_points(const point2_list& points);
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

private:
    point2_list points_;
};

} // namespace kelmora
