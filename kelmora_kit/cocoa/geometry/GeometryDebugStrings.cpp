/*
 * Formats sizes, points and rectangles as bracketed debug text with six decimals, so a width of
 * 1.5 reads "w:1.500000".
 */
#include "kelmora_kit/cocoa/geometry/GeometryDebugStrings.h"

QString SizeString(NSSize z)
{
    return QString::asprintf("[w:%f h:%f]", double(z.width), double(z.height));
}

QString PointString(NSPoint p)
{
    return QString::asprintf("[x:%f y:%f]", double(p.x), double(p.y));
}

QString RectString(NSRect r)
{
    return QString::asprintf("[x:%f y:%f w:%f h:%f]", double(r.origin.x), double(r.origin.y), double(r.size.width),
                             double(r.size.height));
}
