/*
 * Each near() overload unpacks its value type into a list of doubles, hands both lists to
 * nearValues and adds the text of the two values to the result. The PrintTo functions give
 * GoogleTest the same readable text for plain equality checks, and must stay in the namespace of
 * the geometry types because they are found by argument-dependent lookup.
 */
#pragma once

// Printers and tolerant comparisons for the geometry value types in tests.

#include "kelmora_base/foundation/area.h"
#include "kelmora_base/foundation/areai.h"
#include "kelmora_base/foundation/bezier2.h"
#include "kelmora_base/foundation/delta2.h"
#include "kelmora_base/foundation/delta2i.h"
#include "kelmora_base/foundation/delta3.h"
#include "kelmora_base/foundation/line2.h"
#include "kelmora_base/foundation/point2.h"
#include "kelmora_base/foundation/point2i.h"
#include "kelmora_base/foundation/point3.h"
#include "kelmora_base/foundation/volume.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>

namespace kelmora {

inline void PrintTo(const point2& v, std::ostream* os)
{
    *os << v.to_string();
}
inline void PrintTo(const delta2& v, std::ostream* os)
{
    *os << v.to_string();
}
inline void PrintTo(const point3& v, std::ostream* os)
{
    *os << v.to_string();
}
inline void PrintTo(const delta3& v, std::ostream* os)
{
    *os << v.to_string();
}
inline void PrintTo(const line2& v, std::ostream* os)
{
    *os << v.to_string();
}
inline void PrintTo(const area& v, std::ostream* os)
{
    *os << v.to_string();
}
inline void PrintTo(const areai& v, std::ostream* os)
{
    *os << v.to_string();
}
inline void PrintTo(const point2i& v, std::ostream* os)
{
    *os << v.to_string();
}
inline void PrintTo(const delta2i& v, std::ostream* os)
{
    *os << v.to_string();
}
inline void PrintTo(const bezier2& v, std::ostream* os)
{
    *os << v.to_string();
}
// Here the text is put together from the origin and size, each written by its own to_string().
inline void PrintTo(const volume& v, std::ostream* os)
{
    *os << "[origin:" << v.origin.to_string() << " size:" << v.size.to_string() << ']';
}

} // namespace kelmora

namespace geometry_test {

// Default tolerance, absolute rather than relative. Tests with large coordinates or less exact
// results can pass a wider eps.
constexpr double kEpsilon = 1e-9;

// The loop is bounded by the expected list alone, so actual must hold at least as many values, in
// the same order; the near() overloads guarantee this by listing the same fields on both sides.
inline ::testing::AssertionResult nearValues(std::initializer_list<double> actual,
                                             std::initializer_list<double> expected, double eps)
{
    auto a = actual.begin();
    for (auto e = expected.begin(); e != expected.end(); ++e, ++a) {
        // Written as a negated <= so that NaN fails: each comparison with NaN is false, and a test
        // for > eps would let it through.
        if (!(std::fabs(*a - *e) <= eps))
            return ::testing::AssertionFailure();
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult near(const kelmora::point2& a, const kelmora::point2& e, double eps = kEpsilon)
{
    // The text is attached whether or not the values match, so it is also there to read when an
    // EXPECT_FALSE fails.
    return nearValues({a.x, a.y}, {e.x, e.y}, eps) << a.to_string() << " vs expected " << e.to_string();
}

inline ::testing::AssertionResult near(const kelmora::delta2& a, const kelmora::delta2& e, double eps = kEpsilon)
{
    return nearValues({a.dx, a.dy}, {e.dx, e.dy}, eps) << a.to_string() << " vs expected " << e.to_string();
}

inline ::testing::AssertionResult near(const kelmora::area& a, const kelmora::area& e, double eps = kEpsilon)
{
    // Areas are compared by origin and size, so eps applies to the extent itself and not to the
    // position of the far corner.
    return nearValues({a.origin.x, a.origin.y, a.size.dx, a.size.dy}, {e.origin.x, e.origin.y, e.size.dx, e.size.dy},
                      eps)
        << a.to_string() << " vs expected " << e.to_string();
}

} // namespace geometry_test
