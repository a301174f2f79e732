#pragma once

namespace trevance {

// The orders the task list can be sorted by, one per task comparison.
enum class TaskComparator {
    DueDateAscending,   // compareDueDateAscending
    PriorityDescending, // comparePriorityDescending
    TrevanceAscending,  // compareTrevanceAscending
    NameAscending,      // compareNameAscending
    OrdinalAscending,   // compareOrdinalAscending
};

} // namespace trevance
