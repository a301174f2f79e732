#pragma once

#include "kelmora_base/foundation/delta2i.h"

#include <GL/gl.h>

namespace kelmora::gl {

// An off-screen render target: a framebuffer object with a colour texture (attachment 0) and an
// optional 24-bit depth renderbuffer, owned by the surface. Its objects belong to the context
// current when it was made; construct, resize and destroy it with that context current.
class surface {
public:
    // Throws std::runtime_error when an object cannot be made or the framebuffer is incomplete;
    // nothing is left behind then. A size of (0, 0) gives the texture no storage until resized.
    surface(const delta2i& size, bool rectangle_texture, bool depth_buffer, bool linear_filtering, bool half_float);
    surface(const surface&) = delete;
    surface& operator=(const surface&) = delete;
    // An OpenGL error while deleting is written to standard error.
    ~surface();

    // Reallocates the texture and depth storage and reattaches them; the current size makes no
    // OpenGL call. The size is stored only once everything succeeded: after a failure size() is
    // (-1, -1), so that any later resize, the old size included, does the work again. The
    // texture, renderbuffer and framebuffer bindings are kept, also on a throw.
    void set_size(const delta2i& new_size);

    GLuint framebuffer() const noexcept { return framebuffer_; }
    GLuint texture() const noexcept { return texture_; }
    // 0 without a depth buffer.
    GLuint depth_renderbuffer() const noexcept { return depth_renderbuffer_; }
    const delta2i& size() const noexcept { return size_; }
    GLenum internal_format() const noexcept { return internal_format_; }
    GLenum pixel_type() const noexcept { return pixel_type_; }
    GLint filter() const noexcept { return filter_; }
    GLenum target() const noexcept { return target_; }
    GLenum binding_query() const noexcept { return binding_query_; }

private:
    void delete_objects() noexcept;

    GLuint framebuffer_ = 0;
    GLuint texture_ = 0;
    GLuint depth_renderbuffer_ = 0;
    delta2i size_;
    GLenum internal_format_;
    GLenum pixel_type_;
    GLint filter_;
    GLenum target_;
    GLenum binding_query_;
};

} // namespace kelmora::gl
