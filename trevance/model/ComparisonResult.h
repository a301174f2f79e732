#pragma once

namespace trevance {

// The answer of a comparison of two objects, the receiver against the other.
enum ComparisonResult : int {
    kOrderedAscending = -1, // the receiver sorts first
    kOrderedSame = 0,
    kOrderedDescending = 1, // the other sorts first
};

} // namespace trevance
