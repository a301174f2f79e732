/*
 * Feeds one OpenAL source from a queue of Vorbis files by refilling two buffers in turn. play()
 * fills and queues both, and update() later takes back the played ones, has read() decode the next
 * chunk into each and queues them again. When a file ends inside a chunk, advance() picks the next
 * one according to loop_mode. The stream keeps its own state apart from the source's: it turns
 * AL_STOPPED when decoding reaches the end, while the last buffers may still be sounding.
 */
#include "kelmora_base/devices/audio/stream.h"

#include "kelmora_base/devices/audio/context.h"
#include "kelmora_base/devices/audio/detail/file_queue_entry.h"

#include <iostream>
#include <stdexcept>

namespace kelmora::audio {

namespace {

constexpr int kStereoChannels = 2;

file_t& opened_for_reading(file_t& file)
{
    file.set_access(file_t::read_only);
    file.open();
    return file;
}

} // namespace

// The declaration order of the members matters: file_ must exist and be open before decoder_ reads
// through it, and it must outlive decoder_, whose destruction closes it through the callbacks.
stream::file_queue_entry::file_queue_entry(const std::string& path)
    : path_(path), file_(path), decoder_(&opened_for_reading(file_), detail::file_t_callbacks())
{
}

int stream::file_queue_entry::read(char* dst, int n)
{
    return n <= 0 ? 0 : decoder_.read(dst, n);
}

stream::stream(context& c) : context_(&c), chunk_(chunk_bytes), first_(c), second_(c), source_(c)
{
}

stream::~stream()
{
    // OpenAL will not delete a buffer still attached to a source, so the source lets go before the
    // members are destroyed. Nothing may escape a destructor, hence the catch.
    try {
        source_.stop();
        source_.clear_buffer();
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
    }
}

void stream::queue_file(const std::string& path)
{
    auto entry = std::make_unique<file_queue_entry>(path);
    if (!queue_.empty()) {
        // One chunk can join the end of a file to the start of the next, and it carries a single
        // format. The check comes before the push, so a refused file leaves the queue as it was.
        const file_queue_entry& first = *queue_.front();
        if (entry->channels() != first.channels() || entry->rate() != first.rate())
            throw std::runtime_error("Vorbis file attributes do not match first file queued.");
    }
    queue_.push_back(std::move(entry));
}

void stream::play()
{
    if (queue_.empty())
        throw std::runtime_error("No files queued.");
    if (state_ != AL_PAUSED) {
        // The source refuses to unqueue buffers it has not played: stopped, it lets them all go.
        source_.stop();
        source_.clear_buffer();
        current_ = 0;
        queue_.front()->reset_position();
        read(first_);
        source_.queue_buffer(first_);
        read(second_);
        source_.queue_buffer(second_);
    }
    // Set after the reads, because a short queue may end within them and advance() then sets
    // AL_STOPPED.
    state_ = AL_PLAYING;
    source_.play();
}

void stream::pause()
{
    if (state_ != AL_PLAYING)
        return;
    state_ = AL_PAUSED;
    source_.pause();
}

void stream::stop()
{
    if (state_ != AL_PLAYING && state_ != AL_PAUSED)
        return;
    state_ = AL_STOPPED;
    source_.stop();
}

void stream::rewind()
{
    source_.stop();
    state_ = AL_INITIAL;
}

void stream::update()
{
    switch (state_) {
    case AL_PLAYING:
        break;
    case AL_PAUSED:
    case AL_INITIAL:
    case AL_STOPPED:
        return;
    default:
        throw std::runtime_error("update: unknown state.");
    }
    const int processed = source_.buffers_processed();
    for (int i = 0; i < processed; ++i) {
        try {
            buffer* b = source_.unqueue_buffer();
            if (!b)
                continue;
            read(*b);
            source_.queue_buffer(*b);
        } catch (const std::runtime_error& e) {
            std::cerr << e.what() << '\n';
            throw;
        }
    }
    // Tests the source and not state_, so a final chunk queued after the source ran dry is still
    // played.
    if (source_.state() == AL_STOPPED)
        source_.play();
}

void stream::unqueue_all_buffers()
{
    for (int n = source_.buffers_queued(); n > 0; --n)
        source_.unqueue_buffer();
}

bool stream::advance()
{
    const int files = static_cast<int>(queue_.size());
    // With three files and current_ at 2 this gives 3: wrap_to_first turns it into 0 and
    // repeat_last into 2, while stopping leaves 3, which read() takes as the end.
    ++current_;
    if (current_ < files) {
        queue_[current_]->reset_position();
        return true;
    }
    switch (loop_mode) {
    case stop_at_end:
        state_ = AL_STOPPED;
        return false;
    case wrap_to_first:
        current_ = 0;
        break;
    case repeat_last:
        current_ = files - 1;
        break;
    default:
        return false;
    }
    // A file that is played again still stands at its end from the last pass.
    queue_[current_]->reset_position();
    return true;
}

void stream::read(buffer& b)
{
    int filled = 0;
    // Files that give no samples would wrap for ever: a refill ends once more files in a row came
    // up empty than a full pass holds.
    int empty_in_a_row = 0;
    const int files = static_cast<int>(queue_.size());
    // Needed when the end was reached inside play(), which set AL_PLAYING afterwards; the next
    // refill marks the stop here.
    if (current_ >= files && loop_mode == stop_at_end)
        state_ = AL_STOPPED;
    while (filled < chunk_bytes && current_ < files) {
        const int n = queue_[current_]->read(reinterpret_cast<char*>(chunk_.data()) + filled, chunk_bytes - filled);
        if (n > 0) {
            filled += n;
            empty_in_a_row = 0;
            continue;
        }
        // With one file that decodes to nothing and wrap_to_first, the first empty read counts 1
        // and wraps, the second counts 2 and ends the refill.
        if (++empty_in_a_row > files || !advance())
            break;
    }
    const bool stereo = !queue_.empty() && queue_.front()->channels() == kStereoChannels;
    const int rate = queue_.empty() ? 0 : static_cast<int>(queue_.front()->rate());
    // The last chunk may be short: 100000 decoded bytes under stop_at_end give 65536, then 34464,
    // then 0.
    b.set_data(stereo, chunk_.data(), filled, rate);
}

point3 stream::position() const
{
    return source_.position();
}

delta3 stream::velocity() const
{
    return source_.velocity();
}

float stream::gain() const
{
    return source_.gain();
}

void stream::set_position(const point3& p)
{
    source_.set_position(p);
}

void stream::set_velocity(const delta3& v)
{
    source_.set_velocity(v);
}

void stream::set_gain(float g)
{
    source_.set_gain(g);
}

} // namespace kelmora::audio
