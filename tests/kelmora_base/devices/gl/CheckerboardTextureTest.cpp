/*
 * Checks make_checkerboard_texture by reading its texels back, by querying its parameters and
 * mipmap sizes, and by drawing it into a surface and comparing pixels. The tests share one
 * fixture, which holds the texture name: a test stores what it made there, the helper reads level
 * 0 from it, and teardown deletes it. Cells alternate from black at the first one, and the
 * optional corner colours replace the four corner cells. Bad sizes must end in a
 * std::runtime_error.
 */
#include "kelmora_base/devices/gl/checkerboard_texture.h"
#include "kelmora_base/devices/gl/viewport.h"
#include "tests/kelmora_base/devices/gl/GlTestSupport.h"

#include <array>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace kelmora::gl {
namespace {

using rgb = std::array<std::uint8_t, 3>;
constexpr rgb K{0, 0, 0}, W{255, 255, 255}, R{255, 0, 0}, G{0, 255, 0}, B{0, 0, 255}, Y{255, 255, 0};

class CheckerboardTexture : public testing::GlTest {
protected:
    void TearDown() override
    {
        // Runs before the base teardown because the call needs a current GL context. Name 0 is
        // silently ignored, so a test that made no texture is fine.
        glDeleteTextures(1, &texture);
        GlTest::TearDown();
    }

    // Level 0 of the texture, row 0 first.
    std::vector<rgb> texels(int width, int height)
    {
        std::vector<rgb> result(static_cast<std::size_t>(width) * height);
        glBindTexture(GL_TEXTURE_2D, texture);
        // The vector holds rows without padding. With the default alignment of 4, a row of 3
        // texels (9 bytes) would be padded to 12, which shifts the second row and writes past the
        // end of the vector.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, result.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        return result;
    }

    GLuint texture = 0;
};

struct board_case {
    const char* name;
    unsigned width, height, cell_width, cell_height;
    bool corners;
    std::vector<rgb> expected; // row 0 first
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the one of the fixture.
class CheckerboardCells : public CheckerboardTexture, public ::testing::WithParamInterface<board_case> {};

TEST_P(CheckerboardCells, FillsItsCells)
{
    const board_case& c = GetParam();
    texture = make_checkerboard_texture(c.width, c.height, c.cell_width, c.cell_height, c.corners);
    EXPECT_EQ(texels(int(c.width), int(c.height)), c.expected);
}

// In PartialCells, 5 / 2 = 2 whole columns and 3 / 2 = 1 whole row. Row 0 is thus red, green and
// then the cut-off cell 2, black because 2 + 0 is even. Row 2 belongs to cell row 1 and starts
// white; it has no corner colours, since it isn't a whole row.
INSTANTIATE_TEST_SUITE_P(
    Boards, CheckerboardCells,
    ::testing::Values(board_case{"Corners", 4, 4, 2, 2, true, {R, R, G, G, R, R, G, G, B, B, Y, Y, B, B, Y, Y}},
                      board_case{"Plain", 4, 4, 2, 2, false, {K, K, W, W, K, K, W, W, W, W, K, K, W, W, K, K}},
                      // Pixels beyond the last whole cell continue the pattern; the corners are whole cells, so
                      // with one whole row the first row holds them all.
                      board_case{"PartialCells", 5, 3, 2, 2, true, {R, R, G, G, K, R, R, G, G, K, W, W, K, K, W}},
                      // A single row takes the first-row colours.
                      board_case{"SingleRow", 4, 2, 2, 2, true, {R, R, G, G, R, R, G, G}},
                      // A single cell is the first corner.
                      board_case{"CellLargerThanBoard", 3, 2, 4, 4, true, {R, R, R, R, R, R}},
                      board_case{"ThinCells", 3, 1, 1, 1, false, {K, W, K}}),
    [](const auto& info) { return info.param.name; });

TEST_F(CheckerboardTexture, IsMipmappedClampedAndKeepsTheBinding)
{
    // A value other than the default 4, so that a call which changes the alignment and then sets a
    // fixed one instead of the old one would show.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
    texture = testing::make_keeping_binding(GL_TEXTURE_2D, GL_TEXTURE_BINDING_2D,
                                            [] { return make_checkerboard_texture(6, 4, 1, 1, false); });
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 8);
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
    EXPECT_EQ(value, GL_LINEAR_MIPMAP_LINEAR);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &value);
    EXPECT_EQ(value, GL_LINEAR);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &value);
    EXPECT_EQ(value, GL_CLAMP_TO_EDGE);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &value);
    EXPECT_EQ(value, GL_CLAMP_TO_EDGE);
    // Level 0 keeps the size asked for, 6 x 4, and the chain runs down to 1 x 1.
    const std::pair<int, int> levels[] = {{6, 4}, {3, 2}, {1, 1}, {0, 0}};
    // Each level halves the size, rounding down but not below 1: 6 x 4, 3 x 2, 1 x 1. Level 3
    // doesn't exist and reports 0 x 0, which proves that the chain ends there.
    for (int level = 0; level < 4; ++level) {
        GLint width = 0, height = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
        EXPECT_EQ(std::make_pair(int(width), int(height)), levels[level]) << level;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    // Back to the GL default, as the alignment is context state and outlives the texture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

TEST_F(CheckerboardTexture, RefusesZeroCellsAndOversizedBoards)
{
    GLint max = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max);
    struct bad {
        unsigned width, height, cell_width, cell_height;
    };
    // The limit depends on the driver, so the first oversized board is built from the queried
    // value. 0xFFFFFFFF becomes -1 when converted to a signed int, so a signed comparison with the
    // limit would let it pass.
    for (const bad b : {bad{4, 4, 0, 2}, bad{4, 4, 2, 0}, bad{0, 0, 0, 0}, bad{unsigned(max) + 1, 4, 1, 1},
                        bad{4, 0xFFFFFFFFu, 1, 1}}) {
        EXPECT_THROW(make_checkerboard_texture(b.width, b.height, b.cell_width, b.cell_height, true),
                     std::runtime_error)
            << b.width << "x" << b.height << " cells " << b.cell_width << "x" << b.cell_height;
    }
    try {
        make_checkerboard_texture(4, 4, 0, 1, false);
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Cell size of checkerboard texture must not be 0.");
    }
}

// Drawn one texel per pixel, the board shows its cells and corner colours.
TEST_F(CheckerboardTexture, ShowsItsCellsWhenDrawn)
{
    // 64 / 16 gives 4 cells each way, so the corner cells have the indices 0 and 3 used below.
    texture = make_checkerboard_texture(64, 64, 16, 16, true);
    const surface s({64, 64}, false, false, false, false);
    const testing::render_into bound(s);
    glMatrixMode(GL_PROJECTION);
    viewport_ortho_2d();
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    // GL_REPLACE takes the texel colour as it is; the default mode would multiply it by the
    // current colour.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    // At one texel per pixel the samples fall on texel centres, so linear filtering doesn't blend
    // neighbouring cells and the colours can be compared exactly.
    testing::draw_textured_rectangle(0, 0, 64, 64);
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    const auto pixels = testing::read_rgba8(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Pixel (50, 5) is in cell (3, 0): the sum is odd, so it would be white, but as a
            // corner it must be green.
            const int cx = x / 16, cy = y / 16;
            rgb expected = (cx + cy) % 2 ? W : K;
            if (cx == 0 && cy == 0) {
                expected = R;
            } else if (cx == 3 && cy == 0) {
                expected = G;
            } else if (cx == 0 && cy == 3) {
                expected = B;
            } else if (cx == 3 && cy == 3) {
                expected = Y;
            }
            const auto& p = pixels[y * 64 + x];
            ASSERT_EQ((rgb{p[0], p[1], p[2]}), expected) << x << "," << y;
        }
    }
}

} // namespace
} // namespace kelmora::gl
