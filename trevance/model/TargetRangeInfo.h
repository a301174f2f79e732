#pragma once

namespace trevance {

// The settings of a target range as they pass between the task model, the sheets and undo.
struct TargetRangeInfo {
    unsigned minimumDays = 3;
    unsigned maximumDays = 5;
    bool active = true;

    friend bool operator==(const TargetRangeInfo&, const TargetRangeInfo&) = default;
};

} // namespace trevance
