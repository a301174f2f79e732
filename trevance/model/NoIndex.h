#pragma once

#include <limits>

namespace trevance {

// The index of no row, no column or no day, where an index is an int.
inline constexpr int kNoIndex = -1;
// The same where an index is unsigned: all bits set.
inline constexpr unsigned kNoUnsignedIndex = std::numeric_limits<unsigned>::max();

// An int index as unsigned: every negative value, kNoIndex among them, is kNoUnsignedIndex.
constexpr unsigned unsignedIndex(int index)
{
    return index < 0 ? kNoUnsignedIndex : static_cast<unsigned>(index);
}

// An unsigned index as int: kNoUnsignedIndex and every value beyond the int range are kNoIndex.
constexpr int signedIndex(unsigned index)
{
    return index > static_cast<unsigned>(std::numeric_limits<int>::max()) ? kNoIndex : static_cast<int>(index);
}

} // namespace trevance
