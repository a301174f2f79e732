#pragma once

#include <GL/gl.h>

namespace kelmora::gl::detail {

// Remembers the object bound to a target and binds it again when the guard goes, also when an
// exception passes.
class binding_guard {
public:
    using bind_function = void (*)(GLenum target, GLuint name);

    binding_guard(GLenum target, GLenum binding_query, bind_function bind) : target_(target), bind_(bind)
    {
        GLint name = 0;
        glGetIntegerv(binding_query, &name);
        previous_ = static_cast<GLuint>(name);
    }
    binding_guard(const binding_guard&) = delete;
    binding_guard& operator=(const binding_guard&) = delete;
    ~binding_guard() { bind_(target_, previous_); }

private:
    GLenum target_;
    bind_function bind_;
    GLuint previous_ = 0;
};

// The texture bound to a target.
class texture_binding_guard : public binding_guard {
public:
    texture_binding_guard(GLenum target, GLenum binding_query) : binding_guard(target, binding_query, &glBindTexture) {}
};

// Rows read tightly packed (alignment 1) while the guard lives; the previous alignment comes back.
class unpack_alignment_guard {
public:
    unpack_alignment_guard()
    {
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &previous_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    }
    unpack_alignment_guard(const unpack_alignment_guard&) = delete;
    unpack_alignment_guard& operator=(const unpack_alignment_guard&) = delete;
    ~unpack_alignment_guard() { glPixelStorei(GL_UNPACK_ALIGNMENT, previous_); }

private:
    GLint previous_ = 4;
};

} // namespace kelmora::gl::detail
