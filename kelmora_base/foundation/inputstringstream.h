#pragma once

#include <sstream>
#include <string>

namespace kelmora {

// An input-only string stream over a copy of a text that always reads in the classic "C"
// locale, so numbers read with it do not depend on the process locale.
class inputstringstream : public std::istringstream {
public:
    explicit inputstringstream(const std::string& text);
};

} // namespace kelmora
