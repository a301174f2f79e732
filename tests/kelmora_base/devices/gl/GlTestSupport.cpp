/*
 * Gives the OpenGL tests a known starting state, small drawing and read-back helpers, and PNG
 * files to load. GlTest::SetUp has to succeed before the other OpenGL helpers are used, because
 * they all act on the current context. Several helpers change context state and leave it changed,
 * and SetUp resets the part of it that tests depend on. The PNG writers work without OpenGL:
 * write_rgba_png only fills a png_fixture and passes it to write_png.
 */
#include "tests/kelmora_base/devices/gl/GlTestSupport.h"

#include "tests/support/HeadlessGlContext.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace kelmora::gl::testing {

void GlTest::SetUp()
{
    std::string reason;
    // A failed assertion returns from SetUp, so none of the calls below run without a context.
    ASSERT_TRUE(platform::testing::makeHeadlessGlContextCurrent(reason)) << reason;
    drain_errors();
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
}

void GlTest::TearDown()
{
    // A test that leaves errors behind has a fault of its own.
    EXPECT_TRUE(drain_errors().empty());
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
}

std::vector<GLenum> drain_errors()
{
    std::vector<GLenum> errors;
    // The limit of 100 ends the loop even if glGetError keeps reporting an error.
    for (GLenum e = glGetError(); e != GL_NO_ERROR && errors.size() < 100; e = glGetError()) {
        errors.push_back(e);
    }
    return errors;
}

// Only the framebuffer binding is saved for the destructor. The viewport and both matrices keep
// their new values after the scope, and modelview stays the current matrix mode.
render_into::render_into(const surface& s)
{
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &previous_);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, s.framebuffer());
    glViewport(0, 0, s.size().dx, s.size().dy);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

render_into::~render_into()
{
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, static_cast<GLuint>(previous_));
}

void draw_textured_rectangle(double left, double bottom, double right, double top)
{
    // The corners run counterclockwise from the bottom left. With identity matrices, (-1, -1) to
    // (1, 1) fills the viewport.
    glBegin(GL_QUADS);
    glTexCoord2d(0, 0);
    glVertex2d(left, bottom);
    glTexCoord2d(1, 0);
    glVertex2d(right, bottom);
    glTexCoord2d(1, 1);
    glVertex2d(right, top);
    glTexCoord2d(0, 1);
    glVertex2d(left, top);
    glEnd();
}

GLuint bind_spare_texture(GLenum target)
{
    GLuint spare = 0;
    glGenTextures(1, &spare);
    glBindTexture(target, spare);
    return spare;
}

void expect_spare_bound_then_delete(GLenum target, GLenum binding, GLuint spare)
{
    GLint bound = 0;
    glGetIntegerv(binding, &bound);
    // Compared before the unbinding below, which would wipe out the evidence.
    EXPECT_EQ(GLuint(bound), spare);
    glBindTexture(target, 0);
    glDeleteTextures(1, &spare);
}

std::vector<rgba8> read_rgba8(int width, int height)
{
    std::vector<rgba8> pixels(static_cast<std::size_t>(width) * height);
    // The alignment stays at 1 after the call, until the next SetUp puts 4 back.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

std::vector<std::array<float, 4>> read_rgba_float(int width, int height)
{
    std::vector<std::array<float, 4>> pixels(static_cast<std::size_t>(width) * height);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_FLOAT, pixels.data());
    return pixels;
}

void write_png(const std::string& path, const png_fixture& f)
{
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        throw std::runtime_error("cannot write " + path);
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rows;
    for (const auto& row : f.rows) {
        // libpng takes pointers to non-const rows. They point into the fixture, which has to stay
        // alive until the image is written.
        rows.push_back(const_cast<png_bytep>(row.data()));
    }
    std::vector<png_color> palette;
    for (const auto& c : f.palette) {
        palette.push_back({c[0], c[1], c[2]});
    }
    volatile bool failed = false;
    // libpng reports an error by jumping back to this line. The vectors are filled beforehand so
    // that no jump skips their construction or destruction, and the exception waits until the PNG
    // structures and the file are released.
    if (setjmp(png_jmpbuf(png))) {
        failed = true;
    } else {
        png_init_io(png, out);
        png_set_IHDR(png, info, f.width, f.height, f.bit_depth, f.color_type,
                     f.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        if (!palette.empty()) {
            png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
        }
        if (!f.trans_alpha.empty() || f.has_trans_colour) {
            // One array serves both gray and RGB images: {5, 6, 7} sets gray and red to 5, green
            // to 6 and blue to 7. The colour type decides which of the fields libpng writes.
            png_color_16 colour{};
            colour.gray = f.trans_colour[0];
            colour.red = f.trans_colour[0];
            colour.green = f.trans_colour[1];
            colour.blue = f.trans_colour[2];
            png_set_tRNS(png, info, f.trans_alpha.empty() ? nullptr : f.trans_alpha.data(),
                         static_cast<int>(f.trans_alpha.size()), f.has_trans_colour ? &colour : nullptr);
        }
        png_write_info(png, info);
        png_write_image(png, rows.data());
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
    if (failed) {
        throw std::runtime_error("libpng could not write " + path);
    }
}

void write_rgba_png(const std::string& path, int width, int height, const std::vector<rgba8>& top_down)
{
    png_fixture f;
    f.width = static_cast<std::uint32_t>(width);
    f.height = static_cast<std::uint32_t>(height);
    f.color_type = PNG_COLOR_TYPE_RGB_ALPHA;
    for (int y = 0; y < height; ++y) {
        // Row y starts y * width pixels in and takes four bytes per pixel: at width 10, row 2
        // starts at pixel 20 and is 40 bytes long.
        const auto* first = top_down[static_cast<std::size_t>(y) * width].data();
        f.rows.emplace_back(first, first + 4 * width);
    }
    write_png(path, f);
}

std::string fixture_folder()
{
    // Counts the calls within this process, so each call gets another folder. A later run starts
    // again at 1 and meets the old names, which is why the folder is removed before it is created.
    static int counter = 0;
    const char* home = std::getenv("HOME");
    const std::filesystem::path folder =
        std::filesystem::path(home != nullptr ? home : "/tmp") / ("gl_fixtures_" + std::to_string(++counter));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}

} // namespace kelmora::gl::testing
