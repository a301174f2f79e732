#pragma once

#include "platform/geometry/NSGeometry.h"

#include <QRectF>

// Conversions between the platform's geometry values and Qt's, for the drawing boundary. Field
// by field: no axis is flipped, and negative sizes are kept as they are.
namespace platform {

inline QPointF toQPointF(const NSPoint& p)
{
    return {p.x, p.y};
}
inline QSizeF toQSizeF(const NSSize& s)
{
    return {s.width, s.height};
}
inline QRectF toQRectF(const NSRect& r)
{
    return {toQPointF(r.origin), toQSizeF(r.size)};
}

inline NSPoint toNSPoint(const QPointF& p)
{
    return {static_cast<float>(p.x()), static_cast<float>(p.y())};
}
inline NSSize toNSSize(const QSizeF& s)
{
    return {static_cast<float>(s.width()), static_cast<float>(s.height())};
}
inline NSRect toNSRect(const QRectF& r)
{
    return {toNSPoint(r.topLeft()), toNSSize(r.size())};
}

} // namespace platform
