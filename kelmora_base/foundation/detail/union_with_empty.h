#pragma once

namespace kelmora::detail {

// The union of two rectangles in which an empty one counts for nothing: both empty give zero,
// one empty gives the other, else the union of the two. Shared by area and areai.
template <typename Rect> Rect union_with_empty(const Rect& a, const Rect& b)
{
    const bool a_empty = a.empty();
    const bool b_empty = b.empty();
    if (a_empty && b_empty)
        return Rect::zero();
    if (b_empty)
        return a;
    if (a_empty)
        return b;
    return a.union_no_empty(b);
}

} // namespace kelmora::detail
