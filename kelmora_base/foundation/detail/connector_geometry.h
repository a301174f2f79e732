#pragma once

#include "kelmora_base/foundation/area.h"
#include "kelmora_base/foundation/point2.h"

namespace kelmora::detail {

// Whether the point lies in the box grown by `margin` on every side, edges included.
inline bool within_grown_box(const area& box, double margin, const point2& p)
{
    return p.x >= box.origin.x - margin && p.x <= box.x_max() + margin && p.y >= box.origin.y - margin
        && p.y <= box.y_max() + margin;
}

// Pads the shorter list at its front until both lists have the same length, with pad(start)
// where start is the shorter list's first element, or the other list's when it is empty.
template <typename List, typename Pad> void pad_front_to_same_length(List& a, List& b, Pad pad)
{
    List& shorter = a.size() < b.size() ? a : b;
    const List& longer = a.size() < b.size() ? b : a;
    if (shorter.size() == longer.size())
        return;
    const auto filler = pad(shorter.empty() ? longer.front() : shorter.front());
    shorter.insert(shorter.begin(), longer.size() - shorter.size(), filler);
}

} // namespace kelmora::detail
