/*
 * Keeps a connector's full line and works out its clipped form on request. Moves and animated
 * shapes pass through set_line, which checks the points before storing them. Hit tests and the
 * frame use the stored line, while ends() bisects against the end shapes each time it is called,
 * so it follows their current outlines.
 */
#include "kelmora_base/foundation/line_shape.h"

#include "kelmora_base/foundation/detail/shape_input.h"
#include "kelmora_base/foundation/detail/shape_kind.h"
#include "kelmora_base/foundation/rect_shape.h"

#include <cmath>

namespace kelmora {

namespace {

void check_line(const line2& l)
{
    detail::check_connector_point(l.p1);
    detail::check_connector_point(l.p2);
}

point2 midpoint(const point2& a, const point2& b)
{
    return a + (b - a) * 0.5;
}

} // namespace

const double line_shape::kLineHitDistance = 6.0;

line_shape::line_shape(const line2& line) : line_(line)
{
    check_line(line);
}

// The end-shape pointers are left out of the list on purpose and start as null in the copy.
line_shape::line_shape(const line_shape& other) : shape_t(other), line_(other.line_), arrow_(other.arrow_)
{
}

line_shape::~line_shape() = default;

area line_shape::frame() const
{
    return area(line_.p1, line_.p2);
}

void line_shape::set_line(const line2& line)
{
    check_line(line);
    line_ = line;
}

void line_shape::add_offset(const delta2& offset)
{
    // Going through the virtual set_line applies the finite check to the moved points too.
    set_line(line2(line_.p1 + offset, line_.p2 + offset));
}

void line_shape::set_arrow(bool arrow)
{
    arrow_ = arrow;
}

void line_shape::set_end_shape_1(const rect_shape* s)
{
    end_shape_1_ = s;
}

void line_shape::set_end_shape_2(const rect_shape* s)
{
    end_shape_2_ = s;
}

bool line_shape::is_hit_by_point(const point2& p) const
{
    return distance_from_point(p) <= kLineHitDistance;
}

double line_shape::distance_from_point(const point2& p) const
{
    return line_.distance_from_segment_to_point(p);
}

shape_t* line_shape::make_transition_shape(const shape_t& to, const shape_t* prototype, double t)
{
    const line_shape& target = detail::shape_of_kind<line_shape>(to);
    detail::shape_ptr result(shape_t::make_transition_shape(to, prototype, t));
    // set_line can throw, so the result stays in the shape_ptr until release() hands it to the
    // caller.
    detail::shape_of_kind<line_shape>(*result).set_line(line_.interpolate(target.line_, t));
    return result.release();
}

shape_t* line_shape::make_entering_shape(const point2& p, const shape_t* prototype, double t)
{
    detail::shape_ptr result(shape_t::make_entering_shape(p, prototype, t));
    // Grows out of p: at t = 0 both ends lie on p, at t = 1 the line is complete.
    detail::shape_of_kind<line_shape>(*result).set_line(line2(p, p).interpolate(line_, t));
    return result.release();
}

shape_t* line_shape::make_exiting_shape(const point2& p, const shape_t* prototype, double t)
{
    detail::shape_ptr result(shape_t::make_exiting_shape(p, prototype, t));
    detail::shape_of_kind<line_shape>(*result).set_line(line_.interpolate(line2(p, p), t));
    return result.release();
}

// Keeps a outside and b inside while halving. From (0,0) to (8,0) with a node spanning x 4.6 to 9,
// the midpoints are 4, 6, 5, 4.5 and 4.75, where the length has reached 0.5.
point2 line_shape::intersection(const line2& l, const rect_shape& s)
{
    point2 a = l.p1;
    point2 b = l.p2;
    point2 m = midpoint(a, b);
    double length = (b - a).length();
    // A segment of infinite length would never halve down to the bracket.
    while (length > 0.5 && std::isfinite(length)) {
        if (s.contains(m))
            b = m;
        else
            a = m;
        m = midpoint(a, b);
        length *= 0.5;
    }
    return m;
}

line2 line_shape::ends(const line2& l, const rect_shape* s1, const rect_shape* s2)
{
    line2 r = l;
    // Reversed, because intersection needs the segment to start outside the node and end inside
    // it.
    if (s1 != nullptr)
        r.p1 = intersection(line2(l.p2, l.p1), *s1);
    // Starts from the already clipped p1, not from the original one.
    if (s2 != nullptr)
        r.p2 = intersection(r, *s2);
    return r;
}

line2 line_shape::ends() const
{
    return ends(line_, end_shape_1_, end_shape_2_);
}

} // namespace kelmora
