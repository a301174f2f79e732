#pragma once

#include "kelmora_base/devices/audio/positionable.h"

namespace kelmora::audio {

class context;

// The one OpenAL listener of a context. Setters check for OpenAL errors, getters do not.
class listener : public positionable {
public:
    explicit listener(const context& c);

    point3 position() const override;
    delta3 velocity() const override;
    float gain() const override;
    void set_position(const point3& p) override;
    void set_velocity(const delta3& v) override;
    void set_gain(float g) override;

    void set_orientation(const delta3& at, const delta3& up);
    void orientation(delta3& at, delta3& up) const;

private:
    const context* context_;
};

} // namespace kelmora::audio
