#include "kelmora_base/devices/gl/png_decoder.h"

#include "kelmora_base/devices/file.h"
#include "kelmora_base/foundation/outputstringstream.h"

#include <png.h>

#include <climits>
#include <csetjmp>
#include <stdexcept>

namespace kelmora::gl {

namespace {

constexpr std::size_t signature_size = 8;

// Reads until n bytes or the end of the file; the count read.
std::size_t read_fully(const file_t& file, unsigned char* data, std::size_t n)
{
    std::size_t done = 0;
    while (done < n) {
        const std::size_t want = std::min<std::size_t>(n - done, LONG_MAX);
        const long got = file.read(static_cast<long>(want), data + done);
        if (got <= 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    return done;
}

// The read structure with its information and end information, destroyed together.
struct png_structures {
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_infop end = nullptr;

    png_structures() = default;
    png_structures(const png_structures&) = delete;
    png_structures& operator=(const png_structures&) = delete;
    ~png_structures() { png_destroy_read_struct(&png, info ? &info : nullptr, end ? &end : nullptr); }
};

struct png_header {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bit_depth = 0;
    int color_type = 0;
};

struct layout {
    int components = 0;
    GLenum format = 0;
};

// The functions below arm libpng's error return. libpng leaves them by longjmp, so no object
// with a destructor may live in them; each answers false when libpng reported an error.

bool read_header(png_structp png, png_infop info, png_header* header)
{
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_sig_bytes(png, static_cast<int>(signature_size));
    png_read_info(png, info);
    png_get_IHDR(png, info, &header->width, &header->height, &header->bit_depth, &header->color_type, nullptr, nullptr,
                 nullptr);
    return true;
}

bool apply_transforms(png_structp png, png_infop info, const png_header* header, png_size_t* row_bytes)
{
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    switch (header->color_type) {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        if (header->bit_depth < 8) {
            png_set_expand_gray_1_2_4_to_8(png);
        }
        break;
    case PNG_COLOR_TYPE_PALETTE:
        png_set_palette_to_rgb(png);
        break;
    default:
        break;
    }
    // Only the types with an alpha channel take a transparency chunk as alpha. The palette
    // expansion turns one into alpha by itself, which is stripped again: gray, RGB and palette
    // images load without alpha.
    if (png_get_valid(png, info, PNG_INFO_tRNS) != 0) {
        if ((header->color_type & PNG_COLOR_MASK_ALPHA) != 0) {
            png_set_tRNS_to_alpha(png);
        } else {
            png_set_strip_alpha(png);
        }
    }
    if (header->bit_depth == 16) {
        png_set_strip_16(png);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    *row_bytes = png_get_rowbytes(png, info);
    return true;
}

// Reads up to IEND too, so that a file cut short after its image data is refused as well.
bool read_rows(png_structp png, png_bytepp rows, png_infop end)
{
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_read_image(png, rows);
    png_read_end(png, end);
    return true;
}

[[noreturn]] void refuse(const std::string& path, const char* what)
{
    outputstringstream out;
    out << "File \"" << path << "\" " << what;
    throw std::runtime_error(out.str());
}

bool layout_of(int color_type, layout& result)
{
    switch (color_type) {
    case PNG_COLOR_TYPE_GRAY:
        result = {1, GL_LUMINANCE};
        return true;
    case PNG_COLOR_TYPE_RGB:
    case PNG_COLOR_TYPE_PALETTE:
        result = {3, GL_RGB};
        return true;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        result = {2, GL_LUMINANCE_ALPHA};
        return true;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        result = {4, GL_RGBA};
        return true;
    default:
        return false;
    }
}

} // namespace

void _png_read_data_fn(png_struct_def* png, unsigned char* data, std::size_t length)
{
    const auto* file = static_cast<const file_t*>(png_get_io_ptr(png));
    bool failed = false;
    std::size_t done = 0;
    try {
        done = read_fully(*file, data, length);
    } catch (...) {
        failed = true;
    }
    // png_error leaves by longjmp, so it is called only once the handler has ended.
    if (failed) {
        png_error(png, "Error reading PNG file.");
    }
    if (done < length) {
        png_error(png, "Unexpected end of PNG file.");
    }
}

decoded_png decode_png_file(const std::string& path, std::uint32_t max_side)
{
    file_t file(path);
    file.set_access(file_t::read_only);
    file.open();

    unsigned char signature[signature_size] = {};
    if (read_fully(file, signature, signature_size) < signature_size
        || png_sig_cmp(signature, 0, signature_size) != 0) {
        refuse(path, "is not PNG format.");
    }

    png_structures structures;
    structures.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (structures.png == nullptr) {
        throw std::runtime_error("Cannot create PNG reader.");
    }
    structures.info = png_create_info_struct(structures.png);
    if (structures.info == nullptr) {
        throw std::runtime_error("Cannot create PNG info.");
    }
    structures.end = png_create_info_struct(structures.png);
    if (structures.end == nullptr) {
        throw std::runtime_error("Cannot create end PNG info.");
    }
    png_set_read_fn(structures.png, &file, &_png_read_data_fn);

    png_header header;
    if (!read_header(structures.png, structures.info, &header)) {
        refuse(path, "cannot be read.");
    }
    layout kind;
    if (!layout_of(header.color_type, kind)) {
        outputstringstream out;
        out << "has unknown color type " << header.color_type << ".";
        refuse(path, out.str().c_str());
    }
    if (header.width > max_side || header.height > max_side) {
        refuse(path, "cannot be read.");
    }
    png_size_t row_bytes = 0;
    if (!apply_transforms(structures.png, structures.info, &header, &row_bytes)) {
        refuse(path, "cannot be read.");
    }
    std::size_t size = 0;
    if (__builtin_mul_overflow(std::size_t(header.width), std::size_t(kind.components), &size) || size != row_bytes
        || __builtin_mul_overflow(size, std::size_t(header.height), &size)) {
        refuse(path, "cannot be read.");
    }

    decoded_png result;
    result.width = header.width;
    result.height = header.height;
    result.components = kind.components;
    result.format = kind.format;
    result.pixels.resize(size);
    // The file's top row goes last, so that the buffer runs bottom-up.
    std::vector<png_bytep> rows(header.height);
    for (png_uint_32 y = 0; y < header.height; ++y) {
        rows[y] = result.pixels.data() + std::size_t(header.height - 1 - y) * row_bytes;
    }
    if (!read_rows(structures.png, rows.data(), structures.end)) {
        refuse(path, "cannot be read.");
    }
    return result;
}

} // namespace kelmora::gl
