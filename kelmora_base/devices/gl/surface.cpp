/*
 * Creates, resizes and deletes the OpenGL objects of an off-screen render target. The constructor
 * fixes formats and target, generates the names and leaves storage and attachment to set_size,
 * which later resizes use too. Each phase binds one object under a guard that restores the
 * previous binding at the end of its block. The stored size doubles as a validity mark: it is set
 * only after the last check.
 */
#include "kelmora_base/devices/gl/surface.h"

#include "kelmora_base/devices/gl/detail/binding_guard.h"
#include "kelmora_base/devices/gl/error_checks.h"

#include <exception>
#include <iostream>

namespace kelmora::gl {

namespace {

// No real size is negative, so this value differs from any size a caller would ask for.
constexpr delta2i unknown_size{-1, -1};

} // namespace

// The target and its binding query are chosen together, since the guard in set_size must save and
// restore the binding of the very target it changes.
surface::surface(const delta2i& size, bool rectangle_texture, bool depth_buffer, bool linear_filtering, bool half_float)
    : internal_format_(half_float ? GL_RGBA16F_ARB : GL_RGBA)
    , pixel_type_(half_float ? GL_HALF_FLOAT_ARB : GL_UNSIGNED_BYTE)
    , filter_(linear_filtering ? GL_LINEAR : GL_NEAREST)
    , target_(rectangle_texture ? GL_TEXTURE_RECTANGLE_ARB : GL_TEXTURE_2D)
    , binding_query_(rectangle_texture ? GL_TEXTURE_BINDING_RECTANGLE_ARB : GL_TEXTURE_BINDING_2D)
{
    // The names start at 0, so the cleanup below can tell which objects had been generated when a
    // step threw.
    try {
        glGenFramebuffersEXT(1, &framebuffer_);
        check_error_at("Location A");
        glGenTextures(1, &texture_);
        check_error_at("Location B");
        if (depth_buffer) {
            glGenRenderbuffersEXT(1, &depth_renderbuffer_);
            check_error_at("Location C");
        }
        check_error_at("constructing surface");
        set_size(size);
    } catch (...) {
        // The destructor does not run for a surface that never came into being.
        delete_objects();
        throw;
    }
}

surface::~surface()
{
    delete_objects();
    // An exception leaving a destructor would end the program, so the error is only reported.
    try {
        check_error_at("deleting surface");
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
    }
}

void surface::delete_objects() noexcept
{
    if (framebuffer_ != 0) {
        glDeleteFramebuffersEXT(1, &framebuffer_);
    }
    if (depth_renderbuffer_ != 0) {
        glDeleteRenderbuffersEXT(1, &depth_renderbuffer_);
    }
    if (texture_ != 0) {
        glDeleteTextures(1, &texture_);
    }
    // Zeroed names turn a second call into a no-op.
    framebuffer_ = texture_ = depth_renderbuffer_ = 0;
}

void surface::set_size(const delta2i& new_size)
{
    if (new_size == size_) {
        return;
    }
    // Until every step has succeeded the storage matches no size, so any later resize redoes it.
    size_ = unknown_size;
    {
        const detail::texture_binding_guard binding(target_, binding_query_);
        glBindTexture(target_, texture_);
        // The null pointer allocates storage without uploading pixels; only level 0 is defined.
        glTexImage2D(target_, 0, static_cast<GLint>(internal_format_), new_size.dx, new_size.dy, 0, GL_RGBA,
                     pixel_type_, nullptr);
        // The default minifying filter of a 2D texture expects mipmaps, so without this the
        // single-level texture would be incomplete.
        glTexParameteri(target_, GL_TEXTURE_MIN_FILTER, filter_);
        glTexParameteri(target_, GL_TEXTURE_MAG_FILTER, filter_);
        check_error_at("updating texture for surface");
    }
    if (depth_renderbuffer_ != 0) {
        const detail::binding_guard binding(GL_RENDERBUFFER_EXT, GL_RENDERBUFFER_BINDING_EXT, &glBindRenderbufferEXT);
        glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, depth_renderbuffer_);
        // The depth storage follows the texture's size, as the framebuffer extension requires
        // attachments of equal dimensions.
        glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT24, new_size.dx, new_size.dy);
        check_error_at("updating of the depth renderbuffer for surface");
    }
    {
        const detail::binding_guard binding(GL_FRAMEBUFFER_EXT, GL_FRAMEBUFFER_BINDING_EXT, &glBindFramebufferEXT);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer_);
        glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, target_, texture_, 0);
        check_error_at("Location E");
        // Without a depth buffer the name is 0, which leaves the depth attachment empty.
        glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT,
                                     depth_renderbuffer_);
        check_error_at("Location F");
        // Completeness is a property of the bound framebuffer, so this comes before the guard's
        // block ends.
        check_framebuffer();
    }
    check_error_at("setting size of framebuffer for surface");
    size_ = new_size;
}

} // namespace kelmora::gl
