/*
 * Checks project and unproject against the fixed-function transform, computed here from the
 * matrices OpenGL reports. SetUp fixes the viewport, perspective and modelview that the comparison
 * relies on, and TearDown resets both matrices. The failure test swaps in modelview matrices for
 * which no answer exists and expects the point's coordinates in the message.
 */
#include "kelmora_base/devices/gl/projection.h"

#include "tests/kelmora_base/devices/gl/GlTestSupport.h"

#include <GL/glu.h>
#include <gtest/gtest.h>
#include <stdexcept>

namespace kelmora::gl {
namespace {

class Projection : public testing::GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        // The viewport is off the origin and not square, so a lost offset or swapped axes would
        // change the result. transform_by_hand repeats these four numbers and must change with
        // them.
        glViewport(10, 20, 200, 100);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(45, 2, 1, 50);
        // Modelview stays the current matrix mode, which the failure test relies on when it loads
        // other matrices.
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslated(0.5, -0.25, -10);
        glRotated(30, 0, 1, 0);
    }
    void TearDown() override
    {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        GlTest::TearDown();
    }
};

// The fixed-function transform written out: modelview, projection, divide, viewport, depth range.
point3 transform_by_hand(const point3& p)
{
    GLdouble mv[16], pr[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    glGetDoublev(GL_PROJECTION_MATRIX, pr);
    const double in[4] = {p.x, p.y, p.z, 1};
    double eye[4] = {}, clip[4] = {};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // OpenGL returns matrices column by column, so row r of column c is at c * 4 + r.
            eye[r] += mv[c * 4 + r] * in[c];
        }
    }
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            clip[r] += pr[c * 4 + r] * eye[c];
        }
    }
    // Maps -1..1 to the viewport from SetUp and to the default depth range 0..1. A point at the
    // centre, 0, 0, 0 after the divide, lands at 110, 70, 0.5.
    return {10 + 200 * (clip[0] / clip[3] + 1) / 2, 20 + 100 * (clip[1] / clip[3] + 1) / 2,
            (clip[2] / clip[3] + 1) / 2};
}

TEST_F(Projection, ProjectsAsTheTransformAndUnprojectsBack)
{
    for (const point3 p : {point3(0, 0, 0), point3(1, 2, 3), point3(-2, 0.5, -4), point3(3, -1, 1)}) {
        const point3 w = project(p);
        const point3 expected = transform_by_hand(p);
        EXPECT_NEAR(w.x, expected.x, 1e-9) << p.to_string();
        EXPECT_NEAR(w.y, expected.y, 1e-9) << p.to_string();
        EXPECT_NEAR(w.z, expected.z, 1e-12) << p.to_string();
        const point3 back = unproject(w);
        EXPECT_NEAR(back.x, p.x, 1e-6);
        EXPECT_NEAR(back.y, p.y, 1e-6);
        EXPECT_NEAR(back.z, p.z, 1e-6);
    }
}

TEST_F(Projection, FailuresNameThePoint)
{
    // A point in the eye's plane has w = 0 and no window position.
    glLoadIdentity();
    // With the identity as modelview the eye z is the point's own z, and a perspective matrix sets
    // the clip w to -z, here 0.
    try {
        project(point3(1, 2, 0));
        ADD_FAILURE() << "no throw";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Could not project point: [x:1 y:2 z:0]");
    }
    // A singular transform cannot be inverted.
    const GLdouble zero[16] = {};
    // A zero modelview makes its product with the projection zero as well, so there is no inverse.
    glLoadMatrixd(zero);
    try {
        unproject(point3(1, 2.5, 0.5));
        ADD_FAILURE() << "no throw";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Could not unproject point: [x:1 y:2.5 z:0.5]");
    }
}

} // namespace
} // namespace kelmora::gl
