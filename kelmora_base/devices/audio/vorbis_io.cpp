/*
 * Lets vorbisfile read from a byte_buffer, a file_t or a C FILE* through three families of
 * callbacks with the same signatures. Each casts the opaque source pointer back to its own type,
 * so a family must be paired with the matching object. The code adapts argument ranges and turns
 * failures into the return codes that a C library expects. vorbis_decoder uses the first two
 * families and the byte order constant.
 */
#include "kelmora_base/devices/audio/vorbis_io.h"

#include "kelmora_base/devices/file.h"
#include "kelmora_base/foundation/byte_buffer.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <limits>

namespace kelmora::audio {

const int sVorbisEndian = std::endian::native == std::endian::big ? 1 : 0;

namespace {

constexpr int kSeekFailed = -1;

// size x count, or 0 when the product overflows (nothing is read then).
std::size_t byte_count(std::size_t size, std::size_t count)
{
    // Dividing avoids the overflow it tests for: with a 64-bit size_t, size 2 and count 2^63
    // exceed the limit of 2^63 - 1 items.
    if (size != 0 && count > std::numeric_limits<std::size_t>::max() / size)
        return 0;
    return size * count;
}

} // namespace

std::size_t vorbis_mem_read(void* ptr, std::size_t size, std::size_t count, void* source)
{
    return static_cast<byte_buffer*>(source)->read(ptr, byte_count(size, count));
}

int vorbis_mem_seek(void* source, std::int64_t offset, int whence)
{
    auto* bytes = static_cast<byte_buffer*>(source);
    const auto size = static_cast<std::int64_t>(bytes->size());
    std::int64_t base = 0;
    switch (whence) {
    case SEEK_SET:
        break;
    case SEEK_CUR:
        base = bytes->position();
        break;
    case SEEK_END:
        base = size;
        break;
    default:
        return kSeekFailed;
    }
    // base lies within [0, size], so neither comparison overflows.
    if (offset < -base)
        return kSeekFailed;
    // For size 100 and position 40, SEEK_CUR with -50 fails, 30 leads to 70, and 80 is more than
    // the 60 left and stops at 100.
    if (offset > size - base)
        return bytes->seek(size, byte_buffer::from_start);
    return bytes->seek(base + offset, byte_buffer::from_start);
}

int vorbis_mem_close(void*)
{
    // The handle does not own the byte_buffer, so there is nothing to release.
    return 1;
}

long vorbis_mem_tell(void* source)
{
    return static_cast<long>(static_cast<byte_buffer*>(source)->position());
}

std::size_t vorbis_file_t_read(void* ptr, std::size_t size, std::size_t count, void* source)
{
    const std::size_t n = byte_count(size, count);
    if (n == 0)
        return 0;
    try {
        // file_t::read() takes a long, so a larger request is cut to LONG_MAX and becomes a short
        // read.
        const long wanted = static_cast<long>(std::min<std::size_t>(n, LONG_MAX));
        const long got = static_cast<file_t*>(source)->read(wanted, ptr);
        return got > 0 ? static_cast<std::size_t>(got) : 0;
    } catch (...) {
        return 0;
    }
}

int vorbis_file_t_seek(void* source, std::int64_t offset, int whence)
{
    // Checked here because set_position() hands values it does not know straight to lseek.
    if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END)
        return kSeekFailed;
    try {
        static_cast<file_t*>(source)->set_position(offset, static_cast<file_t::relative_t>(whence));
        return 0;
    } catch (...) {
        return kSeekFailed;
    }
}

int vorbis_file_t_close(void* source)
{
    try {
        static_cast<file_t*>(source)->close();
        return 0;
    } catch (...) {
        return EOF;
    }
}

long vorbis_file_t_tell(void* source)
{
    try {
        return static_cast<long>(static_cast<file_t*>(source)->get_position());
    } catch (...) {
        return kSeekFailed;
    }
}

std::size_t vorbis_file_read(void* ptr, std::size_t size, std::size_t count, void* source)
{
    // fread counts whole items where vorbis_file_t_read() counts bytes; the two agree for size 1,
    // which vorbisfile passes.
    return std::fread(ptr, size, count, static_cast<std::FILE*>(source));
}

int vorbis_file_seek(void* source, std::int64_t offset, int whence)
{
    // fseek takes a long, which has 32 bits on some platforms; there an offset of 3000000000 is
    // refused instead of being cut to a wrong position.
    if (offset < std::numeric_limits<long>::min() || offset > std::numeric_limits<long>::max())
        return kSeekFailed;
    return std::fseek(static_cast<std::FILE*>(source), static_cast<long>(offset), whence);
}

int vorbis_file_close(void* source)
{
    return std::fclose(static_cast<std::FILE*>(source));
}

long vorbis_file_tell(void* source)
{
    return std::ftell(static_cast<std::FILE*>(source));
}

} // namespace kelmora::audio
