/*
 * Uploads an image as a new mipmapped 2D texture and reports the largest side OpenGL accepts. The
 * new name stays owned by a local object until every step has succeeded, while two guards hold the
 * changed binding and unpack alignment. Only then is the name released to the caller.
 */
#include "kelmora_base/devices/gl/detail/new_texture.h"

#include "kelmora_base/devices/gl/detail/binding_guard.h"
#include "kelmora_base/devices/gl/error_checks.h"
#include "kelmora_base/foundation/outputstringstream.h"

#include <GL/glu.h>
#include <stdexcept>

namespace kelmora::gl::detail {

namespace {

bool is_power_of_two(GLsizei n)
{
    // A power of two shares no bit with its predecessor: 8 & 7 is 0, but 12 & 11 is 8.
    return n > 0 && (n & (n - 1)) == 0;
}

} // namespace

GLuint make_mipmapped_texture(GLint internal_format, GLsizei width, GLsizei height, GLenum format, const void* pixels)
{
    new_texture texture;
    {
        // The inner block restores binding and alignment before the name is released; on an
        // exception the guards also go first, then the texture.
        const texture_binding_guard binding(GL_TEXTURE_2D, GL_TEXTURE_BINDING_2D);
        const unpack_alignment_guard alignment;
        glBindTexture(GL_TEXTURE_2D, texture.get());
        glTexImage2D(GL_TEXTURE_2D, 0, internal_format, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
        if (is_power_of_two(width) && is_power_of_two(height)) {
            // GLU returns 0 on success and otherwise an error code, which glGetError need not
            // report.
            const GLint status =
                gluBuild2DMipmaps(GL_TEXTURE_2D, internal_format, width, height, format, GL_UNSIGNED_BYTE, pixels);
            if (status != 0) {
                outputstringstream out;
                out << "OpenGL Error: " << error_text(static_cast<GLenum>(status)) << " at building mipmaps";
                throw std::runtime_error(out.str());
            }
        } else {
            // GLU would rescale the image to powers of two and replace level 0 with the result.
            glGenerateMipmapEXT(GL_TEXTURE_2D);
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        check_error_at("loading texture");
    }
    return texture.release();
}

GLint max_texture_size()
{
    // Stays 0 if the query fails.
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

} // namespace kelmora::gl::detail
