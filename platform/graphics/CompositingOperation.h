#pragma once

#include <QPainter>

// The platform's compositing operation numbers, as drawing calls take them.
enum NSCompositingOperation : unsigned {
    NSCompositeClear = 0,
    NSCompositeCopy = 1,
    NSCompositeSourceOver = 2,
    NSCompositeSourceIn = 3,
    NSCompositeSourceOut = 4,
    NSCompositeSourceAtop = 5,
    NSCompositeDestinationOver = 6,
    NSCompositeDestinationIn = 7,
    NSCompositeDestinationOut = 8,
    NSCompositeDestinationAtop = 9,
    NSCompositeXOR = 10,
    NSCompositePlusDarker = 11,
    NSCompositeHighlight = 12,
    NSCompositePlusLighter = 13,
};

namespace platform {

// Qt's mode for an operation number. Highlight draws as source over, as on the platform;
// plus-darker has no exact Qt mode and uses darken; unknown numbers give source over.
QPainter::CompositionMode compositionModeForOperation(unsigned operation);

} // namespace platform
