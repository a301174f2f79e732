#pragma once

#include "kelmora_base/foundation/delta3.h"
#include "kelmora_base/foundation/point3.h"

namespace kelmora::audio {

// Something placed in the audio scene. Vectors are doubles here and floats in OpenAL: setters
// narrow each component, getters widen.
class positionable {
public:
    virtual ~positionable() = default;
    virtual point3 position() const = 0;
    virtual delta3 velocity() const = 0;
    virtual float gain() const = 0;
    virtual void set_position(const point3& p) = 0;
    virtual void set_velocity(const delta3& v) = 0;
    virtual void set_gain(float g) = 0;
};

} // namespace kelmora::audio
