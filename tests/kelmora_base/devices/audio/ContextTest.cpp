#include "kelmora_base/devices/audio/context.h"

#include "kelmora_base/devices/audio/buffer.h"
#include "tests/kelmora_base/devices/audio/AudioTestSupport.h"

#include <cstdlib>

namespace kelmora::testing {
namespace {

using ContextRegistry = AudioContextTest;

TEST_F(ContextRegistry, MapsNamesToLiveBuffersOnly)
{
    EXPECT_EQ(audio->buffer_for_buf_name(0), nullptr);
    ALuint name = 0;
    {
        audio::buffer b(*audio);
        name = b.name();
        EXPECT_NE(name, 0u);
        EXPECT_EQ(audio->buffer_for_buf_name(name), &b);
    }
    EXPECT_EQ(audio->buffer_for_buf_name(name), nullptr);
}

TEST_F(ContextRegistry, SecondRegistrationUnderANameReplacesTheFirst)
{
    // Two live objects share a name only when one's OpenAL buffer was deleted behind its back and
    // the name handed out again.
    audio::buffer first(*audio);
    ALuint name = first.name();
    audio->unregister_buffer(first);
    alDeleteBuffers(1, &name);
    audio::buffer second(*audio);
    if (second.name() != name)
        GTEST_SKIP() << "OpenAL did not hand the freed name out again";
    EXPECT_EQ(audio->buffer_for_buf_name(name), &second);
    audio->register_buffer(first);
    EXPECT_EQ(audio->buffer_for_buf_name(name), &first);
    audio->register_buffer(second);
    EXPECT_EQ(audio->buffer_for_buf_name(name), &second);
}

TEST_F(ContextRegistry, CheckErrorReadsOneCodeAndNamesIt)
{
    alSourcef(0, AL_GAIN, 1.0f); // no source is named 0
    EXPECT_THROW(
        {
            try {
                audio->check_error();
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "OpenAL error: Invalid Name");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_NO_THROW(audio->check_error());
}

// A driver that does not exist leaves no device to open; run in a child with its own driver list,
// which OpenAL reads once per process.
TEST(ContextDevice, UnknownDriverGivesUnableToOpenAudioDevice)
{
    const auto child = [] {
        ::setenv("ALSOFT_DRIVERS", "bogus", 1);
        const int descriptors = open_descriptor_count();
        try {
            audio::context c;
        } catch (const std::runtime_error& e) {
            if (std::string(e.what()) != "Unable to open audio device.")
                std::_Exit(2);
            std::_Exit(open_descriptor_count() == descriptors ? 0 : 3);
        }
        std::_Exit(1);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace kelmora::testing
