#pragma once

namespace trevance {

// How a day of a task stands against the target range in force and the completion before it.
enum TargetArea : int {
    kTooEarly = 0,    // a completion that day would come before the first target offset
    kInRange = 1,     // from the first target offset to the day before the due day
    kDue = 2,         // the last target offset is that day
    kOverdue = 3,     // the last target offset has passed; also any day after the last record
    kBeforeStart = 4, // before the task's start day; answered by date queries, never stored
    kInactive = 5,    // the range in force is inactive
};

} // namespace trevance
