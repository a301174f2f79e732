/*
 * Geometry on a pair of points, read as an infinite line or as the segment between them. The
 * crossing and distance methods express a position as a parameter u along p1 to p2, where 0 is p1
 * and 1 is p2. The segment variants limit u to that span, while the line variants let it run free.
 */
#include "kelmora_base/foundation/line2.h"

#include "kelmora_base/foundation/outputstringstream.h"

#include <cmath>

namespace kelmora {

namespace {

constexpr double kParallelTolerance = 0.0001;
constexpr double kSegmentTolerance = 0.0001;

bool outsideSegment(double u)
{
    // The negated range test makes a NaN parameter count as outside.
    return !(u >= -kSegmentTolerance && u <= 1.0 + kSegmentTolerance);
}

double distanceBetween(const point2& a, const point2& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

const line2& line2::zero()
{
    static const line2* const value = new line2(point2(0.0, 0.0), point2(0.0, 0.0));
    return *value;
}

bool line2::intersects_with_line(const line2& other, point2& result, bool segments) const
{
    const double x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y;
    const double x3 = other.p1.x, y3 = other.p1.y, x4 = other.p2.x, y4 = other.p2.y;

    // Cross product of the two directions, so it depends on both lengths as well as on the angle.
    // For (0,0)-(4,0) and (1,-1)-(1,1) it is -8, ua is -2 / -8 = 0.25 and the crossing is (1,0).
    const double d = (x1 - x2) * (y4 - y3) - (y1 - y2) * (x4 - x3);
    // Written so that a NaN coordinate counts as no crossing.
    if (!(std::fabs(d) >= kParallelTolerance))
        return false;

    const double ua = ((y4 - y3) * (x1 - x3) - (x4 - x3) * (y1 - y3)) / d;
    if (segments) {
        if (outsideSegment(ua))
            return false;
        const double ub =
            ((y2 - y1) * (x3 - x1) - (x2 - x1) * (y3 - y1)) / ((x3 - x4) * (y2 - y1) - (y3 - y4) * (x2 - x1));
        if (outsideSegment(ub))
            return false;
    }
    result = point2(x1 + ua * (x2 - x1), y1 + ua * (y2 - y1));
    return true;
}

line2 line2::interpolate(const line2& other, double t) const
{
    auto mix = [t](double a, double b) { return a + t * (b - a); };
    return {point2(mix(p1.x, other.p1.x), mix(p1.y, other.p1.y)), point2(mix(p2.x, other.p2.x), mix(p2.y, other.p2.y))};
}

double line2::distance_from_line_to_point(const point2& p) const
{
    const double ex = p2.x - p1.x;
    const double ey = p2.y - p1.y;
    const double q = ex * ex + ey * ey;
    // A line through one point only has no direction: measure to that point.
    if (q == 0.0)
        return distanceBetween(p, p1);
    const double u = (ex * (p.x - p1.x) + ey * (p.y - p1.y)) / q;
    return std::hypot(p1.x + u * ex - p.x, p1.y + u * ey - p.y);
}

double line2::distance_from_segment_to_point(const point2& p) const
{
    const double ex = p2.x - p1.x;
    const double ey = p2.y - p1.y;
    const double n = ex * (p.x - p1.x) + ey * (p.y - p1.y);
    // Coinciding end points give n = 0 and return here, so the division below is not reached with
    // q = 0.
    if (n <= 0.0)
        return distanceBetween(p, p1);
    const double q = ex * ex + ey * ey;
    // Past p2: for (0,0)-(3,4) and the point (6,8), n is 50 and q is 25, so the result is the
    // distance to p2, 5.
    if (n >= q)
        return distanceBetween(p, p2);
    const double u = n / q;
    return std::hypot(p1.x + u * ex - p.x, p1.y + u * ey - p.y);
}

std::string line2::to_string() const
{
    outputstringstream out;
    out << "[p1:" << p1.to_string() << " p2:" << p2.to_string() << ']';
    return out.str();
}

} // namespace kelmora
