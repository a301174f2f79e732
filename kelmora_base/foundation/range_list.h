#pragma once

#include "kelmora_base/foundation/range.h"

#include <string>
#include <vector>

namespace kelmora {

// Ranges in the order they were added; duplicates and overlaps allowed.
class range_list : public std::vector<range> {
public:
    using std::vector<range>::vector;

    // "1,4-6": the input forms joined by ","; empty for an empty list.
    std::string input_form() const;
    // "[[location:1 length:1] [location:4 length:3]]"; "[]" when empty.
    std::string to_string() const;
};

} // namespace kelmora
