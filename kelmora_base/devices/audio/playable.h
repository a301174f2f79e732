#pragma once

#include "kelmora_base/devices/audio/positionable.h"

namespace kelmora::audio {

// Something that plays: a source or a stream.
class playable : public positionable {
public:
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual void rewind() = 0;
    // An OpenAL source state: AL_INITIAL, AL_PLAYING, AL_PAUSED or AL_STOPPED.
    virtual int state() const = 0;
};

} // namespace kelmora::audio
