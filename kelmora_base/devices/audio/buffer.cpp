/*
 * Turns an Ogg Vorbis file into an OpenAL buffer: the compressed file is read into memory, decoded
 * into one block of 16-bit PCM and handed to OpenAL. Both stages hold their size to INT_MAX,
 * because alBufferData takes an int. A buffer is registered under its OpenAL name, so registration
 * follows generation and removal comes before deletion.
 */
#include "kelmora_base/devices/audio/buffer.h"

#include "kelmora_base/devices/audio/context.h"
#include "kelmora_base/devices/audio/detail/vorbis_decoder.h"
#include "kelmora_base/devices/file.h"
#include "kelmora_base/foundation/byte_buffer.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <stdexcept>

namespace kelmora::audio {

namespace {

constexpr long kReadStep = 65536;
constexpr int kDecodeStep = 4096;
constexpr unsigned long kLeastPcmCapacity = 102400;
// The length a file claims is only reserved up to this; beyond it the buffer grows as samples come.
constexpr unsigned long kMostPcmReservation = 16ul << 20;
constexpr int kBytesPerSample = 2;
constexpr int kStereoChannels = 2;

[[noreturn]] void throw_too_large()
{
    throw std::runtime_error("Decoded Ogg Vorbis file is too large for one buffer.");
}

// The whole file, read until its end whatever its size said. Compressed samples take less room
// than decoded ones, so a file that one buffer cannot take is refused before it fills memory.
byte_buffer read_whole_file(const std::string& path)
{
    file_t file(path);
    file.set_access(file_t::read_only);
    file.open();
    const std::int64_t expected = file.size();
    // The reported size only sets the starting capacity; the loop below finds the real end.
    byte_buffer bytes(expected > 0 ? static_cast<unsigned long>(expected) : 0);
    byte_buffer step(kReadStep);
    for (;;) {
        const long got = file.read(kReadStep, step.data());
        if (got <= 0)
            break;
        // Subtracting from INT_MAX avoids an overflowing sum, and cannot wrap because each earlier
        // write passed the same test.
        if (static_cast<unsigned long>(got) > INT_MAX - bytes.size())
            throw_too_large();
        bytes.write(step.data(), static_cast<unsigned long>(got));
    }
    bytes.seek(0, byte_buffer::from_start);
    return bytes;
}

// All samples of the stream as 16-bit PCM in host order.
byte_buffer decode_all(detail::vorbis_decoder& decoder)
{
    const std::int64_t samples = decoder.total_samples();
    const std::int64_t frame_bytes = static_cast<std::int64_t>(decoder.channels()) * kBytesPerSample;
    // Dividing avoids overflow in the product: stereo has 4 bytes per frame, so more than
    // 536,870,911 samples are refused.
    if (samples > 0 && samples > INT_MAX / frame_bytes)
        throw_too_large();
    const auto claimed = static_cast<unsigned long>(samples > 0 ? samples * frame_bytes : 0);
    // An unknown length starts at 102,400 bytes, while ten seconds of stereo at 44,100 Hz reserve
    // their full 1,764,000.
    byte_buffer pcm(std::clamp(claimed, kLeastPcmCapacity, kMostPcmReservation));
    byte_buffer scratch(kDecodeStep);
    for (;;) {
        const int got = decoder.read_some(reinterpret_cast<char*>(scratch.data()), kDecodeStep);
        if (got == 0)
            break;
        // Checked again while decoding, since the stream may yield more than it claimed.
        if (static_cast<unsigned long>(got) > INT_MAX - pcm.size())
            throw_too_large();
        pcm.write(scratch.data(), static_cast<unsigned long>(got));
    }
    return pcm;
}

} // namespace

buffer::buffer(context& c) : context_(&c)
{
    generate();
    context_->register_buffer(*this);
}

buffer::buffer(context& c, const std::string& path) : context_(&c)
{
    generate();
    // The destructor does not run when a constructor throws, so the name has to be deleted here.
    // Registering after this block keeps a failed buffer out of the context's map.
    try {
        byte_buffer bytes = read_whole_file(path);
        // The decoder reads through a pointer to bytes, which therefore has to be declared first
        // and destroyed last.
        detail::vorbis_decoder decoder(&bytes, detail::memory_callbacks());
        byte_buffer pcm = decode_all(decoder);
        set_data(decoder.channels() == kStereoChannels, pcm.data(), static_cast<int>(pcm.size()),
                 static_cast<int>(decoder.rate()));
    } catch (...) {
        alDeleteBuffers(1, &name_);
        throw;
    }
    context_->register_buffer(*this);
}

buffer::~buffer()
{
    // Unregisters while the name is still owned, since OpenAL may reuse a deleted name for another
    // buffer.
    context_->unregister_buffer(*this);
    alDeleteBuffers(1, &name_);
}

void buffer::generate()
{
    alGenBuffers(1, &name_);
    context_->check_error();
}

void buffer::set_data(bool stereo, void* data, int size, int frequency)
{
    alBufferData(name_, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, data, size, frequency);
    context_->check_error();
}

int buffer::channels() const
{
    ALint value = 0;
    alGetBufferi(name_, AL_CHANNELS, &value);
    return value;
}

int buffer::bits() const
{
    ALint value = 0;
    alGetBufferi(name_, AL_BITS, &value);
    return value;
}

int buffer::size() const
{
    ALint value = 0;
    alGetBufferi(name_, AL_SIZE, &value);
    return value;
}

int buffer::frequency() const
{
    ALint value = 0;
    alGetBufferi(name_, AL_FREQUENCY, &value);
    return value;
}

} // namespace kelmora::audio
