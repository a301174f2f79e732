#pragma once

#include <GL/gl.h>

namespace kelmora::gl::detail {

// A texture name that is deleted unless it is released to the caller.
class new_texture {
public:
    new_texture() { glGenTextures(1, &name_); }
    new_texture(const new_texture&) = delete;
    new_texture& operator=(const new_texture&) = delete;
    ~new_texture()
    {
        if (name_ != 0) {
            glDeleteTextures(1, &name_);
        }
    }

    GLuint get() const noexcept { return name_; }
    GLuint release() noexcept
    {
        const GLuint name = name_;
        name_ = 0;
        return name;
    }

private:
    GLuint name_ = 0;
};

// Makes a 2D texture of tightly packed unsigned bytes with a full mipmap chain (built by GLU, or
// by OpenGL for a side that is not a power of two, which GLU would rescale), trilinear
// minifying, linear magnifying and edges clamped; the binding of GL_TEXTURE_2D is kept. Throws on
// an OpenGL or GLU error, leaving no texture behind.
GLuint make_mipmapped_texture(GLint internal_format, GLsizei width, GLsizei height, GLenum format, const void* pixels);

// The largest width or height a texture may have.
GLint max_texture_size();

} // namespace kelmora::gl::detail
