/*
 * Provokes real OpenGL errors and framebuffer states, then compares the text of the resulting
 * exceptions with exact strings. message_of runs a check and turns its exception into a string, so
 * a check that stays silent fails as an ordinary mismatch. ErrorCheck and FramebufferCheck inherit
 * the current context and the emptied error queue from GlTest, and FramebufferCheck adds a
 * framebuffer and a texture of its own. The two tests of pure text functions use no fixture, since
 * they only map numbers to strings.
 */
#include "kelmora_base/devices/gl/error_checks.h"
#include "tests/kelmora_base/devices/gl/GlTestSupport.h"

#include <GL/glu.h>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace kelmora::gl {
namespace {

using testing::GlTest;

// Catches only std::runtime_error. An exception of another type passes through and fails the test
// by itself.
std::string message_of(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(nothing thrown)";
}

struct error_case {
    const char* name;
    std::function<void()> provoke;
    const char* text;
};

class ErrorCheck : public GlTest, public ::testing::WithParamInterface<error_case> {};

// Reading an error clears it, so the error is provoked a second time before check_error_at has
// anything to report.
TEST_P(ErrorCheck, ReportsTheErrorOnceWithAndWithoutAPlace)
{
    GetParam().provoke();
    EXPECT_EQ(message_of([] { check_error(); }), std::string("OpenGL Error: ") + GetParam().text);
    // Passes only if the throwing call before it also took the error out of the queue.
    EXPECT_NO_THROW(check_error());
    GetParam().provoke();
    EXPECT_EQ(message_of([] { check_error_at("Location A"); }),
              std::string("OpenGL Error: ") + GetParam().text + " at Location A");
    EXPECT_NO_THROW(check_error_at("Location A"));
}

// A value that is no capability, a negative viewport size and a glEnd without glBegin each raise
// one kind of error. The last argument names the cases, and such names may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Provoked, ErrorCheck,
                         ::testing::Values(error_case{"InvalidEnum", [] { glEnable(0xFFFF); }, "invalid enumerant"},
                                           error_case{"InvalidValue", [] { glViewport(0, 0, -1, -1); },
                                                      "invalid value"},
                                           error_case{"InvalidOperation", [] { glEnd(); }, "invalid operation"}),
                         [](const auto& info) { return info.param.name; });

TEST(ErrorText, CodesGluDoesNotKnowGetTheirNumber)
{
    // GLU has no text for these; it answers null, which must not reach a stream.
    ASSERT_EQ(gluErrorString(GL_CONTEXT_LOST), nullptr);
    EXPECT_EQ(error_text(GL_CONTEXT_LOST), "unknown error 0x507");
    EXPECT_EQ(error_text(0xBEEF), "unknown error 0xbeef");
    EXPECT_EQ(error_text(GL_OUT_OF_MEMORY), "out of memory");
}

TEST(FramebufferStatusText, EveryStatusHasItsText)
{
    // The last three rows expect the fallback text, in hex without a 0x prefix. 0x8CD5 is the
    // status of a complete framebuffer and has no message of its own.
    const std::pair<GLenum, const char*> table[] = {
        {0x8CD6, "some attachment is incomplete"},
        {0x8CD7, "at least one image must be attached"},
        {0x8CD9, "some attached images are not of uniform width and height"},
        {0x8CDA, "all color attachments do not have the same internal format"},
        {0x8CDB,
         "the value of FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE_EXT must not be NONE for any color attachment point(s) "
         "named by DRAW_BUFFERi"},
        {0x8CDC,
         "if READ_BUFFER is not NONE, then the value of FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE_EXT must not be NONE "
         "for the color attachment point named by READ_BUFFER"},
        {0x8CDD,
         "the combination of internal formats of the attached images violates an implementation-dependent set of "
         "restrictions"},
        {0x8CD8, "unknown error 8cd8"},
        {0x8CD5, "unknown error 8cd5"},
        {0, "unknown error 0"},
    };
    for (const auto& [status, text] : table) {
        EXPECT_EQ(framebuffer_status_text(status), text) << std::hex << status;
    }
}

class FramebufferCheck : public GlTest {
protected:
    void SetUp() override
    {
        // The base class makes the context current, so it has to run before the first OpenGL call
        // here.
        GlTest::SetUp();
        glGenFramebuffersEXT(1, &framebuffer);
        glGenTextures(1, &texture);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
    }
    void TearDown() override
    {
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        glDeleteFramebuffersEXT(1, &framebuffer);
        glDeleteTextures(1, &texture);
        // Runs last because it expects an empty error queue, which then covers the deletions above
        // too.
        GlTest::TearDown();
    }
    // A null pointer allocates the image without filling it. With 8 x 8 the attachment is
    // complete; with 0 x 0 the texture has no storage and the attachment is incomplete.
    void attach(GLsizei width, GLsizei height)
    {
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);
        glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, texture, 0);
    }

    GLuint framebuffer = 0;
    GLuint texture = 0;
};

TEST_F(FramebufferCheck, AFramebufferWithoutImagesIsMissingAnAttachment)
{
    // Confirms that the driver reports the intended status before the text made from it is
    // compared.
    ASSERT_EQ(glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT), 0x8CD7u);
    EXPECT_EQ(message_of([] { check_framebuffer(); }), "OpenGL FrameBuffer Error: at least one image must be attached");
}

TEST_F(FramebufferCheck, AnImageWithoutStorageIsAnIncompleteAttachment)
{
    attach(0, 0);
    ASSERT_EQ(glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT), 0x8CD6u);
    EXPECT_EQ(message_of([] { check_framebuffer(); }), "OpenGL FrameBuffer Error: some attachment is incomplete");
}

TEST_F(FramebufferCheck, ACompleteFramebufferPasses)
{
    attach(8, 8);
    EXPECT_NO_THROW(check_framebuffer());
}

} // namespace
} // namespace kelmora::gl
