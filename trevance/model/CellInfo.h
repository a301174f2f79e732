#pragma once

#include <QString>

namespace trevance {

// What the grid shows in the cell of one task and day. The colours are names that the grid's
// colour table turns into colours.
struct CellInfo {
    bool completion = false;
    bool hasTargetRange = false;
    int countdown = 0;
    bool showCountdown = false;
    QString backgroundColor;
    QString foregroundColor;

    friend bool operator==(const CellInfo&, const CellInfo&) = default;
};

} // namespace trevance
