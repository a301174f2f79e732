/*
 * Builds a table of binomial smoothing kernels at compile time and hands out pointers into it. All
 * kernels lie in one array, and a second array gives the start of each.
 */
#include "kelmora_base/devices/gl/gaussian_kernel.h"

#include "kelmora_base/foundation/outputstringstream.h"

#include <array>
#include <stdexcept>

namespace kelmora::gl {

const int maxGaussKernelSize = 31;

namespace {

constexpr int kernel_count = 16;

// Kernel k starts at k * k, so the kernels follow one another.
constexpr std::array<int, kernel_count> make_offsets()
{
    std::array<int, kernel_count> offsets{};
    for (int k = 0; k < kernel_count; ++k) {
        // Kernel k has 2k + 1 taps, exactly the gap between k * k and (k + 1) * (k + 1), so 16
        // kernels fill 256 floats.
        offsets[k] = k * k;
    }
    return offsets;
}

constexpr std::array<float, kernel_count * kernel_count> make_kernels()
{
    std::array<float, kernel_count * kernel_count> taps{};
    for (int k = 0; k < kernel_count; ++k) {
        double sum = 1.0;
        for (int i = 0; i < k; ++i) {
            sum *= 4.0;
        }
        // The binomial coefficients of 2k are exact in a double (the largest is C(30, 15)).
        double coefficient = 1.0;
        for (int i = 0; i <= 2 * k; ++i) {
            taps[k * k + i] = static_cast<float>(coefficient / sum);
            // Steps from C(2k, i) to C(2k, i + 1). For k = 2 this yields 1, 4, 6, 4, 1, divided by
            // 16.
            coefficient = coefficient * (2 * k - i) / (i + 1);
        }
    }
    return taps;
}

constexpr std::array<int, kernel_count> gaussKernelOffsets = make_offsets();
constexpr std::array<float, kernel_count* kernel_count> gaussKernels = make_kernels();

} // namespace

const float* gaussian_kernel(int length)
{
    // The cast turns a negative length into a huge one, so one comparison covers both ends.
    if (static_cast<unsigned>(length) > static_cast<unsigned>(maxGaussKernelSize)) {
        outputstringstream out;
        out << "Length of Gaussian kernel must be an odd and in the range [0.." << maxGaussKernelSize << "].";
        throw std::runtime_error(out.str());
    }
    // Lengths 4 and 5 both give k = 2 and offset 4.
    return gaussKernels.data() + gaussKernelOffsets[length / 2];
}

} // namespace kelmora::gl
