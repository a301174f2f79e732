#pragma once

#include "kelmora_base/foundation/bezier2.h"

#include <deque>
#include <string>

namespace kelmora {

// An ordered chain of cubic curves: a standard double-ended queue with a text form.
class bezier2_list : public std::deque<bezier2> {
public:
    using std::deque<bezier2>::deque;

    // "[0:[p1:... p4:...] 1:[...]]"; "[]" when empty.
    std::string to_string() const;
};

} // namespace kelmora
