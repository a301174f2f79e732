#pragma once

#include <AL/al.h>
#include <AL/alc.h>
#include <map>
#include <memory>

namespace kelmora::audio {

class buffer;
class listener;

// The default audio device with one OpenAL context made current, its listener, and the map from
// OpenAL buffer names back to the buffer objects that own them. Buffers, sources and streams
// keep a pointer to their context, which must outlive them.
class context {
public:
    // Throws "Unable to open audio device." or "Unable to create audio context."; nothing stays
    // open when construction fails.
    context();
    context(const context&) = delete;
    context& operator=(const context&) = delete;
    ~context();

    // One OpenAL error code: anything but AL_NO_ERROR throws "OpenAL error: " and its text.
    void check_error() const;

    class listener& listener() const { return *listener_; }

    // Replaces an entry of the same name.
    void register_buffer(buffer& b);
    void unregister_buffer(buffer& b);
    // Null when no buffer is registered under the name.
    buffer* buffer_for_buf_name(ALuint name) const;

private:
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::unique_ptr<class listener> listener_;
    std::map<ALuint, buffer*> buffers_;
};

} // namespace kelmora::audio
