/*
 * Turns OpenGL's error and framebuffer states into exceptions with readable text. The checks ask
 * OpenGL for a code, and only when it signals trouble do they have one of the text functions
 * translate it and throw. They need a current context and must not run between glBegin and glEnd.
 */
#include "kelmora_base/devices/gl/error_checks.h"

#include "kelmora_base/foundation/outputstringstream.h"

#include <GL/glu.h>
#include <stdexcept>

namespace kelmora::gl {

std::string error_text(GLenum code)
{
    // GLU answers null for codes it has no text for (GL_CONTEXT_LOST among them).
    if (const GLubyte* text = gluErrorString(code)) {
        return reinterpret_cast<const char*>(text);
    }
    outputstringstream out;
    // GL_CONTEXT_LOST, for example, gives "unknown error 0x507".
    out << "unknown error 0x" << std::hex << code;
    return out.str();
}

std::string framebuffer_status_text(GLenum status)
{
    switch (status) {
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_EXT:
        return "some attachment is incomplete";
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT_EXT:
        return "at least one image must be attached";
    case GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS_EXT:
        return "some attached images are not of uniform width and height";
    case GL_FRAMEBUFFER_INCOMPLETE_FORMATS_EXT:
        return "all color attachments do not have the same internal format";
    case GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER_EXT:
        return "the value of FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE_EXT must not be NONE for any color attachment "
               "point(s) named by DRAW_BUFFERi";
    case GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER_EXT:
        return "if READ_BUFFER is not NONE, then the value of FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE_EXT must not be "
               "NONE for the color attachment point named by READ_BUFFER";
    case GL_FRAMEBUFFER_UNSUPPORTED_EXT:
        return "the combination of internal formats of the attached images violates an implementation-dependent "
               "set of restrictions";
    // Also reached for 0, which OpenGL returns when the status query itself fails; the text is
    // then "unknown error 0".
    default: {
        outputstringstream out;
        out << "unknown error " << std::hex << status;
        return out.str();
    }
    }
}

void check_error()
{
    // Reading a code also clears it. It may stem from a call long before this one, since OpenGL
    // keeps an error until it is read.
    const GLenum code = glGetError();
    if (code != GL_NO_ERROR) {
        outputstringstream out;
        out << "OpenGL Error: " << error_text(code);
        throw std::runtime_error(out.str());
    }
}

// The place says where the error was noticed, which need not be where it arose: an unread error
// from earlier calls is reported here too.
void check_error_at(const std::string& place)
{
    const GLenum code = glGetError();
    if (code != GL_NO_ERROR) {
        outputstringstream out;
        out << "OpenGL Error: " << error_text(code) << " at " << place;
        throw std::runtime_error(out.str());
    }
}

void check_framebuffer()
{
    // Asks about the framebuffer bound now, so bind and attach before calling.
    const GLenum status = glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT);
    if (status != GL_FRAMEBUFFER_COMPLETE_EXT) {
        outputstringstream out;
        out << "OpenGL FrameBuffer Error: " << framebuffer_status_text(status);
        throw std::runtime_error(out.str());
    }
}

} // namespace kelmora::gl
