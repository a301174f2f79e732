/*
 * Checks the projection helpers against pixels read back from a surface, against matrices read
 * back from OpenGL and against GLU's own projection. The helpers take no window size, so each
 * result depends on the viewport in force when they are called. They also act on the current
 * matrix, which is why the projection stack is selected before a call and modelview restored after
 * it.
 */
#include "kelmora_base/devices/gl/viewport.h"

#include "kelmora_base/devices/gl/drawing.h"
#include "kelmora_base/devices/gl/surface.h"
#include "tests/kelmora_base/devices/gl/GlTestSupport.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

namespace kelmora::gl {
namespace {

using testing::GlTest;

using Viewport = GlTest;

// Four different numbers make a swapped position or size show up.
TEST_F(Viewport, ReadsTheCurrentViewport)
{
    glViewport(3, 5, 40, 20);
    EXPECT_EQ(viewport(), area(3, 5, 40, 20));
}

struct ortho_case {
    int width;
    int height;
    // The pixel span of the quad -size ... size on each axis.
    int x0, x1, y0, y1;
};

class ViewportOrtho : public GlTest, public ::testing::WithParamInterface<ortho_case> {};

// The shorter side spans -size ... size, the longer one keeps the aspect.
TEST_P(ViewportOrtho, ShorterSideSpansMinusSizeToSize)
{
    const ortho_case c = GetParam();
    const surface s({c.width, c.height}, false, false, false, false);
    // Declared after the surface and so destroyed before it, while the surface still exists.
    const testing::render_into target(s);
    glMatrixMode(GL_PROJECTION);
    // Half size 0.5 makes the shorter side one unit long. At 200x100 a unit is 100 pixels, so the
    // unit quad covers x 50 to 150 and the full height.
    viewport_ortho(0.5, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 1, 1);
    draw_quad_xy(area(-0.5, -0.5, 1.0, 1.0), 0.0);
    const auto pixels = testing::read_rgba8(c.width, c.height);
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            const bool inside = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
            // The quad is white on black, so the red channel alone tells inside from outside. The
            // assertion ends the test at the first wrong pixel instead of reporting thousands.
            ASSERT_EQ(pixels[y * c.width + x][0], inside ? 255 : 0) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Aspects, ViewportOrtho,
                         ::testing::Values(ortho_case{200, 100, 50, 150, 0, 100}, ortho_case{100, 200, 0, 100, 50, 150},
                                           ortho_case{64, 64, 0, 64, 0, 64}),
                         [](const auto& info) {
                             // GoogleTest accepts just letters, digits and underscores here, and
                             // the names must differ, as in 200x100.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST_F(Viewport, OrthoBoxesOfTheThreeAspects)
{
    struct box_case {
        int width, height;
        double left, right, bottom, top;
    };
    for (const box_case c :
         {box_case{200, 100, -2, 2, -1, 1}, box_case{100, 200, -1, 1, -2, 2}, box_case{50, 50, -1, 1, -1, 1}}) {
        glViewport(0, 0, c.width, c.height);
        glMatrixMode(GL_PROJECTION);
        // Starting from identity makes the matrix read back the helper's projection alone.
        glLoadIdentity();
        viewport_ortho(1.0, -1.0, 1.0);
        GLdouble m[16];
        glGetDoublev(GL_PROJECTION_MATRIX, m);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        // glOrtho: m[0] = 2 / (r - l), m[5] = 2 / (t - b), symmetric boxes have no offset.
        EXPECT_DOUBLE_EQ(m[0], 2.0 / (c.right - c.left)) << c.width << "x" << c.height;
        EXPECT_DOUBLE_EQ(m[5], 2.0 / (c.top - c.bottom)) << c.width << "x" << c.height;
        EXPECT_DOUBLE_EQ(m[12], 0.0);
        EXPECT_DOUBLE_EQ(m[13], 0.0);
        // Depth scale of glOrtho, -2 / (far - near): with -1 and 1 this is -2 / 2.
        EXPECT_DOUBLE_EQ(m[10], -1.0);
    }
}

TEST_F(Viewport, Ortho2dMapsUnitsToPixelsWhateverTheOrigin)
{
    const surface s({32, 16}, false, false, false, false);
    const testing::render_into target(s);
    glViewport(0, 0, 32, 16);
    glMatrixMode(GL_PROJECTION);
    viewport_ortho_2d();
    GLdouble m[16];
    glGetDoublev(GL_PROJECTION_MATRIX, m);
    glMatrixMode(GL_MODELVIEW);
    EXPECT_DOUBLE_EQ(m[0], 2.0 / 32);
    EXPECT_DOUBLE_EQ(m[5], 2.0 / 16);
    // A translation of -1 puts unit 0 at the left edge: 2 / 32 * 0 - 1 = -1, and unit 32 lands on
    // +1.
    EXPECT_DOUBLE_EQ(m[12], -1.0);
    EXPECT_DOUBLE_EQ(m[13], -1.0);

    glViewport(10, 4, 20, 8);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    viewport_ortho_2d();
    glGetDoublev(GL_PROJECTION_MATRIX, m);
    glMatrixMode(GL_MODELVIEW);
    // 0.1 has no exact binary form and the matrix may pass through floats, hence the float
    // comparison. The powers of two above survive that exactly.
    EXPECT_FLOAT_EQ(m[0], 2.0f / 20);
    // Still -1 with the viewport at x = 10: units count from the viewport's own corner, not the
    // window's.
    EXPECT_DOUBLE_EQ(m[12], -1.0);
}

TEST_F(Viewport, WindowZFromEyeZMatchesGluProject)
{
    struct range_case {
        double near, far;
    };
    for (const range_case r : {range_case{1, 10}, range_case{0.1, 1000}, range_case{2, 3}}) {
        glViewport(0, 0, 64, 64);
        GLdouble projection[16];
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(60, 1, r.near, r.far);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        // With an identity model matrix the point passed to gluProject is already in eye space.
        const GLdouble identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        const GLint view[4] = {0, 0, 64, 64};
        EXPECT_DOUBLE_EQ(window_z_from_eye_z(r.near, r.near, r.far), 0.0);
        EXPECT_DOUBLE_EQ(window_z_from_eye_z(r.far, r.near, r.far), 1.0);
        // Nine distances, both planes included. For 1 to 10, i = 4 gives z = 5.5 and a window
        // depth of 10 * 4.5 / (5.5 * 9), about 0.909, far from the linear 0.5.
        for (int i = 0; i <= 8; ++i) {
            const double z = r.near + (r.far - r.near) * i / 8;
            GLdouble wx = 0, wy = 0, wz = 0;
            // The eye looks down -z, so an eye distance z lies at -z.
            ASSERT_EQ(gluProject(0, 0, -z, identity, projection, view, &wx, &wy, &wz), GL_TRUE);
            // The matrix is kept in floats.
            EXPECT_NEAR(window_z_from_eye_z(z, r.near, r.far), wz, 1e-6) << z;
        }
    }
}

} // namespace
} // namespace kelmora::gl
