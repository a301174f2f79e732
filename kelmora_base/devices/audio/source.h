#pragma once

#include "kelmora_base/devices/audio/playable.h"

#include <AL/al.h>

namespace kelmora::audio {

class buffer;
class context;

// One OpenAL source. Setters and actions check for OpenAL errors; getters do not.
class source : public playable {
public:
    explicit source(const context& c);
    source(const source&) = delete;
    source& operator=(const source&) = delete;
    ~source() override;

    ALuint name() const { return name_; }

    void play() override;
    void pause() override;
    void stop() override;
    void rewind() override;

    void set_buffer(const buffer& b);
    void clear_buffer();
    // The buffer object set on the source; null when none or when no object owns its name.
    buffer* get_buffer() const;
    void queue_buffer(buffer& b);
    // Takes one processed buffer off the queue; null when no object owns its name.
    buffer* unqueue_buffer();

    void set_gain(float value) override;
    void set_min_gain(float value);
    void set_max_gain(float value);
    void set_reference_distance(float value);
    void set_rolloff_factor(float value);
    void set_max_distance(float value);
    void set_cone_inner_angle(float value);
    void set_cone_outer_angle(float value);
    void set_cone_outer_gain(float value);
    void set_sec_offset(float value);
    void set_sample_offset(float value);
    void set_byte_offset(float value);

    float gain() const override;
    float min_gain() const;
    float max_gain() const;
    float reference_distance() const;
    float rolloff_factor() const;
    float max_distance() const;
    float cone_inner_angle() const;
    float cone_outer_angle() const;
    float cone_outer_gain() const;
    float sec_offset() const;
    float sample_offset() const;
    float byte_offset() const;

    void set_position(const point3& p) override;
    void set_velocity(const delta3& v) override;
    void set_direction(const delta3& d);
    point3 position() const override;
    delta3 velocity() const override;
    delta3 direction() const;

    void set_looping(bool on);
    void set_relative(bool on);
    bool looping() const;
    bool relative() const;

    int state() const override;
    int type() const;
    int buffers_queued() const;
    int buffers_processed() const;

private:
    void set_float(ALenum parameter, float value);
    float get_float(ALenum parameter) const;
    int get_int(ALenum parameter) const;

    const context* context_;
    ALuint name_ = 0;
};

} // namespace kelmora::audio
