/*
 * Tests frames, corner radii and connector points, and turns a bad value into an exception whose
 * message ends with that value.
 */
#include "kelmora_base/foundation/detail/shape_input.h"

#include "kelmora_base/foundation/outputstringstream.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace kelmora::detail {

namespace {

bool finite(const point2& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

[[noreturn]] void fail(const char* what, const std::string& value)
{
    throw std::runtime_error(std::string(what) + value);
}

} // namespace

void check_shape_frame(const area& frame)
{
    if (!finite(frame.origin) || !std::isfinite(frame.size.dx) || !std::isfinite(frame.size.dy))
        fail("Shape frame is not finite: ", frame.to_string());
    // Runs after the finiteness test because NaN is not below 0 and would pass here.
    if (frame.size.dx < 0.0 || frame.size.dy < 0.0)
        fail("Shape frame has a negative size: ", frame.to_string());
}

void check_corner_radius(double radius)
{
    // Written as a negated >= so that NaN, for which that comparison is false, is caught too;
    // infinity passes.
    if (!(radius >= 0.0)) {
        outputstringstream out;
        out << radius;
        fail(std::isnan(radius) ? "Corner radius is not a number: " : "Corner radius is negative: ", out.str());
    }
}

void check_connector_point(const point2& p)
{
    if (!finite(p))
        fail("Connector point is not finite: ", p.to_string());
}

} // namespace kelmora::detail
