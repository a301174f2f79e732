/*
 * Turns an operation number into the mode a QPainter takes, by a plain switch with source over as
 * the fallback.
 */
#include "platform/graphics/CompositingOperation.h"

namespace platform {

QPainter::CompositionMode compositionModeForOperation(unsigned operation)
{
    // The parameter is a bare unsigned, so numbers outside the enum can arrive and must still give
    // a mode.
    switch (operation) {
    case NSCompositeClear:
        return QPainter::CompositionMode_Clear;
    case NSCompositeCopy:
        return QPainter::CompositionMode_Source;
    case NSCompositeSourceIn:
        return QPainter::CompositionMode_SourceIn;
    case NSCompositeSourceOut:
        return QPainter::CompositionMode_SourceOut;
    case NSCompositeSourceAtop:
        return QPainter::CompositionMode_SourceAtop;
    case NSCompositeDestinationOver:
        return QPainter::CompositionMode_DestinationOver;
    case NSCompositeDestinationIn:
        return QPainter::CompositionMode_DestinationIn;
    case NSCompositeDestinationOut:
        return QPainter::CompositionMode_DestinationOut;
    case NSCompositeDestinationAtop:
        return QPainter::CompositionMode_DestinationAtop;
    case NSCompositeXOR:
        return QPainter::CompositionMode_Xor;
    case NSCompositePlusDarker:
        return QPainter::CompositionMode_Darken;
    case NSCompositePlusLighter:
        return QPainter::CompositionMode_Plus;
    // Source over (2), highlight (12) and everything from 14 up end here. A new enum value draws
    // as source over until it gets a case.
    default:
        return QPainter::CompositionMode_SourceOver;
    }
}

} // namespace platform
