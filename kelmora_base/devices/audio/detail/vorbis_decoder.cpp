/*
 * Turns vorbisfile's C interface into a class whose errors are exceptions and whose cleanup
 * follows its lifetime. The constructor opens the handle over a data source and the callbacks that
 * read it, and read() then repeats read_some() until the request is met. The two callback tables
 * at the end decide whether those bytes come from a byte_buffer or a file_t.
 */
#include "kelmora_base/devices/audio/detail/vorbis_decoder.h"

#include "kelmora_base/devices/audio/vorbis_io.h"

#include <stdexcept>

namespace kelmora::audio::detail {

namespace {

constexpr int kSampleWordBytes = 2;
constexpr int kSignedSamples = 1;
constexpr int kAllBitstreams = -1;

} // namespace

vorbis_decoder::vorbis_decoder(void* source, const ov_callbacks& callbacks)
{
    if (ov_open_callbacks(source, &file_, nullptr, 0, callbacks) != 0)
        throw std::runtime_error("Could not read Ogg Vorbis file.");
    info_ = ov_info(&file_, kAllBitstreams);
    if (!info_) {
        // A constructor that throws gets no destructor call, so the opened handle has to be
        // cleared here.
        ov_clear(&file_);
        throw std::runtime_error("Could not read Ogg Vorbis file.");
    }
}

vorbis_decoder::~vorbis_decoder()
{
    ov_clear(&file_);
}

std::int64_t vorbis_decoder::total_samples()
{
    return ov_pcm_total(&file_, kAllBitstreams);
}

int vorbis_decoder::read_some(char* dst, int n)
{
    int bitstream = 0;
    const long got = ov_read(&file_, dst, n, sVorbisEndian, kSampleWordBytes, kSignedSamples, &bitstream);
    if (got < 0)
        throw std::runtime_error("Problem reading Ogg Vorbis file.");
    return static_cast<int>(got);
}

int vorbis_decoder::read(char* dst, int n)
{
    int done = 0;
    while (done < n) {
        // ov_read may return less than asked long before the end, so a short result is no reason
        // to stop; 4096 bytes may arrive as 2048 and 2048.
        const int got = read_some(dst + done, n - done);
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

void vorbis_decoder::reset_position()
{
    if (ov_pcm_seek(&file_, 0) != 0)
        throw std::runtime_error("Could not seek to start of Ogg Vorbis file.");
}

const ov_callbacks& memory_callbacks()
{
    static const ov_callbacks callbacks{vorbis_mem_read, vorbis_mem_seek, vorbis_mem_close, vorbis_mem_tell};
    return callbacks;
}

const ov_callbacks& file_t_callbacks()
{
    static const ov_callbacks callbacks{vorbis_file_t_read, vorbis_file_t_seek, vorbis_file_t_close,
                                        vorbis_file_t_tell};
    return callbacks;
}

} // namespace kelmora::audio::detail
