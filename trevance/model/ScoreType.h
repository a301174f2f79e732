#pragma once

namespace trevance {

// What the score comparison of two tasks compares, among the tasks active today.
enum ScoreType : int {
    kScoreDueDate = 0,  // the larger countdown first
    kScorePriority = 1, // the larger priority first
    kScoreTrevance = 2, // the smaller Trevance score first
};

} // namespace trevance
