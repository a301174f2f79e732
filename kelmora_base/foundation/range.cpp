/*
 * Computes unions and text forms of 32-bit location runs. Ends are exclusive and held in 64 bits,
 * since a run reaching the last location ends one past what 32 bits can hold.
 */
#include "kelmora_base/foundation/range.h"

#include "kelmora_base/foundation/detail/union_with_empty.h"
#include "kelmora_base/foundation/outputstringstream.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace kelmora {

namespace {

// Held as 64 bits so that it compares directly with the wide ends.
constexpr std::uint64_t kLastLocation = std::numeric_limits<std::uint32_t>::max();

std::uint64_t end_of(const range& r)
{
    return std::uint64_t{r.location} + r.length;
}

} // namespace

const range& range::zero()
{
    static const range* const value = new range(0, 0);
    return *value;
}

range range::union_no_empty(const range& other) const
{
    // An empty range still contributes its location: {2, 3} and {7, 0} span 2 to 7 and give {2,
    // 5}.
    const std::uint32_t start = std::min(location, other.location);
    const std::uint64_t end = std::max(end_of(*this), end_of(other));
    return {start, static_cast<std::uint32_t>(std::min(end - start, kLastLocation))};
}

range range::union_with_empty(const range& other) const
{
    return detail::union_with_empty(*this, other);
}

std::string range::input_form() const
{
    outputstringstream text;
    text << location;
    // Lengths 0 and 1 both print the location alone, so reading the text back cannot tell them
    // apart.
    if (length > 1) {
        // The end is exclusive, so {5, 3} ends at 8 and its last location is 7.
        const std::uint64_t last = end_of(*this) - 1;
        if (last > kLastLocation) {
            outputstringstream message;
            message << "Range " << to_string() << " ends beyond location " << kLastLocation << '.';
            throw std::runtime_error(message.str());
        }
        text << '-' << last;
    }
    return text.str();
}

std::string range::to_string() const
{
    outputstringstream text;
    text << "[location:" << location << " length:" << length << ']';
    return text.str();
}

} // namespace kelmora
