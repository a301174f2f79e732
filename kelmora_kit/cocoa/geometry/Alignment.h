#pragma once

#include "platform/geometry/NSGeometry.h"

// Alignment flags: library data used as bit masks. Combine at most one horizontal and one
// vertical flag with |. The functions below read the variables at each call.
extern int HAlignDontCare; // 0: keep the x coordinate
extern int HAlignMin;      // 1: left edges meet
extern int HAlignCenter;   // 2: centres meet
extern int HAlignMax;      // 4: right edges meet
extern int VAlignDontCare; // 0: keep the y coordinate
extern int VAlignMin;      // 8: minimum-y edges meet
extern int VAlignCenter;   // 16: centres meet
extern int VAlignMax;      // 32: maximum-y edges meet

// Aliases, set from the flags above when the library loads.
extern int HAlignLeft;          // HAlignMin
extern int HAlignRight;         // HAlignMax
extern int VAlignBottom;        // VAlignMin: bottom in unflipped coordinates
extern int VAlignTop;           // VAlignMax: top in unflipped coordinates
extern int VAlignBottomFlipped; // VAlignMax: bottom when y grows downward
extern int VAlignTopFlipped;    // VAlignMin: top when y grows downward

// r, size kept, placed against ref by flags. Per axis the first flag set in the order Min,
// Center, Max decides; with none, that coordinate of r is kept.
[[nodiscard]] NSRect AlignRectToRect(NSRect r, NSRect ref, int flags);

// AlignRectToRect against the empty rectangle at p: the flags name which edge, or the centre,
// of r lands on p.
[[nodiscard]] NSRect AlignRectToPoint(NSRect r, NSPoint p, int flags);
