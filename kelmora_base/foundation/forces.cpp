/*
 * Computes one-axis forces from the signed distance between two bodies, returning 0 where that
 * distance is 0 or NaN, which also avoids a division by zero.
 */
#include "kelmora_base/foundation/forces.h"

#include <cmath>

namespace kelmora {

double spring_attraction(double a, double b, double rest_length, double stretch_k, double compress_k)
{
    const double d = std::fabs(b - a);
    if (!(d > 0.0))
        return 0.0;
    const double extension = d - rest_length;
    const double direction = (b - a) / d;
    // With a 0, b 10, rest length 4 and stretch_k 2, the extension of 6 gives +12.
    return (extension > 0.0 ? stretch_k : compress_k) * extension * direction;
}

double electrical_repulsion(double a, double b, double charge)
{
    const double d = std::fabs(b - a);
    if (!(d > 0.0))
        return 0.0;
    return charge / (d * d) * (b - a) / d;
}

} // namespace kelmora
