#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kelmora::testing {

// What a fixture holds: a sine of the given frequency, a ramp rising across the whole file, so
// that any two places of it differ, or repeatable noise, which takes many bytes and pages.
enum class waveform { sine, ramp, noise };

struct vorbis_fixture {
    int channels = 1;
    int rate = 44100;
    long frames = 0;
    waveform shape = waveform::ramp;
    double frequency = 440.0;
    // Each channel is the wave shifted by this many frames per channel index.
    long channel_shift = 37;
    // Pages end once they hold this many bytes; 0 leaves it to libogg (about 4 KiB).
    int page_bytes = 0;
};

// An Ogg Vorbis file of the fixture, encoded with libvorbisenc (fixed serial, so the same
// fixture gives the same bytes).
std::string encode_vorbis(const vorbis_fixture& fixture);

// Writes the bytes to path, replacing the file.
void write_file(const std::string& path, const std::string& bytes);

// Decodes a file with vorbisfile into 16-bit signed samples in host order, interleaved: the
// reference a lossy codec has to be compared with. Empty when vorbisfile refuses the file or
// reports a decoding error.
struct reference_decode {
    bool opened = false;
    bool error = false;
    int channels = 0;
    long rate = 0;
    std::string pcm;
};
reference_decode decode_vorbis_file(const std::string& path);

// The byte offsets at which each complete Ogg page of the bytes ends, with its granule position.
struct ogg_page_end {
    std::size_t end = 0;
    std::int64_t granule = 0;
};
std::vector<ogg_page_end> ogg_page_ends(const std::string& bytes);

// Sets the granule position of the page that starts at page_start, and its checksum to match.
void set_page_granule(std::string& bytes, std::size_t page_start, std::int64_t granule);

} // namespace kelmora::testing
