#include "kelmora_base/devices/audio/buffer.h"

#include "kelmora_base/devices/file.h"
#include "tests/kelmora_base/devices/audio/AudioTestSupport.h"

#include <functional>

namespace kelmora::testing {
namespace {

struct SizeCase {
    const char* name;
    int channels;
    int rate;
    long frames;
    int bytes;
};

class BufferWholeFile : public AudioContextTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(BufferWholeFile, HoldsEverySampleAs16BitPcm)
{
    const SizeCase& c = GetParam();
    const std::string path = write_fixture(folder, "f.ogg", {c.channels, c.rate, c.frames});
    audio::buffer b(*audio, path);
    EXPECT_EQ(b.size(), c.bytes);
    EXPECT_EQ(b.channels(), c.channels);
    EXPECT_EQ(b.bits(), 16);
    EXPECT_EQ(b.frequency(), c.rate);
    EXPECT_EQ(static_cast<int>(decode_vorbis_file(path).pcm.size()), c.bytes);
    EXPECT_EQ(audio->buffer_for_buf_name(b.name()), &b);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BufferWholeFile,
                         ::testing::Values(SizeCase{"mono44100", 1, 44100, 44100, 88200},
                                           SizeCase{"stereo44100", 2, 44100, 44100, 176400},
                                           SizeCase{"mono22050", 1, 22050, 22050, 44100},
                                           SizeCase{"stereo22050", 2, 22050, 22050, 88200},
                                           SizeCase{"noSamples", 1, 44100, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The next name OpenAL hands out: the one a buffer made now would get.
ALuint next_buffer_name()
{
    ALuint name = 0;
    alGenBuffers(1, &name);
    alDeleteBuffers(1, &name);
    return name;
}

// Runs the whole-file constructor on the path and gives its error text ("" when it succeeded),
// checking that a refusal leaves no OpenAL buffer and no descriptor behind.
std::string refusal(audio::context& audio, const std::string& path, int* bytes = nullptr)
{
    const int descriptors = open_descriptor_count();
    const ALuint name = next_buffer_name();
    std::string text;
    try {
        audio::buffer b(audio, path);
        if (bytes)
            *bytes = b.size();
    } catch (const std::exception& e) {
        text = e.what();
        EXPECT_FALSE(alIsBuffer(name)) << path << ": " << text;
    }
    EXPECT_EQ(open_descriptor_count(), descriptors) << path;
    EXPECT_EQ(audio.buffer_for_buf_name(name), nullptr);
    return text;
}

std::string flip_byte_in_audio_page(std::string bytes)
{
    const auto pages = ogg_page_ends(bytes);
    // Pages 0 and 1 hold the headers. A damaged page fails its checksum and is dropped: the
    // first audio page then goes unnoticed, a later one leaves a hole that the decoder reports.
    const std::size_t start = pages.at(2).end;
    bytes[start + (pages.at(3).end - start) / 2] ^= 0x5a;
    return bytes;
}

using BufferRefusal = AudioContextTest;

TEST_F(BufferRefusal, BadInputGivesItsTextAndLeavesNothingOpen)
{
    const std::string good = encode_vorbis({1, 22050, 44100, waveform::noise, 0.0, 0, 1024});
    const auto pages = ogg_page_ends(good);
    struct Case {
        const char* name;
        std::string bytes;
        const char* text;
    };
    const Case cases[] = {
        {"notOgg", std::string(4000, 'x'), "Could not read Ogg Vorbis file."},
        {"zeroBytes", "", "Could not read Ogg Vorbis file."},
        {"cutInsideTheFirstHeader", good.substr(0, pages.at(0).end / 2), "Could not read Ogg Vorbis file."},
        {"cutInsideTheSetupHeader", good.substr(0, pages.at(1).end - 10), "Could not read Ogg Vorbis file."},
        {"flippedByteInAnAudioPage", flip_byte_in_audio_page(good), "Problem reading Ogg Vorbis file."},
    };
    for (const Case& c : cases) {
        const std::string path = folder + "/" + c.name + ".ogg";
        write_file(path, c.bytes);
        EXPECT_EQ(refusal(*audio, path), c.text) << c.name;
    }
}

TEST_F(BufferRefusal, FileErrorsPassThrough)
{
    const std::string missing = folder + "/missing.ogg";
    EXPECT_THROW(audio::buffer(*audio, missing), iodesc_t::open_exception);
    EXPECT_NE(refusal(*audio, missing), "");
    EXPECT_THROW(audio::buffer(*audio, folder), iodesc_t::read_exception);
    EXPECT_NE(refusal(*audio, folder), "");
}

// The length comes from the last page's granule position, which a file may overstate: past
// what one buffer takes it is refused before decoding, below that the samples there are decoded
// (untrimmed at the end, as vorbisfile gives them) into a buffer that grows as they come.
TEST_F(BufferRefusal, OverstatedLengthsAreRefusedOrIgnored)
{
    const std::string good = encode_vorbis({2, 44100, 44100, waveform::sine, 440.0, 37, 1024});
    const auto pages = ogg_page_ends(good);
    const std::size_t last_page = pages.at(pages.size() - 2).end;
    struct Case {
        const char* name;
        std::int64_t granule;
        const char* text;
    };
    const Case cases[] = {
        {"past one buffer", std::int64_t{1} << 30, "Decoded Ogg Vorbis file is too large for one buffer."},
        {"half a gigabyte", std::int64_t{1} << 27, ""},
    };
    for (const Case& c : cases) {
        std::string bytes = good;
        set_page_granule(bytes, last_page, c.granule);
        const std::string path = folder + "/overstated.ogg";
        write_file(path, bytes);
        int size = -1;
        EXPECT_EQ(refusal(*audio, path, &size), c.text) << c.name;
        const int decoded = *c.text == 0 ? static_cast<int>(decode_vorbis_file(path).pcm.size()) : -1;
        EXPECT_EQ(size, decoded) << c.name;
    }
}

// Every prefix of a small file is refused, or holds exactly the samples of its complete pages.
// The prefixes are shared out between a few shards that run side by side.
constexpr std::size_t kPrefixShards = 4;

class BufferPrefix : public AudioContextTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(BufferPrefix, IsRefusedOrHoldsItsCompletePages)
{
    const std::string whole = encode_vorbis({1, 8000, 3000, waveform::noise, 0.0, 0, 256});
    const auto pages = ogg_page_ends(whole);
    ASSERT_GE(pages.size(), 6u);
    const std::string path = folder + "/prefix.ogg";
    std::map<std::string, int> outcomes;
    for (std::size_t n = GetParam(); n <= whole.size(); n += kPrefixShards) {
        write_file(path, whole.substr(0, n));
        int bytes = -1;
        const std::string text = refusal(*audio, path, &bytes);
        if (!text.empty()) {
            ++outcomes[text];
            continue;
        }
        ++outcomes["decoded"];
        std::int64_t granule = 0;
        for (const auto& page : pages)
            if (page.end <= n && page.granule > 0)
                granule = page.granule;
        EXPECT_EQ(bytes, granule * 2) << "prefix of " << n << " bytes";
    }
    for (const auto& [outcome, count] : outcomes)
        std::cout << "prefixes: " << outcome << " x" << count << '\n';
    EXPECT_GT(outcomes["decoded"], 0);
}

INSTANTIATE_TEST_SUITE_P(Shards, BufferPrefix, ::testing::Range<std::size_t>(0, kPrefixShards));

} // namespace
} // namespace kelmora::testing
