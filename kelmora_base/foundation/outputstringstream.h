#pragma once

#include <sstream>

namespace kelmora {

// An output-only string stream in the standard default format state (general notation with
// 6 significant digits, decimal integers) that always writes in the classic "C" locale, so
// texts built with it do not depend on the process locale. The text is read with str().
class outputstringstream : public std::ostringstream {
public:
    outputstringstream();
};

} // namespace kelmora
