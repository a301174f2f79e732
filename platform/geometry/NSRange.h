#pragma once

#include <climits>

// The platform's index range and integer types. Indexes are those of QString (UTF-16 units).

using NSInteger = long;
using NSUInteger = unsigned long;

inline constexpr NSInteger NSIntegerMax = LONG_MAX;

// The index that means "no such index" (location of a range that was not found).
inline constexpr NSUInteger NSNotFound = static_cast<NSUInteger>(NSIntegerMax);

struct NSRange {
    NSUInteger location = 0;
    NSUInteger length = 0;

    friend constexpr bool operator==(const NSRange&, const NSRange&) = default;
};

constexpr NSRange NSMakeRange(NSUInteger location, NSUInteger length)
{
    return {location, length};
}
constexpr NSUInteger NSMaxRange(const NSRange& r)
{
    return r.location + r.length;
}
constexpr bool NSEqualRanges(const NSRange& a, const NSRange& b)
{
    return a == b;
}

// True when index lies in [location, location + length); never for an empty range.
constexpr bool NSLocationInRange(NSUInteger index, const NSRange& r)
{
    return index - r.location < r.length;
}
