#pragma once

namespace kelmora {

// Random numbers over the C library's generator (rand and srand).

// rand() scaled into [0, 1).
double random_flat();

// One standard normal deviate: the Box-Muller transform of two successive random_flat() draws.
double random_gaussian();

// The Box-Muller deviate sqrt(-2 ln u1) cos(2 pi u2) of draws in [0, 1); a first draw of 0
// counts as 2^-32, half the smallest draw above 0, so the result is always finite.
double gaussian_deviate(double u1, double u2);

// low + random_flat() * (high - low), in [low, high).
double random_range(double low, double high);

// Seeds the C library's generator with the current time.
void seed_random();

} // namespace kelmora
