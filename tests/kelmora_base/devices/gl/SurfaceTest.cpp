/*
 * Tests surface, a framebuffer with a colour texture and an optional depth renderbuffer, by
 * querying its objects and by drawing into it and reading the pixels back. Parameterised tests
 * cover formats, pixel coverage and depth testing for several kinds; the others cover resizing,
 * failures and destruction. Errors are provoked either with an invalid enum, which leaves one
 * pending, or with a size OpenGL must refuse. Sentinel objects bound beforehand reveal a binding
 * that is changed and not put back.
 */
#include "kelmora_base/devices/gl/surface.h"

#include "kelmora_base/devices/gl/drawing.h"
#include "kelmora_base/devices/gl/viewport.h"
#include "tests/kelmora_base/devices/gl/GlTestSupport.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace kelmora::gl {
namespace {

using testing::GlTest;
using testing::read_rgba8;
using testing::render_into;

// The four flags are in the order the surface constructor takes them after the size.
struct kind {
    const char* name;
    bool rectangle;
    bool depth;
    bool linear;
    bool half_float;
};

// Queries level 0 of the surface's texture. The query works on the bound texture, so the previous
// binding of that target is saved and put back, and a check does not disturb the state under test.
GLint texture_level_parameter(const surface& s, GLenum parameter)
{
    GLint previous = 0;
    glGetIntegerv(s.binding_query(), &previous);
    glBindTexture(s.target(), s.texture());
    GLint value = 0;
    glGetTexLevelParameteriv(s.target(), 0, parameter, &value);
    glBindTexture(s.target(), static_cast<GLuint>(previous));
    return value;
}

GLint attachment_type(const surface& s, GLenum attachment)
{
    const render_into bound(s);
    // Starts at -1 because GL_NONE is 0: a query that fails must not look like a missing
    // attachment.
    GLint type = -1;
    glGetFramebufferAttachmentParameterivEXT(GL_FRAMEBUFFER_EXT, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE_EXT,
                                             &type);
    return type;
}

class SurfaceKind : public GlTest, public ::testing::WithParamInterface<kind> {};

TEST_P(SurfaceKind, HasItsFormatsAndAttachments)
{
    const kind k = GetParam();
    const surface s({64, 64}, k.rectangle, k.depth, k.linear, k.half_float);
    EXPECT_EQ(s.size(), delta2i(64, 64));
    EXPECT_EQ(s.target(), k.rectangle ? GLenum(GL_TEXTURE_RECTANGLE_ARB) : GLenum(GL_TEXTURE_2D));
    EXPECT_EQ(s.internal_format(), k.half_float ? GLenum(GL_RGBA16F_ARB) : GLenum(GL_RGBA));
    EXPECT_EQ(s.pixel_type(), k.half_float ? GLenum(GL_HALF_FLOAT_ARB) : GLenum(GL_UNSIGNED_BYTE));
    EXPECT_EQ(s.filter(), k.linear ? GL_LINEAR : GL_NEAREST);
    EXPECT_EQ(texture_level_parameter(s, GL_TEXTURE_WIDTH), 64);
    EXPECT_EQ(texture_level_parameter(s, GL_TEXTURE_HEIGHT), 64);
    EXPECT_EQ(texture_level_parameter(s, GL_TEXTURE_INTERNAL_FORMAT),
              k.half_float ? GLint(GL_RGBA16F_ARB) : GLint(GL_RGBA));
    EXPECT_EQ(attachment_type(s, GL_COLOR_ATTACHMENT0_EXT), GL_TEXTURE);
    // Without a depth buffer the attachment point has to be empty, and the renderbuffer name below
    // has to be 0.
    EXPECT_EQ(attachment_type(s, GL_DEPTH_ATTACHMENT_EXT), k.depth ? GL_RENDERBUFFER_EXT : GL_NONE);
    EXPECT_EQ(s.depth_renderbuffer() != 0, k.depth);
}

// A quad drawn in pixel units covers exactly the pixels of its area.
TEST_P(SurfaceKind, AQuadCoversExactlyItsPixels)
{
    const kind k = GetParam();
    const surface s({64, 64}, k.rectangle, k.depth, k.linear, k.half_float);
    const render_into bound(s);
    glMatrixMode(GL_PROJECTION);
    viewport_ortho_2d();
    glMatrixMode(GL_MODELVIEW);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3f(1, 1, 1);
    // Position 8, 16 and size 20 x 12 cover columns 8 to 27 and rows 16 to 27; 28 is the first one
    // outside in both directions.
    const area a(8, 16, 20, 12);
    draw_quad_xy(a, 0.0);
    glColor3f(0, 1, 0);
    // A single pixel in the far corner catches an error of one pixel at the surface's edge, where
    // the larger quad does not reach.
    draw_quad_xy(area(63, 63, 1, 1), 0.0);
    const auto pixels = read_rgba8(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const bool inside = x >= 8 && x < 28 && y >= 16 && y < 28;
            const bool corner = x == 63 && y == 63;
            // Only the white quad sets red, while white and green both set green, so the two
            // channels tell the quads apart.
            ASSERT_EQ(pixels[y * 64 + x][0], inside ? 255 : 0) << x << "," << y;
            ASSERT_EQ(pixels[y * 64 + x][1], inside || corner ? 255 : 0) << x << "," << y;
        }
    }
}

// With a depth buffer the nearer quad wins whatever the order; without one the last drawn.
TEST_P(SurfaceKind, DepthTestKeepsTheNearerQuad)
{
    const kind k = GetParam();
    const surface s({64, 64}, k.rectangle, k.depth, k.linear, k.half_float);
    const render_into bound(s);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // With no depth buffer attached OpenGL lets each fragment pass this test, so the quad drawn
    // last wins.
    glEnable(GL_DEPTH_TEST);
    glColor3f(1, 0, 0);
    // The red quad spans the whole surface and is nearer; the blue one, drawn after it, covers the
    // lower left quarter and is farther away.
    draw_quad_xy(area(-1, -1, 2, 2), -0.5);
    glColor3f(0, 0, 1);
    draw_quad_xy(area(-1, -1, 1, 1), 0.5);
    glDisable(GL_DEPTH_TEST);
    const auto pixels = read_rgba8(64, 64);
    // Pixel 10, 10 lies under both quads; 50, 50 below lies under the red one only and must be red
    // for each kind.
    const auto& behind = pixels[10 * 64 + 10];
    EXPECT_EQ(behind[0], k.depth ? 255 : 0);
    EXPECT_EQ(behind[2], k.depth ? 0 : 255);
    EXPECT_EQ(pixels[50 * 64 + 50][0], 255);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SurfaceKind,
    ::testing::Values(kind{"Bytes", false, false, false, false}, kind{"BytesDepth", false, true, true, false},
                      kind{"HalfFloat", false, false, true, true}, kind{"HalfFloatDepth", false, true, false, true},
                      kind{"Rectangle", true, false, false, false}, kind{"RectangleDepth", true, true, true, false}),
    [](const auto& info) { return info.param.name; });

using Surface = GlTest;

TEST_F(Surface, HalfFloatKeepsValuesAboveOne)
{
    // Runs the same clear with a half-float and a byte format: the first keeps 2.5 and 1.5, the
    // second clamps both to 1.
    for (const bool half : {true, false}) {
        const surface s({64, 64}, false, false, false, half);
        const render_into bound(s);
        glClearColor(2.5f, 0.25f, 1.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        const auto pixels = testing::read_rgba_float(64, 64);
        EXPECT_FLOAT_EQ(pixels[33][0], half ? 2.5f : 1.0f);
        // Half float stores 0.25 exactly, so no tolerance is needed. A byte stores 64, which reads
        // back as about 0.251.
        EXPECT_NEAR(pixels[33][1], 0.25f, half ? 0.0 : 0.003);
        EXPECT_FLOAT_EQ(pixels[33][2], half ? 1.5f : 1.0f);
    }
    // Puts the clear colour back to OpenGL's initial value for later tests.
    glClearColor(0, 0, 0, 0);
}

TEST_F(Surface, AnEmptySurfaceGetsStorageOnlyWhenResized)
{
    // The objects get their names at once, but a level width of 0 shows that the texture has no
    // image yet.
    surface s({0, 0}, false, true, false, false);
    EXPECT_NE(s.framebuffer(), 0u);
    EXPECT_NE(s.texture(), 0u);
    EXPECT_NE(s.depth_renderbuffer(), 0u);
    EXPECT_EQ(s.size(), delta2i(0, 0));
    EXPECT_EQ(texture_level_parameter(s, GL_TEXTURE_WIDTH), 0);
    s.set_size({0, 0});
    EXPECT_EQ(texture_level_parameter(s, GL_TEXTURE_WIDTH), 0);
    // The first real size must give storage to the same objects and leave them attached; the
    // checks below expect a complete framebuffer.
    s.set_size({64, 32});
    EXPECT_EQ(s.size(), delta2i(64, 32));
    EXPECT_EQ(texture_level_parameter(s, GL_TEXTURE_WIDTH), 64);
    EXPECT_EQ(texture_level_parameter(s, GL_TEXTURE_HEIGHT), 32);
    const render_into bound(s);
    GLint name = 0;
    glGetFramebufferAttachmentParameterivEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT,
                                             GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME_EXT, &name);
    EXPECT_EQ(GLuint(name), s.texture());
    EXPECT_EQ(glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT), GLenum(GL_FRAMEBUFFER_COMPLETE_EXT));
}

// The same size makes no OpenGL call: a pending error is neither read nor reported, and the
// content stays.
TEST_F(Surface, TheSameSizeMakesNoCallAndKeepsTheContent)
{
    surface s({64, 64}, false, true, false, false);
    {
        const render_into bound(s);
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // An invalid enum leaves GL_INVALID_ENUM pending. If set_size asked for errors it would
    // consume this one, and the list below would come back empty.
    glEnable(0xFFFF);
    EXPECT_NO_THROW(s.set_size({64, 64}));
    EXPECT_EQ(testing::drain_errors(), std::vector<GLenum>{GL_INVALID_ENUM});
    const render_into bound(s);
    // Index 100 is column 36 of row 1; it is still green if the texture was not allocated again.
    EXPECT_EQ(read_rgba8(64, 64)[100], (testing::rgba8{0, 255, 0, 255}));
    glClearColor(0, 0, 0, 0);
}

// Holds a nonzero object on each of the four binding points a surface may touch. Code that resets
// a binding to 0 instead of restoring it is then noticed by expect_bound.
struct sentinels {
    GLuint texture_2d = 0, texture_rectangle = 0, renderbuffer = 0, framebuffer = 0;

    sentinels()
    {
        glGenTextures(1, &texture_2d);
        glGenTextures(1, &texture_rectangle);
        glGenRenderbuffersEXT(1, &renderbuffer);
        glGenFramebuffersEXT(1, &framebuffer);
        glBindTexture(GL_TEXTURE_2D, texture_2d);
        glBindTexture(GL_TEXTURE_RECTANGLE_ARB, texture_rectangle);
        glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, renderbuffer);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
    }
    ~sentinels()
    {
        // Unbinds before deleting, so no binding point is left on a deleted name.
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindTexture(GL_TEXTURE_RECTANGLE_ARB, 0);
        glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        glDeleteTextures(1, &texture_2d);
        glDeleteTextures(1, &texture_rectangle);
        glDeleteRenderbuffersEXT(1, &renderbuffer);
        glDeleteFramebuffersEXT(1, &framebuffer);
    }
    void expect_bound() const
    {
        GLint t2 = 0, tr = 0, rb = 0, fb = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &t2);
        glGetIntegerv(GL_TEXTURE_BINDING_RECTANGLE_ARB, &tr);
        glGetIntegerv(GL_RENDERBUFFER_BINDING_EXT, &rb);
        glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &fb);
        EXPECT_EQ(GLuint(t2), texture_2d);
        EXPECT_EQ(GLuint(tr), texture_rectangle);
        EXPECT_EQ(GLuint(rb), renderbuffer);
        EXPECT_EQ(GLuint(fb), framebuffer);
    }
};

TEST_F(Surface, BindingsAreRestoredAroundSentinelsAlsoOnFailure)
{
    // Declared before the surfaces, so it outlives them and sees the effects of their destruction.
    const sentinels bound;
    for (const bool rectangle : {false, true}) {
        surface s({16, 16}, rectangle, true, false, false);
        bound.expect_bound();
        s.set_size({32, 8});
        bound.expect_bound();
        // A negative width is an invalid value for OpenGL; the bindings must be restored on the
        // way out of the exception too.
        EXPECT_THROW(s.set_size({-4, 4}), std::runtime_error);
        bound.expect_bound();
    }
    // Both surfaces have been destroyed by now, so this check includes their destructors.
    bound.expect_bound();
}

// Asks the driver for its limit, so that one more is refused on any machine.
GLint max_texture_size()
{
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

// A failed resize stores no size, so a retry does the work again instead of returning at once
// with a broken surface.
TEST_F(Surface, AFailedResizeCanBeRetried)
{
    surface s({64, 64}, false, true, false, false);
    const delta2i too_big(max_texture_size() + 1, 4);
    try {
        s.set_size(too_big);
        ADD_FAILURE() << "no throw";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "OpenGL Error: invalid value at updating texture for surface");
    }
    // After a failure the size equals no valid request, so the next call cannot take the early
    // return for an unchanged size.
    EXPECT_EQ(s.size(), delta2i(-1, -1));
    EXPECT_THROW(s.set_size(too_big), std::runtime_error);
    // This is the size from before the failure. Had it been kept, the call would return at once
    // and the texture would stay without its storage.
    s.set_size({64, 64});
    EXPECT_EQ(s.size(), delta2i(64, 64));
    EXPECT_EQ(texture_level_parameter(s, GL_TEXTURE_WIDTH), 64);
    const render_into bound(s);
    EXPECT_EQ(glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT), GLenum(GL_FRAMEBUFFER_COMPLETE_EXT));
}

TEST_F(Surface, AFailingConstructionLeavesNoObjects)
{
    // Generating and deleting one name shows where the driver's numbering stands; the loop below
    // checks up to seven names beyond it.
    GLuint probe = 0;
    glGenFramebuffersEXT(1, &probe);
    glDeleteFramebuffersEXT(1, &probe);
    // The destructor does not run for an object whose constructor throws, so the objects made up
    // to that point have to be released during construction.
    EXPECT_THROW(surface({max_texture_size() + 1, 1}, false, true, false, false), std::runtime_error);
    for (GLuint name = 1; name < probe + 8; ++name) {
        EXPECT_FALSE(glIsFramebufferEXT(name)) << name;
    }
}

TEST_F(Surface, DestructionDeletesItsObjectsAndReportsErrorsToStandardError)
{
    GLuint framebuffer = 0, texture = 0, renderbuffer = 0;
    ::testing::internal::CaptureStderr();
    {
        const surface s({8, 8}, false, true, false, false);
        // The names are copied out because the surface no longer exists when they are checked.
        framebuffer = s.framebuffer();
        texture = s.texture();
        renderbuffer = s.depth_renderbuffer();
        // Leaves an error pending for the destructor to find at the closing brace. It is expected
        // to print the error instead of throwing, and still to delete all three objects.
        glEnable(0xFFFF);
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "OpenGL Error: invalid enumerant at deleting surface\n");
    EXPECT_FALSE(glIsFramebufferEXT(framebuffer));
    EXPECT_FALSE(glIsTexture(texture));
    EXPECT_FALSE(glIsRenderbufferEXT(renderbuffer));
}

} // namespace
} // namespace kelmora::gl
