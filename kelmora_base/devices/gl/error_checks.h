#pragma once

#include <GL/gl.h>
#include <string>

namespace kelmora::gl {

// Each check reads one error code (the queue is not drained) and throws std::runtime_error
// "OpenGL Error: <text>" when it is not GL_NO_ERROR.
void check_error();
// The same with " at <place>" appended.
void check_error_at(const std::string& place);
// Throws "OpenGL FrameBuffer Error: <text>" unless the bound framebuffer is complete.
void check_framebuffer();

// The GLU text of an error code, or "unknown error 0x<hex>" for a code GLU does not know.
std::string error_text(GLenum code);
// The text of an incomplete framebuffer status, or "unknown error <hex>".
std::string framebuffer_status_text(GLenum status);

} // namespace kelmora::gl
