#pragma once

#include "kelmora_base/devices/audio/detail/vorbis_decoder.h"
#include "kelmora_base/devices/audio/stream.h"
#include "kelmora_base/devices/file.h"

#include <string>

namespace kelmora::audio {

// One open Ogg Vorbis file of a stream's queue, read through its own file_t.
class stream::file_queue_entry {
public:
    // File errors pass through; "Could not read Ogg Vorbis file." when it is no Vorbis stream.
    explicit file_queue_entry(const std::string& path);

    const std::string& path() const { return path_; }
    int channels() const { return decoder_.channels(); }
    long rate() const { return decoder_.rate(); }

    // Up to n bytes of samples; fewer only at the end of the file, 0 for n <= 0.
    int read(char* dst, int n);
    void reset_position() { decoder_.reset_position(); }

private:
    std::string path_;
    file_t file_;
    detail::vorbis_decoder decoder_;
};

} // namespace kelmora::audio
