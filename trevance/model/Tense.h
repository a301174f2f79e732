#pragma once

namespace trevance {

// A date seen from the current day: the current day compared with the date.
enum Tense : int {
    kFuture = -1,
    kToday = 0,
    kPast = 1,
};

} // namespace trevance
