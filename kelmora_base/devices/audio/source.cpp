/*
 * Drives one OpenAL source through the name that the constructor generates and the destructor
 * deletes. Actions and buffer calls go to OpenAL and then have the context check for an error,
 * while float properties and integer queries pass through small shared helpers. Sound comes either
 * from one buffer set on the source or from a queue, where played buffers are taken off, refilled
 * and queued again, as stream does. OpenAL knows buffers by number, so the context turns those
 * names back into objects.
 */
#include "kelmora_base/devices/audio/source.h"

#include "kelmora_base/devices/audio/buffer.h"
#include "kelmora_base/devices/audio/context.h"

namespace kelmora::audio {

source::source(const context& c) : context_(&c)
{
    alGenSources(1, &name_);
    context_->check_error();
}

source::~source()
{
    alDeleteSources(1, &name_);
}

void source::play()
{
    alSourcePlay(name_);
    context_->check_error();
}

void source::pause()
{
    alSourcePause(name_);
    context_->check_error();
}

void source::stop()
{
    alSourceStop(name_);
    context_->check_error();
}

void source::rewind()
{
    alSourceRewind(name_);
    context_->check_error();
}

void source::set_buffer(const buffer& b)
{
    alSourcei(name_, AL_BUFFER, static_cast<ALint>(b.name()));
    context_->check_error();
}

void source::clear_buffer()
{
    // Name 0 is OpenAL's null buffer: setting it releases the whole queue, played or not. OpenAL
    // refuses this while the source is playing or paused, which is why stream stops the source
    // first.
    alSourcei(name_, AL_BUFFER, 0);
    context_->check_error();
}

buffer* source::get_buffer() const
{
    ALint value = 0;
    alGetSourcei(name_, AL_BUFFER, &value);
    context_->check_error();
    // OpenAL reports the name as a signed ALint, and 0 when no buffer is set.
    return context_->buffer_for_buf_name(static_cast<ALuint>(value));
}

void source::queue_buffer(buffer& b)
{
    const ALuint name = b.name();
    alSourceQueueBuffers(name_, 1, &name);
    context_->check_error();
}

buffer* source::unqueue_buffer()
{
    // Stays 0 when OpenAL refuses because no buffer has been played yet.
    ALuint name = 0;
    alSourceUnqueueBuffers(name_, 1, &name);
    context_->check_error();
    return context_->buffer_for_buf_name(name);
}

void source::set_float(ALenum parameter, float value)
{
    alSourcef(name_, parameter, value);
    context_->check_error();
}

float source::get_float(ALenum parameter) const
{
    // The value a caller sees if OpenAL rejects the query, as no error is checked here.
    ALfloat value = 0;
    alGetSourcef(name_, parameter, &value);
    return value;
}

int source::get_int(ALenum parameter) const
{
    ALint value = 0;
    alGetSourcei(name_, parameter, &value);
    return value;
}

// clang-format off
void source::set_gain(float value) { set_float(AL_GAIN, value); }
void source::set_min_gain(float value) { set_float(AL_MIN_GAIN, value); }
void source::set_max_gain(float value) { set_float(AL_MAX_GAIN, value); }
void source::set_reference_distance(float value) { set_float(AL_REFERENCE_DISTANCE, value); }
void source::set_rolloff_factor(float value) { set_float(AL_ROLLOFF_FACTOR, value); }
void source::set_max_distance(float value) { set_float(AL_MAX_DISTANCE, value); }
// Cone angles are in degrees and start at 360, so a source sounds alike in all directions until
// they are narrowed.
void source::set_cone_inner_angle(float value) { set_float(AL_CONE_INNER_ANGLE, value); }
void source::set_cone_outer_angle(float value) { set_float(AL_CONE_OUTER_ANGLE, value); }
void source::set_cone_outer_gain(float value) { set_float(AL_CONE_OUTER_GAIN, value); }
// The three offsets set one playback position in seconds, samples or bytes, counted from the start
// of the whole queue and not of the buffer now playing.
void source::set_sec_offset(float value) { set_float(AL_SEC_OFFSET, value); }
void source::set_sample_offset(float value) { set_float(AL_SAMPLE_OFFSET, value); }
void source::set_byte_offset(float value) { set_float(AL_BYTE_OFFSET, value); }

float source::gain() const { return get_float(AL_GAIN); }
float source::min_gain() const { return get_float(AL_MIN_GAIN); }
float source::max_gain() const { return get_float(AL_MAX_GAIN); }
float source::reference_distance() const { return get_float(AL_REFERENCE_DISTANCE); }
float source::rolloff_factor() const { return get_float(AL_ROLLOFF_FACTOR); }
float source::max_distance() const { return get_float(AL_MAX_DISTANCE); }
float source::cone_inner_angle() const { return get_float(AL_CONE_INNER_ANGLE); }
float source::cone_outer_angle() const { return get_float(AL_CONE_OUTER_ANGLE); }
float source::cone_outer_gain() const { return get_float(AL_CONE_OUTER_GAIN); }
float source::sec_offset() const { return get_float(AL_SEC_OFFSET); }
float source::sample_offset() const { return get_float(AL_SAMPLE_OFFSET); }
float source::byte_offset() const { return get_float(AL_BYTE_OFFSET); }
// clang-format on

void source::set_position(const point3& p)
{
    alSource3f(name_, AL_POSITION, static_cast<ALfloat>(p.x), static_cast<ALfloat>(p.y), static_cast<ALfloat>(p.z));
    context_->check_error();
}

void source::set_velocity(const delta3& v)
{
    alSource3f(name_, AL_VELOCITY, static_cast<ALfloat>(v.dx), static_cast<ALfloat>(v.dy), static_cast<ALfloat>(v.dz));
    context_->check_error();
}

void source::set_direction(const delta3& d)
{
    alSource3f(name_, AL_DIRECTION, static_cast<ALfloat>(d.dx), static_cast<ALfloat>(d.dy), static_cast<ALfloat>(d.dz));
    context_->check_error();
}

point3 source::position() const
{
    ALfloat x = 0, y = 0, z = 0;
    alGetSource3f(name_, AL_POSITION, &x, &y, &z);
    return {x, y, z};
}

delta3 source::velocity() const
{
    ALfloat x = 0, y = 0, z = 0;
    alGetSource3f(name_, AL_VELOCITY, &x, &y, &z);
    return {x, y, z};
}

delta3 source::direction() const
{
    ALfloat x = 0, y = 0, z = 0;
    alGetSource3f(name_, AL_DIRECTION, &x, &y, &z);
    return {x, y, z};
}

void source::set_looping(bool on)
{
    alSourcei(name_, AL_LOOPING, on ? AL_TRUE : AL_FALSE);
}

void source::set_relative(bool on)
{
    // When on, the position is measured from the listener, so a source at 0, 0, 0 stays with it
    // wherever it moves.
    alSourcei(name_, AL_SOURCE_RELATIVE, on ? AL_TRUE : AL_FALSE);
}

bool source::looping() const
{
    return get_int(AL_LOOPING) == AL_TRUE;
}

bool source::relative() const
{
    return get_int(AL_SOURCE_RELATIVE) == AL_TRUE;
}

int source::state() const
{
    // A source that has played its whole queue goes to AL_STOPPED by itself; stream::update()
    // relies on this to notice that it ran dry.
    return get_int(AL_SOURCE_STATE);
}

int source::type() const
{
    return get_int(AL_SOURCE_TYPE);
}

int source::buffers_queued() const
{
    // Played buffers count until they are unqueued: with two queued and one finished this gives 2,
    // and buffers_processed() gives 1.
    return get_int(AL_BUFFERS_QUEUED);
}

int source::buffers_processed() const
{
    return get_int(AL_BUFFERS_PROCESSED);
}

} // namespace kelmora::audio
