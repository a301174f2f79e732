#pragma once

#include "kelmora_base/foundation/bezier2.h"
#include "kelmora_base/foundation/bezier2_list.h"
#include "kelmora_base/foundation/connector_ends.h"
#include "kelmora_base/foundation/shape_t.h"

namespace kelmora {

class rect_shape;

// A connector of cubic Bézier curves, end to end. The platform layer clips its end curves at the
// end shapes with intersection().
//
// Its end shapes, their uids and the arrow come from connector_ends. Control points need finite
// coordinates: add_bezier, set_beziers and add_offset throw std::runtime_error naming any other
// value and leave the shape unchanged.
class bezier_line_shape : public virtual shape_t, public connector_ends {
public:
    bezier_line_shape();
    bezier_line_shape(const bezier_line_shape& other);
    ~bezier_line_shape() override;

    // The box of every curve's control points; all zero without a curve.
    area frame() const override;
    virtual void add_bezier(const bezier2& c);
    void add_offset(const delta2& offset) override;
    virtual void set_beziers(const bezier2_list& beziers);
    // Runs the chain the other way: curves and their points in reverse order, end shapes and
    // their uids swapped. The arrow is kept.
    virtual void reverse();
    // Within kLineHitDistance of a curve, each measured as 30 straight segments.
    bool is_hit_by_point(const point2& p) const override;
    // The distance to the nearest curve, each measured as 30 straight segments; infinity without
    // a curve.
    double distance_from_point(const point2& p) const override;
    // `to` and the prototype must be Bézier lines. The shorter chain grows out of its start point.
    shape_t* make_transition_shape(const shape_t& to, const shape_t* prototype, double t) override;
    shape_t* make_entering_shape(const point2& p, const shape_t* prototype, double t) override;
    shape_t* make_exiting_shape(const point2& p, const shape_t* prototype, double t) override;

    // Where a curve running from outside the node to inside it enters it: seven bisection steps
    // on the curve parameter. t receives the midpoint of the last bracket, 1/256 from the
    // parameter of the point returned. Other curves give one of their points.
    static point2 intersection(const bezier2& c, const rect_shape& s, double& t);

    std::size_t bezier_count() const { return beziers_.size(); }
    // std::out_of_range for an index of no curve.
    const bezier2& bezier_at_index(unsigned int i) const;
    // The point at t of the whole chain, t from 0 to 1 spread evenly over the curves (clamped
    // to that range; NaN counts as 0); (0, 0) without a curve.
    point2 point(double t) const;
    // The point of the chain nearest the centre of its frame, by three rounds of sampling.
    point2 graphic_midpoint() const;

    const bezier2_list& beziers() const { return beziers_; }

private:
    bezier2_list beziers_;
};

} // namespace kelmora
