#pragma once

namespace trevance {

// The model's sort-order setting, the index of its name.
enum SortOrder : int {
    kUnsorted = 0,
    kSortByName = 1,
    kSortByDueDate = 2,
    kSortByPriority = 3,
    kSortByTrevance = 4,
    kSortOrderCount = 5,
};

} // namespace trevance
