/*
 * Checks the lighting setters by reading the values back from OpenGL, then renders a scene that
 * uses them together with a PNG texture and a textured box. cross_image makes the picture that is
 * written to disk, loaded as a texture and later used as the reference for the rendered pixels.
 * The scene splits one surface into a lit box on the left and the flat image on the right. Its
 * pixels are saved as a PNG for people to look at and also sampled by the test.
 */
#include "kelmora_base/devices/gl/lighting.h"

#include "kelmora_base/devices/gl/drawing.h"
#include "kelmora_base/devices/gl/png_texture.h"
#include "kelmora_base/devices/gl/viewport.h"
#include "tests/kelmora_base/devices/gl/GlTestSupport.h"

#include <GL/glu.h>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace kelmora::gl {
namespace {

using Lighting = testing::GlTest;

// The four values differ, so swapped components would show, and each is exact in binary, so the
// values read back can be compared without a tolerance.
const color sample(0.125, 0.25, 0.5, 0.75);

std::array<float, 4> as_floats(const color& c)
{
    return {float(c.r), float(c.g), float(c.b), float(c.a)};
}

TEST_F(Lighting, SettersPassTheColourComponents)
{
    struct setter {
        const char* name;
        std::function<void()> set;
        std::function<void(GLfloat*)> get;
    };
    // The combined ambient and diffuse setter has two rows because each row can read back only one
    // of the two values. It works on the back face, apart from the front face used by the single
    // setters.
    const setter table[] = {
        {"emission", [] { material_emission(GL_FRONT, sample); },
         [](GLfloat* v) { glGetMaterialfv(GL_FRONT, GL_EMISSION, v); }},
        {"specular", [] { material_specular(GL_FRONT, sample); },
         [](GLfloat* v) { glGetMaterialfv(GL_FRONT, GL_SPECULAR, v); }},
        {"ambient and diffuse (ambient)", [] { material_ambient_and_diffuse(GL_BACK, sample); },
         [](GLfloat* v) { glGetMaterialfv(GL_BACK, GL_AMBIENT, v); }},
        {"ambient and diffuse (diffuse)", [] { material_ambient_and_diffuse(GL_BACK, sample); },
         [](GLfloat* v) { glGetMaterialfv(GL_BACK, GL_DIFFUSE, v); }},
        {"diffuse", [] { material_diffuse(GL_FRONT, sample); },
         [](GLfloat* v) { glGetMaterialfv(GL_FRONT, GL_DIFFUSE, v); }},
        {"ambient", [] { material_ambient(GL_FRONT, sample); },
         [](GLfloat* v) { glGetMaterialfv(GL_FRONT, GL_AMBIENT, v); }},
        {"model ambient", [] { light_model_ambient(sample); },
         [](GLfloat* v) { glGetFloatv(GL_LIGHT_MODEL_AMBIENT, v); }},
        {"light specular", [] { light_specular(GL_LIGHT1, sample); },
         [](GLfloat* v) { glGetLightfv(GL_LIGHT1, GL_SPECULAR, v); }},
        {"light diffuse", [] { light_diffuse(GL_LIGHT2, sample); },
         [](GLfloat* v) { glGetLightfv(GL_LIGHT2, GL_DIFFUSE, v); }},
        {"light ambient", [] { light_ambient(GL_LIGHT3, sample); },
         [](GLfloat* v) { glGetLightfv(GL_LIGHT3, GL_AMBIENT, v); }},
    };
    // Saves the lighting state, so that the materials and lights set here do not reach later
    // tests.
    glPushAttrib(GL_LIGHTING_BIT);
    for (const setter& s : table) {
        s.set();
        std::array<GLfloat, 4> got{};
        s.get(got.data());
        EXPECT_EQ(got, as_floats(sample)) << s.name;
    }
    // A position is a direction: w is 0 (identity modelview, so eye space is object space).
    light_position(GL_LIGHT4, point3(1, 2, 3));
    std::array<GLfloat, 4> position{};
    glGetLightfv(GL_LIGHT4, GL_POSITION, position.data());
    EXPECT_EQ(position, (std::array<GLfloat, 4>{1, 2, 3, 0}));
    glPopAttrib();
}

// A cube cross of 4 x 4 cells, each its own colour with a dark border and a white mark in its
// top-left corner, so that the box's faces and their orientation can be told apart.
std::vector<testing::rgba8> cross_image(int size)
{
    // An image of 256 pixels has cells of 64. The size should be a multiple of 4, or x / cell
    // could reach 4 and run past the last column.
    const int cell = size / 4;
    std::vector<testing::rgba8> top_down(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int cx = x / cell, cy = y / cell, ix = x % cell, iy = y % cell;
            const int index = cy * 4 + cx;
            // The index counts cells row by row from 0 to 15. Cell 6, in column 2 of row 1, gets
            // red 180, green 105 and blue 146; cell 15 gets 240, 195 and 20, so the values stay
            // within a byte.
            testing::rgba8 p{std::uint8_t(60 + 60 * (index % 4)), std::uint8_t(60 + 45 * (index / 4)),
                             std::uint8_t(230 - 14 * index), 255};
            // The border is tested first and wins over the mark. In a cell of 64 the mark
            // therefore covers offsets 3 to 15 and the plain colour begins at 16.
            if (ix < 3 || iy < 3 || ix >= cell - 3 || iy >= cell - 3) {
                p = {20, 20, 20, 255};
            } else if (ix < cell / 4 && iy < cell / 4) {
                p = {255, 255, 255, 255};
            }
            top_down[y * size + x] = p;
        }
    }
    return top_down;
}

// A lit box textured from the cross beside a quad showing the cross file, written next to the
// test log as gl_scene.png.
TEST_F(Lighting, ALitCrossTexturedBoxBesideAPngQuad)
{
    // Two square halves of 192 pixels side by side.
    const int width = 384, height = 192;
    const std::string png = testing::fixture_folder() + "/cross.png";
    const auto image = cross_image(256);
    testing::write_rgba_png(png, 256, 256, image);
    const GLuint texture = make_png_texture(png);

    const surface s({width, height}, false, true, true, false);
    const testing::render_into bound(s);
    // Covers the viewport, the enables and the texture settings, but not the contents of the
    // matrices, which each half loads for itself.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glClearColor(0.1f, 0.1f, 0.15f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);

    // Left: the box in perspective, lit from the upper right front.
    glViewport(0, 0, height, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(40, 1, 1, 20);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    // Set while the modelview matrix is still the identity, which fixes the direction relative to
    // the viewer. After the rotations below, the light would turn with the box.
    light_position(GL_LIGHT0, point3(0.6, 0.8, 1.0));
    light_diffuse(GL_LIGHT0, color(0.9, 0.9, 0.9, 1));
    light_ambient(GL_LIGHT0, color(0, 0, 0, 1));
    light_model_ambient(color(0.2, 0.2, 0.2, 1));
    // A white material without specular or emission leaves only the light's brightness to be
    // multiplied with the texture.
    material_ambient_and_diffuse(GL_FRONT_AND_BACK, color(1, 1, 1, 1));
    material_specular(GL_FRONT_AND_BACK, color(0, 0, 0, 1));
    material_emission(GL_FRONT_AND_BACK, color(0, 0, 0, 1));
    // Applied to the box in reverse order: turned about y, tilted about x, then moved 5 units
    // away. Its corners lie less than 2 units from its centre, so it stays between the near plane
    // at 1 and the far plane at 20.
    glTranslated(0, 0, -5);
    glRotated(25, 1, 0, 0);
    glRotated(-35, 0, 1, 0);
    draw_box_cross_texture(volume(point3(-1, -1, -1), delta3(2, 2, 2)), 0);
    // The right half is compared with the file's colours, so neither light nor modulation may
    // change them.
    glDisable(GL_LIGHTING);

    // Right: the cross file itself, upright.
    glViewport(height, 0, height, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    testing::draw_textured_rectangle(-1, -1, 1, 1);
    glPopAttrib();
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &texture);

    const auto pixels = testing::read_rgba8(width, height);
    std::vector<testing::rgba8> top_down(pixels.size());
    // OpenGL returns the bottom row first and PNG wants the top row first, so row 0 here is taken
    // from row 191.
    for (int y = 0; y < height; ++y) {
        std::copy_n(&pixels[std::size_t(height - 1 - y) * width], width, &top_down[std::size_t(y) * width]);
    }
    const std::filesystem::path log_dir = KELMORA_TEST_LOG_DIR;
    std::filesystem::create_directories(log_dir);
    testing::write_rgba_png((log_dir / "gl_scene.png").string(), width, height, top_down);

    // The box covers the middle of its half and shows faces of different brightness.
    const testing::rgba8 background{26, 26, 38, 255};
    // The clear colour as bytes: 0.1 * 255 rounds to 26 and 0.15 * 255 to 38. Pixel (96, 96) is
    // the centre of the left half.
    EXPECT_NE(top_down[96 * width + 96], background);
    std::set<int> brightness;
    for (const auto& [x, y] : {std::pair{96, 40}, std::pair{60, 110}, std::pair{130, 110}}) {
        const auto& p = top_down[y * width + x];
        EXPECT_NE(p, background) << x << "," << y;
        // Groups the sum of the three channels in steps of 30, so small differences do not count
        // as another brightness: 300 and 329 both give 10, while 330 gives 11.
        brightness.insert((p[0] + p[1] + p[2]) / 30);
    }
    EXPECT_GE(brightness.size(), 2u);
    // The quad shows the file upright, 256 texels on 192 pixels: sample the cell centres and the
    // white marks (minified, so within a few steps).
    const auto near = [](const testing::rgba8& a, const testing::rgba8& b) {
        for (int c = 0; c < 4; ++c) {
            if (std::abs(int(a[c]) - int(b[c])) > 3) {
                return false;
            }
        }
        return true;
    };
    // Maps a pixel of the file to the right half: scaled by 192 / 256 and moved right by the width
    // of the left half. File pixel (232, 40) lands in column 366 of row 30.
    const auto shown = [&](int fx, int fy) { return top_down[(fy * 3 / 4) * width + height + fx * 3 / 4]; };
    for (const auto& [cx, cy] : {std::pair{0, 0}, std::pair{3, 0}, std::pair{1, 2}, std::pair{3, 3}}) {
        // Offset 40 lies in the plain part of a cell, beyond the mark and before the border at 61.
        const int fx = cx * 64 + 40, fy = cy * 64 + 40;
        EXPECT_TRUE(near(shown(fx, fy), image[fy * 256 + fx])) << "cell " << cx << "," << cy;
        // Offset 8 lies inside the white mark, which would sit in another corner if the image were
        // flipped or turned.
        EXPECT_TRUE(near(shown(cx * 64 + 8, cy * 64 + 8), testing::rgba8{255, 255, 255, 255}))
            << "mark " << cx << "," << cy;
    }
}

} // namespace
} // namespace kelmora::gl
