#include "kelmora_kit/cocoa/geometry/Alignment.h"

int HAlignDontCare = 0;
int HAlignMin = 1;
int HAlignCenter = 2;
int HAlignMax = 4;
int VAlignDontCare = 0;
int VAlignMin = 8;
int VAlignCenter = 16;
int VAlignMax = 32;

int HAlignLeft = 0;
int HAlignRight = 0;
int VAlignBottom = 0;
int VAlignTop = 0;
int VAlignBottomFlipped = 0;
int VAlignTopFlipped = 0;

namespace {

// Runs when the library loads, ahead of the library's ordinary static initialisers, so that no
// initialiser of this library or of one linking it sees an alias still at 0.
[[gnu::constructor(101)]] void initialiseAlignmentAliases()
{
    HAlignLeft = HAlignMin;
    HAlignRight = HAlignMax;
    VAlignBottom = VAlignMin;
    VAlignTop = VAlignMax;
    VAlignBottomFlipped = VAlignMax;
    VAlignTopFlipped = VAlignMin;
}

// The placed coordinate along one axis: origin and extent of r and of the reference.
float alignedCoordinate(float value, float extent, float refOrigin, float refExtent, int flags, int minFlag,
                        int centerFlag, int maxFlag)
{
    if (flags & minFlag)
        return refOrigin;
    if (flags & centerFlag)
        return refOrigin + (refExtent - extent) * 0.5f;
    if (flags & maxFlag)
        return refOrigin + refExtent - extent;
    return value;
}

} // namespace

NSRect AlignRectToRect(NSRect r, NSRect ref, int flags)
{
    const float x = alignedCoordinate(r.origin.x, r.size.width, ref.origin.x, ref.size.width, flags, HAlignMin,
                                      HAlignCenter, HAlignMax);
    const float y = alignedCoordinate(r.origin.y, r.size.height, ref.origin.y, ref.size.height, flags, VAlignMin,
                                      VAlignCenter, VAlignMax);
    return NSMakeRect(x, y, r.size.width, r.size.height);
}

NSRect AlignRectToPoint(NSRect r, NSPoint p, int flags)
{
    return AlignRectToRect(r, NSMakeRect(p.x, p.y, 0, 0), flags);
}
