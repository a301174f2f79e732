#pragma once

namespace kelmora {

// The next value of the minimal standard generator: 16807 * seed modulo 2^31 - 1, for seeds in
// [1, 2^31 - 2].
long nextlongrand(long seed);

// Advances the library's own generator state (initially 1) and returns the new state. The state
// belongs to one thread at a time.
long longrand();

// Seeds the library's generator with the seed's low 31 bits; 0 and 2^31 - 1, the generator's
// fixed points, seed 1.
void slongrand(unsigned long seed);

} // namespace kelmora
