#pragma once

namespace kelmora {

// One full turn in radians.
inline constexpr double two_pi = 6.283185307179586;

// Brings an angle in radians into [0, 2π]; values already in that interval (2π included) are
// returned unchanged.
double normalize_angle(double angle);

} // namespace kelmora
