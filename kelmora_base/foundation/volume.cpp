#include "kelmora_base/foundation/volume.h"

#include "kelmora_base/foundation/area.h"

namespace kelmora {

const volume& volume::zero()
{
    // Allocated once and not deleted, so the reference stays valid even while other static objects
    // are being destroyed.
    static const volume* const value = new volume(point3(0.0, 0.0, 0.0), delta3(0.0, 0.0, 0.0));
    return *value;
}

void volume::assign(double x1, double y1, double z1, double x2, double y2, double z2)
{
    origin = point3(x1, y1, z1);
    size = delta3(x2 - x1, y2 - y1, z2 - z1);
}

void volume::inset(double ix, double iy, double iz)
{
    // Each amount is limited against its own axis before use: insetting an extent of 4 by 3 uses
    // 2, leaving no extent at the middle.
    ix = area::inset(origin.x, size.dx, ix);
    iy = area::inset(origin.y, size.dy, iy);
    iz = area::inset(origin.z, size.dz, iz);
    assign(origin.x + ix, origin.y + iy, origin.z + iz, origin.x + size.dx - ix, origin.y + size.dy - iy,
           origin.z + size.dz - iz);
}

void volume::inset(double ix, double iy, double iz, volume& result) const
{
    result = *this;
    result.inset(ix, iy, iz);
}

} // namespace kelmora
