/*
 * Keeps a list of points and derives every geometric answer from the clipped segments between
 * them. Frame, hit test and distance all go through segment_at_index, so changing the clipping
 * there changes all three. Points are checked before they are stored, and the transition methods
 * build their results through the same checked set_points.
 */
#include "kelmora_base/foundation/poly_line_shape.h"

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

// Linear interpolation: from (0, 0) to (10, 20) at t = 0.25 gives (2.5, 5). A t outside 0 to 1 is
// not limited and extrapolates.
point2 moved_towards(const point2& from, const point2& to, double t)
{
    return from + (to - from) * t;
}

point2_list moved_towards(const point2_list& from, const point2& to, double t)
{
    point2_list result;
    for (const point2& q : from)
        result.push_back(moved_towards(q, to, t));
    return result;
}

} // namespace

poly_line_shape::poly_line_shape() = default;

poly_line_shape::poly_line_shape(const poly_line_shape& other)
    : shape_t(other), connector_ends(other), points_(other.points_)
{
}

poly_line_shape::~poly_line_shape() = default;

area poly_line_shape::frame() const
{
    const int count = segment_count();
    if (count == 0)
        return area();
    // The result starts as the first segment's box, so the zero box returned for no segments never
    // enters the union.
    line2 s = segment_at_index(0);
    area result(s.p1, s.p2);
    for (int i = 1; i < count; ++i) {
        s = segment_at_index(unsigned(i));
        result = result.union_no_empty(area(s.p1, s.p2));
    }
    return result;
}

void poly_line_shape::add_point(const point2& p)
{
    detail::check_connector_point(p);
    points_.push_back(p);
}

void poly_line_shape::add_offset(const delta2& offset)
{
    // The offset is applied to a copy because a later point may fail its check after earlier ones
    // have moved; points_ is replaced only once all have passed.
    point2_list moved = points_;
    for (point2& p : moved) {
        p += offset;
        detail::check_connector_point(p);
    }
    points_ = std::move(moved);
}

void poly_line_shape::set_points(const point2_list& points)
{
    // All points are checked before the assignment, so one bad point leaves the old list whole.
    for (const point2& p : points)
        detail::check_connector_point(p);
    points_ = points;
}

bool poly_line_shape::is_hit_by_point(const point2& p) const
{
    const int count = segment_count();
    for (int i = 0; i < count; ++i) {
        const line2 s = segment_at_index(unsigned(i));
        // The box test comes first, so the distance is computed only for segments whose box passes
        // it.
        if (detail::within_grown_box(area(s.p1, s.p2), line_shape::kLineHitDistance, p)
            && s.distance_from_segment_to_point(p) <= line_shape::kLineHitDistance)
            return true;
    }
    return false;
}

double poly_line_shape::distance_from_point(const point2& p) const
{
    double best = std::numeric_limits<double>::infinity();
    const int count = segment_count();
    for (int i = 0; i < count; ++i)
        best = std::min(best, segment_at_index(unsigned(i)).distance_from_segment_to_point(p));
    return best;
}

shape_t* poly_line_shape::make_transition_shape(const shape_t& to, const shape_t* prototype, double t)
{
    // The kind of the target is checked before a result is created.
    const poly_line_shape& target = detail::shape_of_kind<poly_line_shape>(to);
    detail::shape_ptr result(shape_t::make_transition_shape(to, prototype, t));
    point2_list from = points_;
    point2_list towards = target.points_;
    // The lists need equal lengths for the pairwise loop below. Padding repeats the start point at
    // the front: A B against C D E becomes A A B, so the extra segment unfolds from A.
    detail::pad_front_to_same_length(from, towards, [](const point2& start) { return start; });
    for (std::size_t i = 0; i < from.size(); ++i)
        from[i] = moved_towards(from[i], towards[i], t);
    detail::shape_of_kind<poly_line_shape>(*result).set_points(from);
    return result.release();
}

shape_t* poly_line_shape::make_entering_shape(const point2& p, const shape_t* prototype, double t)
{
    detail::shape_ptr result(shape_t::make_entering_shape(p, prototype, t));
    point2_list points;
    // Here p is the origin of the movement, the reverse of make_exiting_shape: at t = 0 all points
    // lie on p, at t = 1 on their own places.
    for (const point2& q : points_)
        points.push_back(moved_towards(p, q, t));
    detail::shape_of_kind<poly_line_shape>(*result).set_points(points);
    return result.release();
}

shape_t* poly_line_shape::make_exiting_shape(const point2& p, const shape_t* prototype, double t)
{
    detail::shape_ptr result(shape_t::make_exiting_shape(p, prototype, t));
    detail::shape_of_kind<poly_line_shape>(*result).set_points(moved_towards(points_, p, t));
    return result.release();
}

int poly_line_shape::segment_count() const
{
    // The empty case is separate because size() is unsigned and subtracting 1 from 0 would wrap.
    return points_.empty() ? 0 : int(points_.size() - 1);
}

line2 poly_line_shape::segment_at_index(unsigned int i) const
{
    const int count = segment_count();
    if (i >= unsigned(count))
        throw std::out_of_range("poly_line_shape segment " + std::to_string(i) + " of " + std::to_string(count));
    // With three points, segment 0 gets only the start shape and segment 1 only the end shape.
    // With two points the single segment is both first and last and is clipped at both ends.
    const rect_shape* start = i == 0 ? end_shape_1() : nullptr;
    const rect_shape* end = i == unsigned(count - 1) ? end_shape_2() : nullptr;
    return line_shape::ends(line2(points_[i], points_[i + 1]), start, end);
}

} // namespace kelmora
