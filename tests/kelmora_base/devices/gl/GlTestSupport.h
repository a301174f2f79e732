#pragma once

#include "kelmora_base/devices/gl/surface.h"

#include <GL/gl.h>
#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kelmora::gl::testing {

// Tests on the process's one headless OpenGL context. Each test starts with an empty error queue
// and the default state it needs.
class GlTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// Every pending OpenGL error, oldest first; the queue is empty afterwards.
std::vector<GLenum> drain_errors();

using rgba8 = std::array<std::uint8_t, 4>;

// Binds the surface's framebuffer, sets the viewport to its size and an identity modelview and
// projection; the binding is restored when the scope ends.
class render_into {
public:
    explicit render_into(const surface& s);
    render_into(const render_into&) = delete;
    render_into& operator=(const render_into&) = delete;
    ~render_into();

private:
    GLint previous_ = 0;
};

// The rectangle from (left, bottom) to (right, top), texture coordinates 0 to 1 from its
// bottom left corner.
void draw_textured_rectangle(double left, double bottom, double right, double top);

// A spare texture bound to `target`, for make_keeping_binding.
GLuint bind_spare_texture(GLenum target);
// Expects the spare bound as `binding` reads it, then unbinds `target` and deletes the spare.
void expect_spare_bound_then_delete(GLenum target, GLenum binding, GLuint spare);

// What `make` returns, called with a spare texture bound to `target`: the binding, read as
// `binding`, must be the spare again afterwards. The spare is unbound and deleted.
template <typename Make> auto make_keeping_binding(GLenum target, GLenum binding, Make make)
{
    const GLuint spare = bind_spare_texture(target);
    const auto made = make();
    expect_spare_bound_then_delete(target, binding, spare);
    return made;
}

// Pixels of the bound framebuffer, row 0 at the bottom.
std::vector<rgba8> read_rgba8(int width, int height);
std::vector<std::array<float, 4>> read_rgba_float(int width, int height);

// A PNG written with libpng: rows top-down, samples as the colour type and bit depth pack them
// (16-bit samples given as two bytes, most significant first).
struct png_fixture {
    std::uint32_t width = 1;
    std::uint32_t height = 1;
    int color_type = 2;
    int bit_depth = 8;
    bool interlaced = false;
    std::vector<std::vector<std::uint8_t>> rows;
    std::vector<std::array<std::uint8_t, 3>> palette;
    // The tRNS chunk: palette alphas, or one gray or RGB value (16-bit values as written).
    std::vector<std::uint8_t> trans_alpha;
    std::array<std::uint16_t, 3> trans_colour{};
    bool has_trans_colour = false;
};
void write_png(const std::string& path, const png_fixture& f);
// RGBA pixels, top row first, as an 8-bit RGBA PNG.
void write_rgba_png(const std::string& path, int width, int height, const std::vector<rgba8>& top_down);

// A fresh folder for the files of one test.
std::string fixture_folder();

} // namespace kelmora::gl::testing
