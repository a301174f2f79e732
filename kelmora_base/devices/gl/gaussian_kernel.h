#pragma once

namespace kelmora::gl {

// The longest kernel.
extern const int maxGaussKernelSize;

// The binomial kernel C(2k, i) / 4^k, i = 0 ... 2k, with k = length / 2: an odd length gets its
// own kernel, an even one the next longer, 0 the single tap {1}. The taps sum to 1 and live as
// long as the program. Throws std::runtime_error for a length outside 0 ... 31.
const float* gaussian_kernel(int length);

} // namespace kelmora::gl
