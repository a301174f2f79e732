/*
 * Decodes a PNG file and uploads its pixels as a mipmapped texture; the pixel buffer belongs to
 * the local image, so it lasts until the upload call has returned.
 */
#include "kelmora_base/devices/gl/png_texture.h"

#include "kelmora_base/devices/gl/detail/new_texture.h"
#include "kelmora_base/devices/gl/png_decoder.h"

namespace kelmora::gl {

GLuint make_png_texture(const std::string& path)
{
    const decoded_png image = decode_png_file(path, static_cast<std::uint32_t>(detail::max_texture_size()));
    return detail::make_mipmapped_texture(image.components, static_cast<GLsizei>(image.width),
                                          static_cast<GLsizei>(image.height), image.format, image.pixels.data());
}

} // namespace kelmora::gl
