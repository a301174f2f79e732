/*
 * Reads the noise lookup textures back from OpenGL and compares every texel with tables rebuilt
 * here from their rules. The permutation is recovered from the perm texture itself, checked
 * through a known noise value, and then used to predict the contents of both the perm and the grad
 * texture. The simplex texture is predicted separately by going through all orderings of four
 * coordinates. The getters share their textures between calls, so a test that changes one has to
 * put it back.
 */
#include "kelmora_base/devices/gl/noise_textures.h"
#include "tests/kelmora_base/devices/gl/GlTestSupport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <numeric>
#include <vector>

namespace kelmora::gl {
namespace {

using texel = std::array<std::uint8_t, 4>;

class NoiseTextures : public testing::GlTest {
protected:
    // Reads the whole of level 0, so count has to match the texture's size. The target is left
    // with no texture bound, and callers that go on using the texture bind it again.
    std::vector<texel> texels(GLenum target, GLuint texture, int count)
    {
        std::vector<texel> result(count);
        glBindTexture(target, texture);
        glGetTexImage(target, 0, GL_RGBA, GL_UNSIGNED_BYTE, result.data());
        glBindTexture(target, 0);
        return result;
    }
    GLint parameter(GLenum target, GLuint texture, GLenum name)
    {
        GLint value = 0;
        glBindTexture(target, texture);
        glGetTexParameteriv(target, name, &value);
        glBindTexture(target, 0);
        return value;
    }
    // The permutation, read back from row 0 of the texture: its alpha is perm[(j + perm[0]) % 256]
    // and perm[0] is 151.
    std::array<int, 256> permutation(const std::vector<texel>& t)
    {
        // Undoes the shift of row 0: texel 0 fills entry 151, and texel 105 wraps round to entry
        // 0.
        std::array<int, 256> perm{};
        for (int j = 0; j < 256; ++j) {
            perm[(j + 151) % 256] = t[j][3];
        }
        return perm;
    }
};

// Improved noise as published, for a check of the permutation through a known value.
double improved_noise(const std::array<int, 256>& perm, double x, double y, double z)
{
    // Wraps the index at 256, so the sums below may run past the end of the table.
    auto p = [&](int i) { return perm[i & 255]; };
    auto fade = [](double t) { return t * t * t * (t * (t * 6 - 15) + 10); };
    auto lerp = [](double t, double a, double b) { return a + t * (b - a); };
    // The low four bits choose two of the coordinates and their signs. For hash 14, u is y and v
    // is x; bit 0 is clear and bit 1 is set, which gives y - x.
    auto grad = [](int hash, double x, double y, double z) {
        const int h = hash & 15;
        const double u = h < 8 ? x : y;
        const double v = h < 4 ? y : (h == 12 || h == 14 ? x : z);
        return ((h & 1) == 0 ? u : -u) + ((h & 2) == 0 ? v : -v);
    };
    // The cell is taken before the coordinates are cut down to their fractions: 3.14 gives cell 3
    // and fraction 0.14.
    const int X = int(std::floor(x)) & 255, Y = int(std::floor(y)) & 255, Z = int(std::floor(z)) & 255;
    x -= std::floor(x);
    y -= std::floor(y);
    z -= std::floor(z);
    // At a whole number the fade is 0, so for the point (3.14, 42, 7) v and w vanish and only the
    // two corners along x contribute.
    const double u = fade(x), v = fade(y), w = fade(z);
    // Hashes the corners of the cell. A and B are the two sides in x, the second letter is the
    // side in y, and adding 1 to an index moves on in z.
    const int A = p(X) + Y, AA = p(A) + Z, AB = p(A + 1) + Z, B = p(X + 1) + Y, BA = p(B) + Z, BB = p(B + 1) + Z;
    return lerp(w,
                lerp(v, lerp(u, grad(p(AA), x, y, z), grad(p(BA), x - 1, y, z)),
                     lerp(u, grad(p(AB), x, y - 1, z), grad(p(BB), x - 1, y - 1, z))),
                lerp(v, lerp(u, grad(p(AA + 1), x, y, z - 1), grad(p(BA + 1), x - 1, y, z - 1)),
                     lerp(u, grad(p(AB + 1), x, y - 1, z - 1), grad(p(BB + 1), x - 1, y - 1, z - 1))));
}

// The gradients by their rule: the position of the zero first, then the signs of the other
// components, + before -, the first component varying slowest.
std::vector<std::array<int, 4>> edge_directions(int dimensions)
{
    std::vector<std::array<int, 4>> rows;
    const int others = dimensions - 1;
    for (int zero = 0; zero < dimensions; ++zero) {
        // Three dimensions give 3 * 4 = 12 rows and four give 4 * 8 = 32.
        for (int signs = 0; signs < (1 << others); ++signs) {
            std::array<int, 4> g{};
            for (int c = 0, k = 0; c < dimensions; ++c) {
                if (c != zero) {
                    // k counts only the components that are not zero, and the first of them takes
                    // the highest sign bit. With three dimensions, zero = 0 and signs = 1, the row
                    // is (0, 1, -1).
                    g[c] = (signs >> (others - 1 - k++)) & 1 ? -1 : 1;
                }
            }
            rows.push_back(g);
        }
    }
    return rows;
}

TEST_F(NoiseTextures, PermTextureHoldsThePermutationAndCubeEdges)
{
    const GLuint texture = testing::make_keeping_binding(GL_TEXTURE_2D, GL_TEXTURE_BINDING_2D, get_perm_texture);

    const auto t = texels(GL_TEXTURE_2D, texture, 256 * 256);
    const auto perm = permutation(t);
    EXPECT_EQ((std::vector<int>(perm.begin(), perm.begin() + 6)), (std::vector<int>{151, 160, 137, 91, 90, 15}));
    // Sorting has to give 0 to 255 exactly, which proves that no value is missing or repeated.
    std::array<int, 256> sorted = perm;
    std::sort(sorted.begin(), sorted.end());
    std::array<int, 256> identity{};
    std::iota(identity.begin(), identity.end(), 0);
    EXPECT_EQ(sorted, identity);
    // The reference implementation's well-known value.
    EXPECT_NEAR(improved_noise(perm, 3.14, 42, 7), 0.136919958784, 1e-9);

    // The twelve edge directions are filled up to sixteen, so that value % 16 is a valid index.
    auto grad3 = edge_directions(3);
    for (const auto& extra : {std::array<int, 4>{1, 0, -1}, {-1, 0, -1}, {0, -1, 1}, {0, 1, 1}}) {
        grad3.push_back(extra);
    }
    for (int i = 0; i < 256; ++i) {
        for (int j = 0; j < 256; ++j) {
            const texel& x = t[i * 256 + j];
            // The row selects a shift and the column is added to it: row 0, column 1 holds entry
            // (1 + 151) % 256 = 152 of the permutation.
            const int value = perm[(j + perm[i]) % 256];
            ASSERT_EQ(x[3], value) << i << "," << j;
            const auto& g = grad3[value % 16];
            // The components -1, 0 and 1 are stored as 0, 64 and 128. Alpha was compared above, so
            // it is set to 0 on both sides.
            ASSERT_EQ(
                (texel{x[0], x[1], x[2], 0}),
                (texel{std::uint8_t(64 * g[0] + 64), std::uint8_t(64 * g[1] + 64), std::uint8_t(64 * g[2] + 64), 0}))
                << i << "," << j;
        }
    }
    EXPECT_EQ(parameter(GL_TEXTURE_2D, texture, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(parameter(GL_TEXTURE_2D, texture, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
}

TEST_F(NoiseTextures, GradTextureHoldsFourDimensionalGradients)
{
    // The permutation has to come from the other texture, because alpha here holds the fourth
    // gradient component.
    const auto perm = permutation(texels(GL_TEXTURE_2D, get_perm_texture(), 256 * 256));
    const GLuint texture = get_grad_texture();
    const auto t = texels(GL_TEXTURE_2D, texture, 256 * 256);
    const auto grad4 = edge_directions(4);
    ASSERT_EQ(grad4.size(), 32u);
    for (int i = 0; i < 256; ++i) {
        for (int j = 0; j < 256; ++j) {
            const auto& g = grad4[perm[(j + perm[i]) % 256] % 32];
            ASSERT_EQ(t[i * 256 + j],
                      (texel{std::uint8_t(64 * g[0] + 64), std::uint8_t(64 * g[1] + 64), std::uint8_t(64 * g[2] + 64),
                             std::uint8_t(64 * g[3] + 64)}))
                << i << "," << j;
        }
    }
    EXPECT_EQ(parameter(GL_TEXTURE_2D, texture, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    EXPECT_EQ(parameter(GL_TEXTURE_2D, texture, GL_TEXTURE_MAG_FILTER), GL_NEAREST);
}

// Row c of the traversal table, for the comparisons x>y, x>z, y>z, x>w, y>w, z>w as the bits of
// c from the highest, ranks each coordinate among the four; orderings no point has are zero.
TEST_F(NoiseTextures, SimplexTextureIsTheTraversalTable)
{
    std::array<texel, 64> expected{};
    // Starts in ascending order, which next_permutation needs to visit all 24 orderings before it
    // stops.
    std::array<int, 4> v{0, 1, 2, 3};
    do {
        // The ascending order 0, 1, 2, 3 makes every comparison false and fills row 0 with 0, 64,
        // 128, 192. The descending order sets all six bits and fills row 63 with 192, 128, 64, 0.
        const int c = (v[0] > v[1]) << 5 | (v[0] > v[2]) << 4 | (v[1] > v[2]) << 3 | (v[0] > v[3]) << 2
            | (v[1] > v[3]) << 1 | (v[2] > v[3]);
        for (int k = 0; k < 4; ++k) {
            expected[c][k] = std::uint8_t(64 * v[k]);
        }
    } while (std::next_permutation(v.begin(), v.end()));
    const GLuint texture = testing::make_keeping_binding(GL_TEXTURE_1D, GL_TEXTURE_BINDING_1D, get_simplex_texture);
    const auto t = texels(GL_TEXTURE_1D, texture, 64);
    for (int c = 0; c < 64; ++c) {
        EXPECT_EQ(t[c], expected[c]) << c;
    }
    EXPECT_EQ(parameter(GL_TEXTURE_1D, texture, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
}

// A later call hands out the same texture and uploads nothing: a texel changed in between stays.
TEST_F(NoiseTextures, LaterCallsShareTheTextureAndUploadNothing)
{
    struct getter {
        GLuint (*get)();
        GLenum target;
        int texels;
    };
    for (const getter g :
         {getter{&get_perm_texture, GL_TEXTURE_2D, 256 * 256}, getter{&get_grad_texture, GL_TEXTURE_2D, 256 * 256},
          getter{&get_simplex_texture, GL_TEXTURE_1D, 64}}) {
        const GLuint first = g.get();
        // The gradient and rank tables store multiples of 64 in their colours, so these values
        // cannot be mistaken for original contents.
        const texel marked{1, 2, 3, 4};
        glBindTexture(g.target, first);
        const texel original = texels(g.target, first, g.texels)[0];
        // Needed again because texels unbinds the target, and the upload below writes to whatever
        // is bound there.
        glBindTexture(g.target, first);
        if (g.target == GL_TEXTURE_1D) {
            glTexSubImage1D(GL_TEXTURE_1D, 0, 0, 1, GL_RGBA, GL_UNSIGNED_BYTE, marked.data());
        } else {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, marked.data());
        }
        EXPECT_EQ(g.get(), first);
        EXPECT_EQ(texels(g.target, first, g.texels)[0], marked);
        // Restores the first texel, since the same texture is handed to other tests in this
        // process.
        glBindTexture(g.target, first);
        if (g.target == GL_TEXTURE_1D) {
            glTexSubImage1D(GL_TEXTURE_1D, 0, 0, 1, GL_RGBA, GL_UNSIGNED_BYTE, original.data());
        } else {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, original.data());
        }
        glBindTexture(g.target, 0);
    }
}

} // namespace
} // namespace kelmora::gl
