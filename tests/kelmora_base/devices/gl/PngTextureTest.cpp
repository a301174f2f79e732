/*
 * Runs make_png_texture in an OpenGL context and checks what it leaves there. The parameterised
 * test reads the texels back and compares them with the fixture's pixels, along with size, alpha,
 * filter, wrap mode and mipmaps. The upright test draws the texture into a surface, so storage
 * order and texture coordinates are checked together. The refusal test compares the live texture
 * names before and after failed loads.
 */
#include "kelmora_base/devices/gl/png_decoder.h"
#include "kelmora_base/devices/gl/png_texture.h"
#include "kelmora_base/devices/gl/viewport.h"
#include "tests/kelmora_base/devices/gl/PngFixtures.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace kelmora::gl {
namespace {

using testing::png_case;

// Takes the parameter through WithParamInterface because GlTest already brings in the test base
// class; TestWithParam would add a second one.
class PngTextureCase : public testing::GlTest, public ::testing::WithParamInterface<png_case> {};

// The texture holds the decoded rows as they are, bottom row first, with the binding and the
// unpack alignment as they were.
TEST_P(PngTextureCase, UploadsTheDecodedRows)
{
    const png_case c = GetParam();
    const auto expected = testing::make_png_case(c);
    const std::string path = testing::fixture_folder() + "/image.png";
    testing::write_png(path, expected.fixture);
    // A value other than the default 4 shows whether the caller's setting is restored rather than
    // reset. It would also make an upload of 39-byte rows expect 40 bytes each, so the upload
    // needs its own alignment.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 8);

    const GLuint texture =
        testing::make_keeping_binding(GL_TEXTURE_2D, GL_TEXTURE_BINDING_2D, [&] { return make_png_texture(path); });
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 8);

    glBindTexture(GL_TEXTURE_2D, texture);
    GLint width = 0, height = 0, alpha = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE, &alpha);
    EXPECT_EQ(std::uint32_t(width), c.width);
    EXPECT_EQ(std::uint32_t(height), c.height);
    // Formats with 2 or 4 components have alpha, those with 1 or 3 do not; this holds for files
    // with a transparent colour too.
    EXPECT_EQ(alpha > 0, c.components % 2 == 0);
    std::vector<std::uint8_t> texels(expected.pixels.size());
    // Reads rows without padding. At the default of 4 a 39-byte row would take 40 bytes and the
    // read would run past the end of texels.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, c.format, GL_UNSIGNED_BYTE, texels.data());
    EXPECT_EQ(texels, expected.pixels);
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
    EXPECT_EQ(value, GL_LINEAR_MIPMAP_LINEAR);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &value);
    EXPECT_EQ(value, GL_CLAMP_TO_EDGE);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &value);
    // Level 1 halves the width, rounding down but not below 1: 13 gives 6, and 1 stays 1.
    EXPECT_EQ(value, std::max(1, int(c.width) / 2)) << "mipmaps";

    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &texture);
    // Puts back OpenGL's initial value, which the 8 set above replaced.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

INSTANTIATE_TEST_SUITE_P(Files, PngTextureCase, ::testing::ValuesIn(testing::all_png_cases()),
                         [](const auto& info) { return info.param.name; });

using PngTexture = testing::GlTest;

// Top half red with a green corner at the top left, bottom half blue.
std::vector<testing::rgba8> marked_image(int size)
{
    std::vector<testing::rgba8> top_down(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            testing::rgba8& p = top_down[y * size + x];
            p = y < size / 2 ? testing::rgba8{255, 0, 0, 255} : testing::rgba8{0, 0, 255, 255};
            // For size 64 the corner is 16 x 16, red reaches down to row 31 and blue starts at row
            // 32. The corner lies on one side, so a left-right flip shows as well as an
            // upside-down image.
            if (x < size / 4 && y < size / 4) {
                p = {0, 255, 0, 255};
            }
        }
    }
    return top_down;
}

TEST_F(PngTexture, AQuadShowsTheFileUpright)
{
    const std::string path = testing::fixture_folder() + "/marked.png";
    testing::write_rgba_png(path, 64, 64, marked_image(64));
    const GLuint texture = make_png_texture(path);
    // The surface has the size of the image, so each pixel shows one texel and the colours can be
    // compared exactly.
    const surface s({64, 64}, false, false, false, false);
    const testing::render_into bound(s);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Replace mode takes the texel colour alone, so the current colour cannot tint the result.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    testing::draw_textured_rectangle(-1, -1, 1, 1);
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &texture);
    // Window rows count from the bottom: the file's top row is the highest.
    const auto pixels = testing::read_rgba8(64, 64);
    const auto top_down = marked_image(64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Window row 0 is compared with file row 63, and row 63 with file row 0.
            ASSERT_EQ(pixels[y * 64 + x], top_down[(63 - y) * 64 + x]) << x << "," << y;
        }
    }
}

TEST_F(PngTexture, RefusalsLeaveNoTexture)
{
    const std::string folder = testing::fixture_folder();
    testing::write_bytes(folder + "/huge.png", testing::png_header_only(100000, 100000, 8, 6));
    // Collects the names by probing 1 to 3999. glIsTexture is true only once a name has been
    // bound, so a name that was merely generated does not count.
    const auto live_textures = [] {
        std::vector<GLuint> names;
        for (GLuint name = 1; name < 4000; ++name) {
            if (glIsTexture(name)) {
                names.push_back(name);
            }
        }
        return names;
    };
    const auto before = live_textures();
    try {
        make_png_texture(folder + "/huge.png");
        ADD_FAILURE() << "no throw";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "File \"" + folder + "/huge.png\" cannot be read.");
    }
    // Covers the other failure, a file that cannot be opened; the comparison below then applies to
    // both.
    EXPECT_THROW(make_png_texture(folder + "/missing.png"), std::exception);
    EXPECT_EQ(live_textures(), before);
}

} // namespace
} // namespace kelmora::gl
