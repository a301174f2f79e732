/*
 * A connector line kept as a chain of cubic curves. Each method that takes in or moves points
 * checks them before beziers_ changes. Hit tests and distances measure every curve as a polyline,
 * while point spreads t = 0..1 evenly over the curves by count, not by length. The transition
 * methods let shape_t make the new shape, then replace its curves with interpolated ones and hand
 * the raw pointer to the caller, who owns it.
 */
#include "kelmora_base/foundation/bezier_line_shape.h"

#include "kelmora_base/foundation/detail/connector_geometry.h"
#include "kelmora_base/foundation/detail/shape_input.h"
#include "kelmora_base/foundation/detail/shape_kind.h"
#include "kelmora_base/foundation/line_shape.h"
#include "kelmora_base/foundation/rect_shape.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace kelmora {

namespace {

// Curves are measured as this many straight segments.
constexpr unsigned int kDistanceSegments = 30;

// A curve shrunk to one point, used as the start or end of an interpolation.
bezier2 degenerate_at(const point2& p)
{
    return {p, p, p, p};
}

bool degenerate(const bezier2& c)
{
    return c.p1 == c.p2 && c.p1 == c.p3 && c.p1 == c.p4;
}

void check_curve(const bezier2& c)
{
    for (const point2& p : {c.p1, c.p2, c.p3, c.p4})
        detail::check_connector_point(p);
}

// The made shape, which must be a Bézier line (it is deleted on the throw when it is not), given
// the curves mapped by `map`.
template <typename Map> shape_t* with_each_curve(shape_t* made, const bezier2_list& curves, Map map)
{
    // Takes ownership first, so a throw while mapping or storing the curves does not leak the
    // shape.
    detail::shape_ptr result(made);
    bezier2_list mapped;
    for (const bezier2& c : curves)
        mapped.push_back(map(c));
    detail::shape_of_kind<bezier_line_shape>(*result).set_beziers(mapped);
    return result.release();
}

// Orders distances as the true distance does, without a square root.
double squared_distance(const point2& a, const point2& b)
{
    const delta2 d = a - b;
    return d.dx * d.dx + d.dy * d.dy;
}

} // namespace

bezier_line_shape::bezier_line_shape() = default;

bezier_line_shape::bezier_line_shape(const bezier_line_shape& other)
    : shape_t(other), connector_ends(other), beziers_(other.beziers_)
{
}

bezier_line_shape::~bezier_line_shape() = default;

area bezier_line_shape::frame() const
{
    if (beziers_.empty())
        return area();
    // Starts from a real curve, since joining with a default area would pull (0, 0) into the box.
    area result = beziers_.front().frame();
    for (const bezier2& c : beziers_)
        result = result.union_no_empty(c.frame());
    return result;
}

void bezier_line_shape::add_bezier(const bezier2& c)
{
    check_curve(c);
    beziers_.push_back(c);
}

void bezier_line_shape::add_offset(const delta2& offset)
{
    // Works on a copy, so if a check throws midway the shape keeps its old curves.
    bezier2_list moved = beziers_;
    for (bezier2& c : moved) {
        c += offset;
        check_curve(c);
    }
    beziers_ = std::move(moved);
}

void bezier_line_shape::set_beziers(const bezier2_list& beziers)
{
    // All curves are checked before the assignment, so a throw leaves the old list in place.
    for (const bezier2& c : beziers)
        check_curve(c);
    beziers_ = beziers;
}

// Both the order of the curves and the points inside each are reversed, so curves that met end to
// start still do. The connector ends are swapped to match the new direction.
void bezier_line_shape::reverse()
{
    std::reverse(beziers_.begin(), beziers_.end());
    for (bezier2& c : beziers_)
        c = bezier2(c.p4, c.p3, c.p2, c.p1);
    swap_ends();
}

bool bezier_line_shape::is_hit_by_point(const point2& p) const
{
    for (const bezier2& c : beziers_) {
        // The box test comes first to spare far points the costly sampling. A curve lies inside
        // the box of its four points, so growing that box by the hit distance loses no hit.
        if (detail::within_grown_box(c.frame(), line_shape::kLineHitDistance, p)
            && c.distance_to_point(p, kDistanceSegments) <= line_shape::kLineHitDistance)
            return true;
    }
    return false;
}

double bezier_line_shape::distance_from_point(const point2& p) const
{
    // Remains the result when there are no curves.
    double best = std::numeric_limits<double>::infinity();
    for (const bezier2& c : beziers_)
        best = std::min(best, c.distance_to_point(p, kDistanceSegments));
    return best;
}

shape_t* bezier_line_shape::make_transition_shape(const shape_t& to, const shape_t* prototype, double t)
{
    const bezier_line_shape& target = detail::shape_of_kind<bezier_line_shape>(to);
    detail::shape_ptr result(shape_t::make_transition_shape(to, prototype, t));
    bezier2_list from = beziers_;
    bezier2_list towards = target.beziers_;
    // The loop below pairs curves by index, so the shorter list gets collapsed curves at its
    // front, which then grow out of or shrink into a point.
    detail::pad_front_to_same_length(from, towards, [](const bezier2& start) { return degenerate_at(start.p1); });
    bezier2_list curves;
    for (std::size_t i = 0; i < from.size(); ++i) {
        const bezier2 c = from[i].interpolate(towards[i], t);
        // Curves still collapsed are dropped; at t = 0 this removes the padding added to the
        // shorter starting list.
        if (!degenerate(c))
            curves.push_back(c);
    }
    detail::shape_of_kind<bezier_line_shape>(*result).set_beziers(curves);
    return result.release();
}

// At t = 0 every curve lies at p, at t = 1 it has its full form. Unlike make_transition_shape,
// collapsed curves are kept.
shape_t* bezier_line_shape::make_entering_shape(const point2& p, const shape_t* prototype, double t)
{
    return with_each_curve(shape_t::make_entering_shape(p, prototype, t), beziers_,
                           [&](const bezier2& c) { return degenerate_at(p).interpolate(c, t); });
}

// The reverse of entering: the full curves at t = 0, all at p at t = 1.
shape_t* bezier_line_shape::make_exiting_shape(const point2& p, const shape_t* prototype, double t)
{
    return with_each_curve(shape_t::make_exiting_shape(p, prototype, t), beziers_,
                           [&](const bezier2& c) { return c.interpolate(degenerate_at(p), t); });
}

// Bisection for the place where the curve enters the shape. It expects the start outside and the
// end inside, since an inside sample moves the upper bound down and an outside one moves the lower
// bound up.
point2 bezier_line_shape::intersection(const bezier2& c, const rect_shape& s, double& t)
{
    double lo = 0.0;
    double hi = 1.0;
    double u = 0.5;
    point2 p;
    for (int step = 0; step < 7; ++step) {
        p = c.point(u);
        if (s.contains(p)) {
            hi = u;
            u = 0.5 * (lo + u);
        } else {
            lo = u;
            u = 0.5 * (u + hi);
        }
    }
    // Seven halvings leave a bracket 1/128 wide, and t is its middle. The returned p is the last
    // sample tested, at a parameter 1/256 away from t.
    t = u;
    return p;
}

const bezier2& bezier_line_shape::bezier_at_index(unsigned int i) const
{
    if (i >= beziers_.size())
        throw std::out_of_range("bezier_line_shape curve " + std::to_string(i) + " of "
                                + std::to_string(beziers_.size()));
    return beziers_[i];
}

point2 bezier_line_shape::point(double t) const
{
    if (beziers_.empty())
        return point2();
    // Written as a negation so that NaN also becomes 0; converting NaN to an index below would be
    // undefined.
    if (!(t > 0.0))
        t = 0.0;
    if (t >= 1.0)
        return beziers_.back().point(1.0);
    const double n = double(beziers_.size());
    // With three curves, t = 0.5 gives 1.5: curve 1 at its own parameter 0.5. The min keeps the
    // index valid if n * t rounds up to n.
    const std::size_t i = std::min(std::size_t(n * t), beziers_.size() - 1);
    return beziers_[i].point(n * t - double(i));
}

point2 bezier_line_shape::graphic_midpoint() const
{
    const area f = frame();
    // The centre of the box around all control points, which need not lie on the line; the result
    // is a sampled point of the line instead.
    const point2 center = f.origin + f.size * 0.5;
    double best_distance = std::numeric_limits<double>::infinity();
    double best_t = 0.5;
    point2 best_point;
    double w = 0.5;
    for (const int n : {20, 15, 10}) {
        for (int i = 0; i < n; ++i) {
            const double t = (best_t - w) + double(i) * 2.0 * w / double(n - 1);
            if (t < 0.0 || t > 1.0)
                continue;
            const point2 p = point(t);
            const double d = squared_distance(p, center);
            // The best distance carries over between passes, so a later pass replaces the point
            // only with a strictly nearer one.
            if (d < best_distance) {
                best_distance = d;
                best_t = t;
                best_point = p;
            }
        }
        w *= 0.1;
    }
    return best_point;
}

} // namespace kelmora
