#pragma once

#include <cstdint>
#include <string>

namespace kelmora {

// A run of locations: location to location + length - 1; a length of 0 is the empty range.
struct range {
    std::uint32_t location = 0;
    std::uint32_t length = 0;

    constexpr range() = default;
    constexpr range(std::uint32_t location, std::uint32_t length) : location(location), length(length) {}

    // The process-wide range {0, 0}.
    static const range& zero();

    bool empty() const { return length == 0; }

    // The smallest range covering both, empty ones included at their location. A length
    // beyond 32 bits is held at 4294967295.
    [[nodiscard]] range union_no_empty(const range& other) const;
    // The union in which an empty range counts for nothing; zero when both are empty.
    [[nodiscard]] range union_with_empty(const range& other) const;

    // "5" for {5, 0} and {5, 1}, "5-7" for {5, 3}, as the lexer reads it back. Throws
    // std::runtime_error when the last location passes 4294967295, which no text can say.
    std::string input_form() const;
    // "[location:5 length:3]"
    std::string to_string() const;

    constexpr bool operator==(const range&) const = default;
};

} // namespace kelmora
