/*
 * Lets GoogleTest print points, sizes, rectangles and ranges as numbers in braces, with nine
 * significant digits for coordinates, enough to tell any two different 32-bit floats apart; the
 * rectangle printer is built from those for point and size.
 */
#pragma once

// Readable test failure output for the platform's geometry values (found by GoogleTest).
#include "platform/geometry/NSGeometry.h"
#include "platform/geometry/NSRange.h"

#include <iomanip>
#include <ostream>

inline void PrintTo(const NSPoint& p, std::ostream* os)
{
    *os << std::setprecision(9) << '{' << p.x << ", " << p.y << '}';
}

inline void PrintTo(const NSSize& s, std::ostream* os)
{
    *os << std::setprecision(9) << '{' << s.width << ", " << s.height << '}';
}

inline void PrintTo(const NSRect& r, std::ostream* os)
{
    *os << '{';
    PrintTo(r.origin, os);
    *os << ", ";
    PrintTo(r.size, os);
    *os << '}';
}

inline void PrintTo(const NSRange& r, std::ostream* os)
{
    *os << '{' << r.location << ", " << r.length << '}';
}
