#pragma once

#include "kelmora_base/foundation/point2.h"

#include <deque>
#include <string>

namespace kelmora {

// An ordered list of points: a standard double-ended queue with a text form.
class point2_list : public std::deque<point2> {
public:
    using std::deque<point2>::deque;

    // "[0:[x:1 y:2] 1:[x:3 y:4]]"; "[]" when empty.
    std::string to_string() const;
};

} // namespace kelmora
