/*
 * Opens the default device, makes a context current on it and then creates the listener; the
 * destructor undoes these steps in reverse. Buffers enter and leave the name map through their own
 * constructors and destructor, and the map does not own them.
 */
#include "kelmora_base/devices/audio/context.h"

#include "kelmora_base/devices/audio/buffer.h"
#include "kelmora_base/devices/audio/listener.h"

#include <stdexcept>
#include <string>

namespace kelmora::audio {

context::context()
{
    device_ = alcOpenDevice(nullptr);
    if (!device_)
        throw std::runtime_error("Unable to open audio device.");
    try {
        context_ = alcCreateContext(device_, nullptr);
        if (!context_)
            throw std::runtime_error("Unable to create audio context.");
        alcMakeContextCurrent(context_);
        check_error();
        listener_ = std::make_unique<class listener>(*this);
    } catch (...) {
        // No destructor runs after a throwing constructor, so cleanup happens here; context_ is
        // still null if its creation failed.
        if (context_) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context_);
        }
        alcCloseDevice(device_);
        throw;
    }
}

context::~context()
{
    // Destroyed explicitly while the context is still current, since members would otherwise go
    // only after this body.
    listener_.reset();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

void context::check_error() const
{
    const ALenum code = alGetError();
    if (code != AL_NO_ERROR) {
        const ALchar* text = alGetString(code);
        throw std::runtime_error(std::string("OpenAL error: ") + (text ? text : "unknown error"));
    }
}

void context::register_buffer(buffer& b)
{
    buffers_[b.name()] = &b;
}

void context::unregister_buffer(buffer& b)
{
    buffers_.erase(b.name());
}

buffer* context::buffer_for_buf_name(ALuint name) const
{
    const auto found = buffers_.find(name);
    return found == buffers_.end() ? nullptr : found->second;
}

} // namespace kelmora::audio
