#pragma once

namespace kelmora::detail {

// The alignment bits shared by area and areai: per axis, minimum, centre and maximum edges.
enum : int {
    kAlignXMin = 1,
    kAlignXCenter = 2,
    kAlignXMax = 4,
    kAlignYMin = 8,
    kAlignYCenter = 16,
    kAlignYMax = 32,
};

// Moves r so that the edge chosen per axis lies at the given value; the first set bit in the
// order minimum, centre, maximum wins.
template <typename Rect, typename Coord>
Rect align_on_axes(Rect r, int flags, Coord x_min, Coord x_center, Coord x_max, Coord y_min, Coord y_center,
                   Coord y_max)
{
    if (flags & kAlignXMin)
        r = r.set_x_min(x_min, false);
    else if (flags & kAlignXCenter)
        r = r.set_x_center(x_center);
    else if (flags & kAlignXMax)
        r = r.set_x_max(x_max, false);

    if (flags & kAlignYMin)
        r = r.set_y_min(y_min, false);
    else if (flags & kAlignYCenter)
        r = r.set_y_center(y_center);
    else if (flags & kAlignYMax)
        r = r.set_y_max(y_max, false);
    return r;
}

} // namespace kelmora::detail
