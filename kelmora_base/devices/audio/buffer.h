#pragma once

#include <AL/al.h>
#include <string>

namespace kelmora::audio {

class context;

// One OpenAL buffer, registered in its context from the end of construction to destruction.
class buffer {
public:
    explicit buffer(context& c);
    // Decodes a whole Ogg Vorbis file into the buffer as 16-bit PCM. File errors pass through;
    // "Could not read Ogg Vorbis file." when it is no Vorbis stream, "Problem reading Ogg Vorbis
    // file." when decoding fails, and "Decoded Ogg Vorbis file is too large for one buffer." when
    // the samples exceed what one buffer takes. The OpenAL name is deleted when it throws.
    buffer(context& c, const std::string& path);
    buffer(const buffer&) = delete;
    buffer& operator=(const buffer&) = delete;
    ~buffer();

    ALuint name() const { return name_; }

    // 16-bit samples, size in bytes, frequency in Hz.
    void set_data(bool stereo, void* data, int size, int frequency);

    int channels() const;
    int bits() const;
    int size() const;
    int frequency() const;

private:
    void generate();

    context* context_;
    ALuint name_ = 0;
};

} // namespace kelmora::audio
