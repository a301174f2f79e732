/*
 * Derives all its numbers from the C library's single shared generator, so each draw advances the
 * sequence for every other user of rand.
 */
#include "kelmora_base/foundation/random.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <numbers>

namespace kelmora {

double random_flat()
{
    // RAND_MAX is 2^31 - 1 here, so this is rand() * 2^-31.
    return std::rand() / (static_cast<double>(RAND_MAX) + 1.0);
}

double random_gaussian()
{
    // Two separate statements fix which draw comes first; as function arguments their order would
    // be unspecified.
    const double u1 = random_flat();
    const double u2 = random_flat();
    return gaussian_deviate(u1, u2);
}

double gaussian_deviate(double u1, double u2)
{
    // Replaces a zero draw, whose logarithm would be minus infinity.
    const double smallest = std::ldexp(1.0, -32);
    const double u = u1 > 0.0 ? u1 : smallest;
    return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * std::numbers::pi * u2);
}

double random_range(double low, double high)
{
    return low + random_flat() * (high - low);
}

void seed_random()
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

} // namespace kelmora
