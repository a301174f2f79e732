#pragma once

#include "kelmora_base/devices/audio/buffer.h"
#include "kelmora_base/devices/audio/playable.h"
#include "kelmora_base/devices/audio/source.h"
#include "kelmora_base/foundation/byte_buffer.h"

#include <memory>
#include <string>
#include <vector>

namespace kelmora::audio {

class context;

// Plays a queue of Ogg Vorbis files back to back through one source, decoding them into two
// buffers that take turns. It does no work between calls: after play() the owner calls update()
// often enough, from the thread of the context, that a buffer is refilled before the other has
// played out (64 KiB: about 0.37 s of stereo at 44100 Hz).
class stream : public playable {
public:
    // What happens after the last file; any other value leaves the stream at the end.
    enum loop_modes : int { stop_at_end = 0, wrap_to_first = 1, repeat_last = 2 };
    static constexpr int chunk_bytes = 65536;

    class file_queue_entry;

    explicit stream(context& c);
    stream(const stream&) = delete;
    stream& operator=(const stream&) = delete;
    // Stops the source and detaches its buffers; errors are written to standard error.
    ~stream() override;

    // Opens the file and appends it, in any state. Every file must have the channels and rate of
    // the first: "Vorbis file attributes do not match first file queued." otherwise.
    void queue_file(const std::string& path);

    // Starts at the first file, also while playing; resumes when paused. "No files queued." when
    // the queue is empty.
    void play() override;
    void pause() override;
    void stop() override;
    // Stops the source; the stream is AL_INITIAL again.
    void rewind() override;
    // The stream's own state, not the source's.
    int state() const override { return state_; }

    // Refills every buffer the source has finished and restarts a source that ran dry. A failed
    // refill is written to standard error and rethrown.
    void update();

    point3 position() const override;
    delta3 velocity() const override;
    float gain() const override;
    void set_position(const point3& p) override;
    void set_velocity(const delta3& v) override;
    void set_gain(float g) override;

    // Takes buffers_queued() buffers off the source, one at a time; the source refuses buffers it
    // has not yet played.
    void unqueue_all_buffers();
    // Decodes the next chunk, across file ends, into b.
    void read(buffer& b);

    // Set directly by the owner; one of loop_modes.
    int loop_mode = stop_at_end;

    const buffer& first_buffer() const { return first_; }
    const buffer& second_buffer() const { return second_; }
    const class source& source() const { return source_; }
    const byte_buffer& chunk() const { return chunk_; }
    int current() const { return current_; }
    int queued_files() const { return static_cast<int>(queue_.size()); }

private:
    // Moves past an exhausted current file; false when the refill ends there.
    bool advance();

    context* context_;
    byte_buffer chunk_;
    buffer first_;
    buffer second_;
    class source source_;
    std::vector<std::unique_ptr<file_queue_entry>> queue_;
    int current_ = 0;
    int state_ = AL_INITIAL;
};

} // namespace kelmora::audio
