#pragma once

// The desktop platform's single-precision geometry values and the few platform functions on
// them that the libraries use. The names are the platform's own and live in the global
// namespace, so that code written against the platform reads the same here.

struct NSPoint {
    float x = 0;
    float y = 0;

    friend constexpr bool operator==(const NSPoint&, const NSPoint&) = default;
};

struct NSSize {
    float width = 0;
    float height = 0;

    friend constexpr bool operator==(const NSSize&, const NSSize&) = default;
};

struct NSRect {
    NSPoint origin;
    NSSize size;

    friend constexpr bool operator==(const NSRect&, const NSRect&) = default;
};

inline constexpr NSPoint NSZeroPoint{};
inline constexpr NSSize NSZeroSize{};
inline constexpr NSRect NSZeroRect{};

constexpr NSPoint NSMakePoint(float x, float y)
{
    return {x, y};
}
constexpr NSSize NSMakeSize(float w, float h)
{
    return {w, h};
}
constexpr NSRect NSMakeRect(float x, float y, float w, float h)
{
    return {{x, y}, {w, h}};
}

constexpr float NSMinX(const NSRect& r)
{
    return r.origin.x;
}
constexpr float NSMinY(const NSRect& r)
{
    return r.origin.y;
}
constexpr float NSMaxX(const NSRect& r)
{
    return r.origin.x + r.size.width;
}
constexpr float NSMaxY(const NSRect& r)
{
    return r.origin.y + r.size.height;
}
constexpr float NSMidX(const NSRect& r)
{
    return r.origin.x + r.size.width * 0.5f;
}
constexpr float NSMidY(const NSRect& r)
{
    return r.origin.y + r.size.height * 0.5f;
}
constexpr float NSWidth(const NSRect& r)
{
    return r.size.width;
}
constexpr float NSHeight(const NSRect& r)
{
    return r.size.height;
}

// Exact comparisons, as on the platform (a NaN field never compares equal).
constexpr bool NSEqualPoints(const NSPoint& a, const NSPoint& b)
{
    return a == b;
}
constexpr bool NSEqualSizes(const NSSize& a, const NSSize& b)
{
    return a == b;
}
constexpr bool NSEqualRects(const NSRect& a, const NSRect& b)
{
    return a == b;
}

// True unless both extents are greater than zero (a NaN extent is empty too).
constexpr bool NSIsEmptyRect(const NSRect& r)
{
    return !(r.size.width > 0 && r.size.height > 0);
}

// The platform's half-open test: the min edges belong to the rectangle, the max edges do not.
constexpr bool NSPointInRect(const NSPoint& p, const NSRect& r)
{
    return p.x >= NSMinX(r) && p.x < NSMaxX(r) && p.y >= NSMinY(r) && p.y < NSMaxY(r);
}

[[nodiscard]] constexpr NSRect NSOffsetRect(const NSRect& r, float dx, float dy)
{
    return {{r.origin.x + dx, r.origin.y + dy}, r.size};
}

// Moves every edge inward by dx or dy (outward when negative); the result is not clamped.
[[nodiscard]] constexpr NSRect NSInsetRect(const NSRect& r, float dx, float dy)
{
    return {{r.origin.x + dx, r.origin.y + dy}, {r.size.width - 2 * dx, r.size.height - 2 * dy}};
}

// The common part of a and b; NSZeroRect when either is empty or holds a NaN, or when they do
// not overlap (rectangles that only touch do not overlap).
[[nodiscard]] NSRect NSIntersectionRect(const NSRect& a, const NSRect& b);

// The smallest rectangle holding a and b. An empty operand is ignored; both empty give NSZeroRect.
[[nodiscard]] NSRect NSUnionRect(const NSRect& a, const NSRect& b);

// The smallest rectangle with whole-number edges that holds r; NSZeroRect when r is empty.
[[nodiscard]] NSRect NSIntegralRect(const NSRect& r);
