#pragma once

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <cstdint>
#include <vorbis/vorbisfile.h>

namespace kelmora::audio::detail {

// One open vorbisfile handle over a data source and its callbacks, cleared on destruction.
// vorbisfile keeps pointers into the handle, so it never moves.
class vorbis_decoder {
public:
    // Throws "Could not read Ogg Vorbis file." when the data is no Vorbis stream; the data
    // source is then left open.
    vorbis_decoder(void* source, const ov_callbacks& callbacks);
    vorbis_decoder(const vorbis_decoder&) = delete;
    vorbis_decoder& operator=(const vorbis_decoder&) = delete;
    ~vorbis_decoder();

    int channels() const { return info_->channels; }
    long rate() const { return info_->rate; }
    // The stream's length in samples per channel, or a negative vorbisfile code when unknown.
    std::int64_t total_samples();

    // Decodes 16-bit signed samples in host order into dst until n bytes or the end of the
    // stream; returns the bytes decoded. A decoder error throws "Problem reading Ogg Vorbis file.".
    int read(char* dst, int n);
    // One vorbisfile read of at most n bytes: 0 at the end; errors throw as read() does.
    int read_some(char* dst, int n);
    // Back to the first sample; throws "Could not seek to start of Ogg Vorbis file.".
    void reset_position();

private:
    OggVorbis_File file_;
    vorbis_info* info_ = nullptr;
};

// The callback sets over a byte_buffer and over a file_t.
const ov_callbacks& memory_callbacks();
const ov_callbacks& file_t_callbacks();

} // namespace kelmora::audio::detail
