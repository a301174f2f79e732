/*
 * Both comparisons test the four components one by one with the same absolute tolerance and return
 * an AssertionResult, so a failed EXPECT_TRUE shows both colours in full. The PrintTo overloads
 * serve EXPECT_EQ and similar macros; GoogleTest finds them by argument-dependent lookup, so they
 * must stay in the namespace of the colour types.
 */
#pragma once

// Printers and a tolerant comparison for the colour types in tests.

#include "kelmora_base/foundation/color.h"
#include "kelmora_base/foundation/color_hsb.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>

namespace kelmora {

inline void PrintTo(const color& c, std::ostream* os)
{
    *os << c.to_string();
}
inline void PrintTo(const color_hsb& c, std::ostream* os)
{
    *os << c.to_string();
}

} // namespace kelmora

namespace colortest {

constexpr double kTolerance = 1e-9;

inline bool near(double a, double b)
{
    // A NaN on either side makes the comparison false, so it is reported as a mismatch.
    return std::fabs(a - b) <= kTolerance;
}

inline ::testing::AssertionResult ColorNear(const kelmora::color& actual, const kelmora::color& expected)
{
    if (near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b)
        && near(actual.a, expected.a))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.to_string() << " is not " << expected.to_string();
}

// Hue is compared as a plain number: 0 and a value just below 1 count as different although they
// are neighbours on the circle.
inline ::testing::AssertionResult HsbNear(const kelmora::color_hsb& actual, const kelmora::color_hsb& expected)
{
    if (near(actual.h, expected.h) && near(actual.s, expected.s) && near(actual.b, expected.b)
        && near(actual.a, expected.a))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.to_string() << " is not " << expected.to_string();
}

} // namespace colortest
