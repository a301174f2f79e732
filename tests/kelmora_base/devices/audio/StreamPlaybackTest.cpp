// What a stream plays, written by OpenAL's wave-file backend and compared with the reference
// decode. The backend is chosen by the environment, which OpenAL reads once per process, so
// each check runs in a child process of its own.
#include "kelmora_base/devices/audio/stream.h"
#include "tests/kelmora_base/devices/audio/AudioTestSupport.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <thread>
#include <vector>

namespace kelmora::testing {
namespace {

constexpr int kRate = 44100;
constexpr long kFrames = kRate / 4;
// Output and reference differ by the mixer's gain rounding.
constexpr double kTolerance = 8;
// A source that stops fades out over a few of the mixer's samples.
constexpr std::size_t kFadeSamples = 512;

[[noreturn]] void fail(const std::string& why)
{
    std::cerr << why << std::endl;
    std::_Exit(1);
}

std::vector<std::int16_t> samples_of(const std::string& pcm)
{
    std::vector<std::int16_t> out(pcm.size() / 2);
    std::memcpy(out.data(), pcm.data(), out.size() * 2);
    return out;
}

// The 16-bit samples of a wave file's data chunk (to the end of the file when its size was not
// written).
std::vector<std::int16_t> wave_samples(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        fail("no wave file at " + path);
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::uint32_t size = 0;
        std::memcpy(&size, bytes.data() + at + 4, 4);
        if (bytes.compare(at, 4, "data") == 0) {
            const std::size_t start = at + 8;
            const std::size_t n = std::min<std::size_t>(size, bytes.size() - start);
            return samples_of(bytes.substr(start, n));
        }
        at += 8 + size;
    }
    fail("no data chunk in " + path);
}

// Plays a quarter-second mono ramp on the wave backend in the loop mode for about the given
// time, calling update every few milliseconds; gives what was written and the reference.
void play_to_wave(int mode, double seconds, std::vector<std::int16_t>& written, std::vector<std::int16_t>& reference)
{
    const std::string folder = fixture_folder();
    const std::string wave = folder + "/out.wav";
    const std::string conf = folder + "/alsoft.conf";
    std::ofstream(conf) << "[general]\nchannels = mono\nfrequency = " << kRate
                        << "\nsample-type = int16\ndither = false\noutput-limiter = false\n[wave]\nfile = " << wave
                        << "\n";
    ::setenv("ALSOFT_DRIVERS", "wave", 1);
    ::setenv("ALSOFT_CONF", conf.c_str(), 1);
    const std::string path = write_fixture(folder, "ramp.ogg", {1, kRate, kFrames, waveform::ramp});
    reference = samples_of(decode_vorbis_file(path).pcm);
    {
        audio::context c;
        audio::stream s(c);
        s.loop_mode = mode;
        s.queue_file(path);
        s.play();
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            s.update();
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
    }
    written = wave_samples(wave);
}

// Where the reference starts in the output, and the gain between them.
struct alignment {
    std::size_t start = 0;
    double gain = 1;
};

alignment align(const std::vector<std::int16_t>& out, const std::vector<std::int16_t>& ref)
{
    std::size_t first = 0;
    while (first < out.size() && std::abs(out[first]) < 64)
        ++first;
    if (first + ref.size() > out.size())
        fail("the output holds no whole pass");
    alignment best;
    double best_error = INFINITY;
    for (std::size_t s = first > 64 ? first - 64 : 0; s <= first + 64 && s + ref.size() <= out.size(); ++s) {
        double error = 0;
        for (std::size_t i = 0; i < ref.size(); i += 7)
            error += std::abs(out[s + i] - ref[i]);
        if (error < best_error) {
            best_error = error;
            best.start = s;
        }
    }
    double cross = 0, power = 0;
    for (std::size_t i = 0; i < ref.size(); ++i) {
        cross += static_cast<double>(out[best.start + i]) * ref[i];
        power += static_cast<double>(ref[i]) * ref[i];
    }
    best.gain = cross / power;
    if (best.gain < 0.5 || best.gain > 1.5)
        fail("gain " + std::to_string(best.gain) + " between output and reference");
    return best;
}

// The largest difference between output[from, from + n) and the reference from offset on.
double worst(const std::vector<std::int16_t>& out, std::size_t from, const std::vector<std::int16_t>& ref,
             std::size_t offset, std::size_t n, double gain)
{
    double w = 0;
    for (std::size_t i = 0; i < n; ++i)
        w = std::max(w, std::abs(out[from + i] - gain * ref[offset + i]));
    return w;
}

TEST(StreamPlayback, WrapModeWritesTheFileLoopAfterLoopWithoutSeams)
{
    const auto check = [] {
        std::vector<std::int16_t> out, ref;
        play_to_wave(audio::stream::wrap_to_first, 2.4, out, ref);
        const alignment a = align(out, ref);
        // The output ends in silence from when the stream stopped its source to when the device
        // closed, after the mixer's short fade: compare what was played before that.
        std::size_t end = out.size();
        while (end > a.start && std::abs(out[end - 1]) <= kTolerance)
            --end;
        end = end > a.start + kFadeSamples ? end - kFadeSamples : a.start;
        std::size_t loops = 0;
        for (std::size_t at = a.start; at < end; at += ref.size(), ++loops) {
            const std::size_t n = std::min(ref.size(), end - at);
            const double w = worst(out, at, ref, 0, n, a.gain);
            if (w > kTolerance)
                fail("loop " + std::to_string(loops) + " at sample " + std::to_string(at) + " differs by "
                     + std::to_string(w));
        }
        // 2.4 s of playing a quarter-second file, two 64 KiB chunks (1.5 s) of it on the first play.
        if (loops < 8)
            fail("only " + std::to_string(loops) + " loops written");
        std::cerr << "loops " << loops << " gain " << a.gain << std::endl;
        std::_Exit(0);
    };
    EXPECT_EXIT(check(), ::testing::ExitedWithCode(0), "");
}

TEST(StreamPlayback, StopModeEndsAfterOnePass)
{
    const auto check = [] {
        std::vector<std::int16_t> out, ref;
        play_to_wave(audio::stream::stop_at_end, 0.8, out, ref);
        const alignment a = align(out, ref);
        const double w = worst(out, a.start, ref, 0, ref.size(), a.gain);
        if (w > kTolerance)
            fail("the pass differs by " + std::to_string(w));
        const std::size_t after = a.start + ref.size();
        if (out.size() < after + kRate / 4)
            fail("the output ends too early to show silence after the pass");
        for (std::size_t i = after; i < out.size(); ++i)
            if (std::abs(out[i]) > kTolerance)
                fail("sound after the pass at sample " + std::to_string(i));
        std::_Exit(0);
    };
    EXPECT_EXIT(check(), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace kelmora::testing
