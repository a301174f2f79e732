/*
 * Provides three lookup textures for noise shaders, built from constant tables. Each getter makes
 * its texture on the first call, keeps the name in a file-level variable and returns that name
 * from then on. All three go through make_table_texture, which creates, uploads and checks; the
 * two 2D ones first fill their pixels through make_permutation_texture. The names are not deleted
 * here, so later calls must come from the same context or one that shares its textures.
 */
#include "kelmora_base/devices/gl/noise_textures.h"

#include "kelmora_base/devices/gl/detail/binding_guard.h"
#include "kelmora_base/devices/gl/detail/new_texture.h"
#include "kelmora_base/devices/gl/error_checks.h"

#include <cstdint>
#include <vector>

namespace kelmora::gl {

namespace {

// The permutation of improved noise.
constexpr int perm[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// The 12 cube edges, then four of them again to fill 16 rows.
constexpr int grad3[16][3] = {{0, 1, 1},  {0, 1, -1},  {0, -1, 1}, {0, -1, -1}, {1, 0, 1},  {1, 0, -1},
                              {-1, 0, 1}, {-1, 0, -1}, {1, 1, 0},  {1, -1, 0},  {-1, 1, 0}, {-1, -1, 0},
                              {1, 0, -1}, {-1, 0, -1}, {0, -1, 1}, {0, 1, 1}};

// Each row has one zero and three entries of 1 or -1; the four places of the zero times eight sign
// patterns give the 32 rows.
constexpr int grad4[32][4] = {
    {0, 1, 1, 1},    {0, 1, 1, -1},   {0, 1, -1, 1},   {0, 1, -1, -1}, {0, -1, 1, 1},  {0, -1, 1, -1}, {0, -1, -1, 1},
    {0, -1, -1, -1}, {1, 0, 1, 1},    {1, 0, 1, -1},   {1, 0, -1, 1},  {1, 0, -1, -1}, {-1, 0, 1, 1},  {-1, 0, 1, -1},
    {-1, 0, -1, 1},  {-1, 0, -1, -1}, {1, 1, 0, 1},    {1, 1, 0, -1},  {1, -1, 0, 1},  {1, -1, 0, -1}, {-1, 1, 0, 1},
    {-1, 1, 0, -1},  {-1, -1, 0, 1},  {-1, -1, 0, -1}, {1, 1, 1, 0},   {1, 1, -1, 0},  {1, -1, 1, 0},  {1, -1, -1, 0},
    {-1, 1, 1, 0},   {-1, 1, -1, 0},  {-1, -1, 1, 0},  {-1, -1, -1, 0}};

// The simplex traversal order of 4D noise, every entry times 64.
constexpr std::uint8_t simplex4[64][4] = {
    {0, 64, 128, 192}, {0, 64, 192, 128}, {0, 0, 0, 0},      {0, 128, 192, 64}, {0, 0, 0, 0},      {0, 0, 0, 0},
    {0, 0, 0, 0},      {64, 128, 192, 0}, {0, 128, 64, 192}, {0, 0, 0, 0},      {0, 192, 64, 128}, {0, 192, 128, 64},
    {0, 0, 0, 0},      {0, 0, 0, 0},      {0, 0, 0, 0},      {64, 192, 128, 0}, {0, 0, 0, 0},      {0, 0, 0, 0},
    {0, 0, 0, 0},      {0, 0, 0, 0},      {0, 0, 0, 0},      {0, 0, 0, 0},      {0, 0, 0, 0},      {0, 0, 0, 0},
    {64, 128, 0, 192}, {0, 0, 0, 0},      {64, 192, 0, 128}, {0, 0, 0, 0},      {0, 0, 0, 0},      {0, 0, 0, 0},
    {128, 192, 0, 64}, {128, 192, 64, 0}, {64, 0, 128, 192}, {64, 0, 192, 128}, {0, 0, 0, 0},      {0, 0, 0, 0},
    {0, 0, 0, 0},      {128, 0, 192, 64}, {0, 0, 0, 0},      {128, 64, 192, 0}, {0, 0, 0, 0},      {0, 0, 0, 0},
    {0, 0, 0, 0},      {0, 0, 0, 0},      {0, 0, 0, 0},      {0, 0, 0, 0},      {0, 0, 0, 0},      {0, 0, 0, 0},
    {128, 0, 64, 192}, {0, 0, 0, 0},      {0, 0, 0, 0},      {0, 0, 0, 0},      {192, 0, 64, 128}, {192, 0, 128, 64},
    {0, 0, 0, 0},      {192, 64, 128, 0}, {128, 64, 0, 192}, {0, 0, 0, 0},      {0, 0, 0, 0},      {0, 0, 0, 0},
    {192, 64, 0, 128}, {0, 0, 0, 0},      {192, 128, 0, 64}, {192, 128, 64, 0}};

// The length of perm and the side of the 2D textures, so permuted must wrap its index at this
// value.
constexpr int noise_size = 256;

// Maps a component of -1, 0 or 1 to 0, 64 or 128, since unsigned bytes cannot hold a sign.
// Dividing the byte by 64 and subtracting 1 gives the component back.
std::uint8_t scaled(int g)
{
    return static_cast<std::uint8_t>(64 * g + 64);
}

// The permutation value of texel (i, j).
int permuted(int i, int j)
{
    // The sum can reach 510, so it is wrapped: for (0, 200), perm[0] is 151, and 351 % 256 selects
    // perm[95].
    return perm[(j + perm[i]) % noise_size];
}

// The upload callback runs while the new texture is bound and rows are read with alignment 1, so
// it only has to issue the glTexImage call for the same target. If it or the error check throws,
// the old binding returns and the new texture is deleted.
template <typename Fill> GLuint make_table_texture(GLenum target, GLenum binding_query, GLint filter, Fill&& upload)
{
    detail::new_texture texture;
    {
        const detail::texture_binding_guard binding(target, binding_query);
        const detail::unpack_alignment_guard alignment;
        glBindTexture(target, texture.get());
        upload();
        // Only level 0 is uploaded, so the filter must be one without mipmaps; OpenGL's default
        // minifying filter would leave the texture incomplete. The wrap mode stays at the default,
        // repeat.
        glTexParameteri(target, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(target, GL_TEXTURE_MAG_FILTER, filter);
        check_error_at("loading noise texture");
    }
    return texture.release();
}

// A 256 x 256 RGBA texture whose texel (i, j) is texel(value of (i, j), rgba).
template <typename Texel> GLuint make_permutation_texture(GLint filter, Texel&& texel)
{
    return make_table_texture(GL_TEXTURE_2D, GL_TEXTURE_BINDING_2D, filter, [&] {
        std::vector<std::uint8_t> pixels(noise_size * noise_size * 4);
        std::uint8_t* p = pixels.data();
        // Here i is the image row and j the column, so a shader finds texel (i, j) with j along s
        // and i along t.
        for (int i = 0; i < noise_size; ++i) {
            for (int j = 0; j < noise_size; ++j, p += 4) {
                texel(permuted(i, j), p);
            }
        }
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, noise_size, noise_size, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    });
}

// 0 means not made yet, as glGenTextures does not hand out 0. When making a texture throws, the
// variable stays 0 and the next call tries again.
GLuint sPermTextureID = 0;
GLuint sGradTextureID = 0;
GLuint sSimplexTextureID = 0;

} // namespace

GLuint get_perm_texture()
{
    if (sPermTextureID == 0) {
        sPermTextureID = make_permutation_texture(GL_LINEAR, [](int value, std::uint8_t* p) {
            // Red, green and blue hold the gradient and alpha the permutation value itself: a
            // value of 151 picks row 7, {-1, 0, -1}, and is stored as 0, 64, 0, 151.
            const int* g = grad3[value % 16];
            p[0] = scaled(g[0]);
            p[1] = scaled(g[1]);
            p[2] = scaled(g[2]);
            p[3] = static_cast<std::uint8_t>(value);
        });
    }
    return sPermTextureID;
}

GLuint get_grad_texture()
{
    if (sGradTextureID == 0) {
        sGradTextureID = make_permutation_texture(GL_NEAREST, [](int value, std::uint8_t* p) {
            // Four components fill the texel, leaving no room for the value. For 151 the row is
            // 23, {-1, -1, 0, -1}, stored as 0, 0, 64, 0.
            const int* g = grad4[value % 32];
            for (int c = 0; c < 4; ++c) {
                p[c] = scaled(g[c]);
            }
        });
    }
    return sGradTextureID;
}

GLuint get_simplex_texture()
{
    if (sSimplexTextureID == 0) {
        // Nearest filtering returns each table row unchanged; blending two neighbouring rows would
        // give an order that belongs to neither.
        sSimplexTextureID = make_table_texture(GL_TEXTURE_1D, GL_TEXTURE_BINDING_1D, GL_NEAREST, [] {
            // The table is uploaded as it lies in memory: each row of four bytes is one RGBA
            // texel, and the width of 64 must equal its row count.
            glTexImage1D(GL_TEXTURE_1D, 0, GL_RGBA, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, simplex4);
        });
    }
    return sSimplexTextureID;
}

} // namespace kelmora::gl
