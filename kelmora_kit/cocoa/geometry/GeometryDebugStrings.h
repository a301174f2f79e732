#pragma once

#include "platform/geometry/NSGeometry.h"

#include <QString>

// Debug texts, each number as "%f" writes it: "[w:%f h:%f]", "[x:%f y:%f]" and
// "[x:%f y:%f w:%f h:%f]". The decimal point is always '.', whatever the locale.
QString SizeString(NSSize z);
QString PointString(NSPoint p);
QString RectString(NSRect r);
