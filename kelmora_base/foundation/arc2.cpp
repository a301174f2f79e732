/*
 * Answers questions about an arc's angles and computes its box and its crossings with a line.
 * parameter() maps a direction to a scale from 1 to 2 along the arc, and intersects_with_line()
 * places points along the segment on the same scale, so one range test serves both. Crossings are
 * first computed for the endless line and the whole circle, then filtered when segments is set.
 */
#include "kelmora_base/foundation/arc2.h"

#include "kelmora_base/foundation/angle.h"
#include "kelmora_base/foundation/area.h"
#include "kelmora_base/foundation/line2.h"

#include <cmath>
#include <numbers>

namespace kelmora {

namespace {

constexpr double kParameterTolerance = 0.0001;
constexpr double kTouchTolerance = 0.001;
constexpr double kSteepness = 1000.0;

bool withinParameters(double v)
{
    return v >= 1.0 - kParameterTolerance && v <= 2.0 + kParameterTolerance;
}

} // namespace

bool arc2::includes(double angle) const
{
    // An arc from 5.5 with sweep 1.5 ends at 7.0: the angle 0.3 fails directly, but 0.3 + 2π =
    // 6.583 lies inside.
    const double end = start_angle + sweep;
    if (start_angle <= angle && angle <= end)
        return true;
    const double up = angle + two_pi;
    return start_angle <= up && up <= end;
}

double arc2::mid_angle() const
{
    const double m = start_angle + 0.5 * sweep;
    return m > two_pi ? m - two_pi : m;
}

void arc2::set_center_angle(double angle)
{
    start_angle = normalize_angle(angle - 0.5 * sweep);
}

double arc2::parameter(const delta2& d) const
{
    constexpr double pi = std::numbers::pi;
    double theta;
    if (d.dx == 0.0) {
        if (d.dy >= 0.0)
            theta = pi / 2.0;
        else
            theta = start_angle >= 0.0 ? 3.0 * pi / 2.0 : -pi / 2.0;
    } else {
        theta = std::atan(d.dy / d.dx);
        // atan covers only the right half plane; adding π moves directions with negative dx to the
        // left half.
        if (d.dx < 0.0)
            theta += pi;
        if (theta < 0.0 && start_angle >= 0.0)
            theta += two_pi;
    }

    // Choose the turn of theta that lies on the arc. Directions at an end of the arc, up to
    // rounding, must land on that end and not a full turn away from it.
    const double slack = kParameterTolerance * std::fabs(sweep);
    // With start 5.5 and sweep 1.5, direction 0.3 becomes 6.583 and gives 1 + 1.083 / 1.5 = 1.72.
    // On a full circle from 0, direction 0 is raised to 2π and then lowered again, so it gives 1,
    // not 2.
    if (theta + two_pi <= start_angle + sweep + slack)
        theta += two_pi;
    if (theta - two_pi >= start_angle - slack)
        theta -= two_pi;
    return 1.0 + (theta - start_angle) / sweep;
}

area arc2::frame() const
{
    area box(center, center);
    box = box.union_no_empty(center + delta2::from_polar(radius, start_angle));
    box = box.union_no_empty(center + delta2::from_polar(radius, start_angle + sweep));
    constexpr double pi = std::numbers::pi;
    // Between its ends an arc reaches an extreme x or y only at a multiple of π/2, so the ends and
    // these four points are enough.
    if (includes(0.0))
        box = box.union_no_empty(point2(center.x + radius, center.y));
    if (includes(pi / 2.0))
        box = box.union_no_empty(point2(center.x, center.y + radius));
    if (includes(pi))
        box = box.union_no_empty(point2(center.x - radius, center.y));
    if (includes(3.0 * pi / 2.0))
        box = box.union_no_empty(point2(center.x, center.y - radius));
    return box;
}

int arc2::intersects_with_line(const line2& line, point2& first, point2& second, bool segments) const
{
    const double x1 = line.p1.x;
    const double y1 = line.p1.y;
    const double dx = line.p2.x - x1;
    const double dy = line.p2.y - y1;
    const double cx = center.x;
    const double cy = center.y;
    const double r = radius;

    // Two equal points give no line to cross.
    if (dx == 0.0 && dy == 0.0)
        return 0;

    point2 a;
    point2 b;
    double ua;
    double ub;
    // A line with a slope below 1/1000 is treated as exactly level at y1. With radius 5 and offset
    // 3, h = 5 * cos(asin(0.6)) = 4.
    if (std::fabs(dx) > kSteepness * std::fabs(dy)) {
        const double offset = y1 - cy;
        if (std::fabs(offset) - r > kTouchTolerance)
            return 0;
        if (std::fabs(offset) < r) {
            const double h = r * std::cos(std::asin(offset / r));
            a = point2(cx + h, y1);
            b = point2(cx - h, y1);
        } else {
            a = b = point2(cx, y1);
        }
        ua = (a.x - x1) / dx + 1.0;
        ub = (b.x - x1) / dx + 1.0;
    } else if (std::fabs(dy) > kSteepness * std::fabs(dx)) {
        const double offset = x1 - cx;
        if (std::fabs(offset) - r > kTouchTolerance)
            return 0;
        if (std::fabs(offset) < r) {
            const double h = r * std::sin(std::acos(offset / r));
            a = point2(x1, cy + h);
            b = point2(x1, cy - h);
        } else {
            a = b = point2(x1, cy);
        }
        ua = (a.y - y1) / dy + 1.0;
        ub = (b.y - y1) / dy + 1.0;
    } else {
        const double m = dy / dx;
        const double m2 = m * m;
        const double k = y1 - cy;
        // Putting the line into the circle equation gives x² - 2 * xm * x + c = 0. For radius 5
        // around (0, 0) and the line from (-5, 0) to (0, 5), xm = -2.5, c = 0 and disc = 6.25, so
        // x is 0 or -5.
        const double xm = (cx + m2 * x1 - m * k) / (1.0 + m2);
        const double c = (cx * cx + m2 * x1 * x1 - 2.0 * m * x1 * k + k * k - r * r) / (1.0 + m2);
        double disc = xm * xm - c;
        if (disc < 0.0) {
            if (disc > -kTouchTolerance)
                disc = 0.0;
            else
                return 0;
        }
        const double s = std::sqrt(disc);
        const double xa = xm + s;
        const double xb = xm - s;
        a = point2(xa, y1 + m * (xa - x1));
        b = point2(xb, y1 + m * (xb - x1));
        ua = (xa - x1) / dx + 1.0;
        ub = (xb - x1) / dx + 1.0;
    }

    if (!segments) {
        first = a;
        second = b;
        return 2;
    }

    const bool a_counts = withinParameters(ua) && withinParameters(parameter(a - center));
    const bool b_counts = withinParameters(ub) && withinParameters(parameter(b - center));
    if (a_counts && b_counts) {
        first = a;
        second = b;
        return 2;
    }
    if (a_counts) {
        first = a;
        return 1;
    }
    // A lone second crossing goes to first, so a result of 1 always means that first holds the
    // point.
    if (b_counts) {
        first = b;
        return 1;
    }
    return 0;
}

} // namespace kelmora
