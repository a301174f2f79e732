#pragma once

#include "kelmora_base/foundation/line2.h"
#include "kelmora_base/foundation/shape_t.h"

namespace kelmora {

class rect_shape;

// A straight connector between two optional end shapes, clipped where it leaves them.
//
// The connector points at its end shapes but does not own them; they must outlive their use
// here. A copy keeps the line and the arrow but not the end-shape pointers. Points need finite
// coordinates: the constructor, set_line and add_offset throw std::runtime_error naming any other
// value and leave the shape unchanged.
class line_shape : public virtual shape_t {
public:
    // A point within this distance of a connector hits it.
    static const double kLineHitDistance;

    explicit line_shape(const line2& line);
    line_shape(const line_shape& other);
    ~line_shape() override;

    // The box spanned by the unclipped line.
    area frame() const override;
    virtual void set_line(const line2& line);
    void add_offset(const delta2& offset) override;
    virtual void set_arrow(bool arrow);
    virtual void set_end_shape_1(const rect_shape* s);
    virtual void set_end_shape_2(const rect_shape* s);
    // Within kLineHitDistance of the unclipped line.
    bool is_hit_by_point(const point2& p) const override;
    // The distance to the unclipped line.
    double distance_from_point(const point2& p) const override;
    // `to` and the prototype must be line shapes.
    shape_t* make_transition_shape(const shape_t& to, const shape_t* prototype, double t) override;
    shape_t* make_entering_shape(const point2& p, const shape_t* prototype, double t) override;
    shape_t* make_exiting_shape(const point2& p, const shape_t* prototype, double t) override;

    // Where a segment running from outside the node to inside it crosses the outline, within
    // 0.25: a bisection down to a bracket of at most 0.5. Other segments give one of their points.
    static point2 intersection(const line2& l, const rect_shape& s);
    // The line clipped at its optional end shapes: the start where it leaves s1, then the end
    // where it enters s2.
    static line2 ends(const line2& l, const rect_shape* s1, const rect_shape* s2);
    // The line as drawn, clipped at this connector's end shapes.
    line2 ends() const;

    const line2& line() const { return line_; }
    const rect_shape* end_shape_1() const { return end_shape_1_; }
    const rect_shape* end_shape_2() const { return end_shape_2_; }
    bool arrow() const { return arrow_; }

private:
    line2 line_;
    const rect_shape* end_shape_1_ = nullptr;
    const rect_shape* end_shape_2_ = nullptr;
    bool arrow_ = false;
};

} // namespace kelmora
