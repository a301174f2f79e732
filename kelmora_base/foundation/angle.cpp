/*
 * Tries a shift by one turn first and falls back to fmod for angles farther out.
 */
#include "kelmora_base/foundation/angle.h"

#include <cmath>

namespace kelmora {

double normalize_angle(double angle)
{
    if (angle > two_pi) {
        angle -= two_pi;
        if (angle > two_pi)
            angle = std::fmod(angle, two_pi);
    } else if (angle < 0.0) {
        angle += two_pi;
        if (angle < 0.0) {
            // fmod keeps the sign: -15 is -8.717 after one turn, fmod leaves -2.434, and one more
            // turn gives 3.850.
            angle = std::fmod(angle, two_pi);
            if (angle < 0.0)
                angle += two_pi;
        }
    }
    return angle;
}

} // namespace kelmora
