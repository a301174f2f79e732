#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace testsupport {

// A name the test framework accepts for a case: letters and digits kept, anything else '_'.
inline std::string caseName(std::string_view text)
{
    std::string name(text);
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
}

// Names parameterised cases after their `name` field: the last argument of
// INSTANTIATE_TEST_SUITE_P.
struct NameOfCase {
    template <typename Info> std::string operator()(const Info& info) const { return caseName(info.param.name); }
};

} // namespace testsupport
