/*
 * Reads and writes the position, velocity, gain and orientation of the OpenAL listener. OpenAL
 * gives the listener no name, so these calls act on whichever context is current; the stored
 * context serves just to check for errors after a setter. Nothing is cached, so getters ask OpenAL
 * each time.
 */
#include "kelmora_base/devices/audio/listener.h"

#include "kelmora_base/devices/audio/context.h"

namespace kelmora::audio {

listener::listener(const context& c) : context_(&c)
{
}

point3 listener::position() const
{
    ALfloat x = 0, y = 0, z = 0;
    alGetListener3f(AL_POSITION, &x, &y, &z);
    return {x, y, z};
}

delta3 listener::velocity() const
{
    ALfloat x = 0, y = 0, z = 0;
    alGetListener3f(AL_VELOCITY, &x, &y, &z);
    return {x, y, z};
}

float listener::gain() const
{
    ALfloat g = 0;
    alGetListenerf(AL_GAIN, &g);
    return g;
}

void listener::set_position(const point3& p)
{
    alListener3f(AL_POSITION, static_cast<ALfloat>(p.x), static_cast<ALfloat>(p.y), static_cast<ALfloat>(p.z));
    context_->check_error();
}

void listener::set_velocity(const delta3& v)
{
    alListener3f(AL_VELOCITY, static_cast<ALfloat>(v.dx), static_cast<ALfloat>(v.dy), static_cast<ALfloat>(v.dz));
    context_->check_error();
}

void listener::set_gain(float g)
{
    alListenerf(AL_GAIN, g);
    context_->check_error();
}

void listener::set_orientation(const delta3& at, const delta3& up)
{
    // OpenAL takes both vectors in one array, at first and up second; orientation() splits it in
    // the same order.
    const ALfloat values[6] = {static_cast<ALfloat>(at.dx), static_cast<ALfloat>(at.dy), static_cast<ALfloat>(at.dz),
                               static_cast<ALfloat>(up.dx), static_cast<ALfloat>(up.dy), static_cast<ALfloat>(up.dz)};
    alListenerfv(AL_ORIENTATION, values);
    context_->check_error();
}

void listener::orientation(delta3& at, delta3& up) const
{
    // Zeroed so that a query OpenAL rejects gives two zero vectors instead of stray values.
    ALfloat values[6] = {};
    alGetListenerfv(AL_ORIENTATION, values);
    at = {values[0], values[1], values[2]};
    up = {values[3], values[4], values[5]};
}

} // namespace kelmora::audio
