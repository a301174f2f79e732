/*
 * Compares each kernel with binomials computed in exact integers, from length 0 to the longest,
 * and then checks which lengths are refused. An even length is expected to give the kernel of the
 * next odd one.
 */
#include "kelmora_base/devices/gl/gaussian_kernel.h"

#include <climits>
#include <cstdint>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace kelmora::gl {
namespace {

// Row n of Pascal's triangle in integers.
std::vector<std::uint64_t> binomials(int n)
{
    std::vector<std::uint64_t> row{1};
    // Builds row r from row r - 1 and leaves both ends at 1: {1, 1} becomes {1, 2, 1}.
    for (int r = 1; r <= n; ++r) {
        std::vector<std::uint64_t> next(r + 1, 1);
        for (int i = 1; i < r; ++i) {
            next[i] = row[i - 1] + row[i];
        }
        row = next;
    }
    return row;
}

TEST(GaussianKernel, EveryLengthGetsTheBinomialsOfItsOddLengthOverTheirSum)
{
    EXPECT_EQ(maxGaussKernelSize, 31);
    for (int length = 0; length <= maxGaussKernelSize; ++length) {
        // Rounds an even length up to odd: 0 gives 1 tap, 2 and 3 give 3, and 31 gives 31.
        const int taps = length / 2 * 2 + 1;
        const std::vector<std::uint64_t> row = binomials(taps - 1);
        // Row n sums to 2 to the power n, here at most 2^30.
        const std::uint64_t sum = std::uint64_t(1) << (taps - 1);
        const float* kernel = gaussian_kernel(length);
        double total = 0;
        for (int i = 0; i < taps; ++i) {
            // Exact equality is fair: the integers fit a double and the divisor is a power of two,
            // so only the cast to float rounds.
            EXPECT_EQ(kernel[i], static_cast<float>(double(row[i]) / double(sum))) << length << " tap " << i;
            total += kernel[i];
        }
        EXPECT_NEAR(total, 1.0, 1e-6) << length;
    }
}

TEST(GaussianKernel, ShortAndLongestKernels)
{
    EXPECT_EQ(gaussian_kernel(0)[0], 1.0f);
    // Compares pointers, not values: both lengths must hand out the same array.
    EXPECT_EQ(gaussian_kernel(1), gaussian_kernel(0));
    const float* three = gaussian_kernel(2);
    EXPECT_EQ(three, gaussian_kernel(3));
    EXPECT_EQ(three[0], 0.25f);
    EXPECT_EQ(three[1], 0.5f);
    EXPECT_EQ(three[2], 0.25f);
    EXPECT_EQ(gaussian_kernel(31)[0], 1.0f / (1 << 30));
    EXPECT_EQ(gaussian_kernel(31)[30], 1.0f / (1 << 30));
}

TEST(GaussianKernel, LengthsOutsideTheRangeThrow)
{
    for (int length : {32, 33, -1, INT_MIN, INT_MAX}) {
        try {
            gaussian_kernel(length);
            ADD_FAILURE() << length << " did not throw";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Length of Gaussian kernel must be an odd and in the range [0..31].");
        }
    }
}

} // namespace
} // namespace kelmora::gl
