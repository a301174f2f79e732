/*
 * Exercises a stream that decodes queued Ogg Vorbis files in chunks into two buffers on one
 * source. Playing fills both buffers, and later refills come either from update, as the source
 * finishes buffers, or from read called directly, which lets a test step through the data without
 * waiting for playback. The decoded bytes are compared with a reference decode of the same files,
 * across file ends and in the three loop modes. Other tests cover the state changes, refused
 * files, damaged data, and restarting or destroying a stream whose buffers are still queued.
 */
#include "kelmora_base/devices/audio/stream.h"

#include "kelmora_base/devices/audio/buffer.h"
#include "kelmora_base/devices/file.h"
#include "tests/kelmora_base/devices/audio/AudioTestSupport.h"

#include <chrono>
#include <functional>
#include <thread>

namespace kelmora::testing {
namespace {

constexpr int kChunk = audio::stream::chunk_bytes;

class StreamTest : public AudioContextTest {
protected:
    // The stream goes before the context it was built on. A test that made no stream, or already
    // dropped it, leaves an empty pointer, and resetting that does nothing.
    void TearDown() override
    {
        s.reset();
        AudioContextTest::TearDown();
    }

    // A mono 44100 Hz ramp of the given PCM size, queued; gives its reference decode.
    std::string queue_mono(const std::string& name, long pcm_bytes, waveform shape = waveform::ramp)
    {
        // A mono 16-bit sample takes two bytes, so 200000 PCM bytes ask for 100000 frames.
        const std::string path = write_fixture(folder, name, {1, 44100, pcm_bytes / 2, shape});
        stream().queue_file(path);
        return decode_vorbis_file(path).pcm;
    }

    // Makes the stream on first use and gives the same one afterwards. After s.reset() the next
    // call starts a new stream with an empty queue.
    audio::stream& stream()
    {
        if (!s)
            s = std::make_unique<audio::stream>(*audio);
        return *s;
    }

    // The first n bytes of the chunk that the last refill decoded.
    std::string chunk(int n) const { return std::string(reinterpret_cast<const char*>(s->chunk().data()), n); }

    // Calls update every 2 ms until done() or a bound of seconds, with the source sped up so
    // buffers play out quickly.
    bool update_until(const std::function<bool()>& done, double seconds = 10)
    {
        // A full chunk is 32768 mono samples, about 0.74 s at 44100 Hz; at sixteen times the speed
        // it is over in under 50 ms.
        alSourcef(s->source().name(), AL_PITCH, 16.0f);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The condition is tested before update is called, so one that already holds causes no
        // update. An exception from update passes straight to the caller.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            s->update();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    std::unique_ptr<audio::stream> s;
};

// Catches std::exception, so errors from files and from OpenAL both come back as text; "" means
// the action returned normally.
std::string error_text(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

TEST_F(StreamTest, StateTable)
{
    audio::stream& st = stream();
    EXPECT_EQ(st.state(), AL_INITIAL);
    EXPECT_EQ(st.loop_mode, audio::stream::stop_at_end);
    // With nothing queued play throws, and the first steps below show that the stream is still in
    // its initial state afterwards.
    EXPECT_EQ(error_text([&] { st.play(); }), "No files queued.");
    struct Step {
        const char* event;
        std::function<void()> act;
        int state;
    };
    // The steps run in order on one stream, so each starts from the state the one before it left,
    // and inserting or moving a step changes what the later ones test. Pausing, stopping or
    // updating a stream that has not been played leaves it initial, and only a rewind brings a
    // stopped one back there.
    const Step steps[] = {
        {"pause while initial", [&] { st.pause(); }, AL_INITIAL},
        {"stop while initial", [&] { st.stop(); }, AL_INITIAL},
        {"update while initial", [&] { st.update(); }, AL_INITIAL},
        {"queue", [&] { queue_mono("a.ogg", 200000); }, AL_INITIAL},
        {"play", [&] { st.play(); }, AL_PLAYING},
        {"pause", [&] { st.pause(); }, AL_PAUSED},
        {"update while paused", [&] { st.update(); }, AL_PAUSED},
        {"play resumes", [&] { st.play(); }, AL_PLAYING},
        {"pause again", [&] { st.pause(); }, AL_PAUSED},
        {"stop while paused", [&] { st.stop(); }, AL_STOPPED},
        {"pause while stopped", [&] { st.pause(); }, AL_STOPPED},
        {"update while stopped", [&] { st.update(); }, AL_STOPPED},
        {"rewind while stopped", [&] { st.rewind(); }, AL_INITIAL},
        {"stop after rewind", [&] { st.stop(); }, AL_INITIAL},
        {"play after rewind", [&] { st.play(); }, AL_PLAYING},
        {"play while playing", [&] { st.play(); }, AL_PLAYING},
        {"stop while playing", [&] { st.stop(); }, AL_STOPPED},
        {"play while stopped", [&] { st.play(); }, AL_PLAYING},
        {"rewind while playing", [&] { st.rewind(); }, AL_INITIAL},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(st.state(), step.state) << step.event;
        // Restarting must replace the buffers on the source, not add to them, so the count stays
        // within two after each step.
        EXPECT_LE(st.source().buffers_queued(), 2) << step.event;
    }
}

TEST_F(StreamTest, PlayAfterPauseResumesWithoutRefilling)
{
    queue_mono("a.ogg", 40000);
    queue_mono("b.ogg", 200000);
    audio::stream& st = stream();
    st.play();
    // Already 1 here: the first fill takes all 40000 bytes of a.ogg and 25536 of b.ogg, and the
    // second stays within b.ogg.
    const int current = st.current();
    const std::string decoded = chunk(kChunk);
    st.pause();
    st.play();
    EXPECT_EQ(st.current(), current);
    EXPECT_EQ(chunk(kChunk), decoded);
    EXPECT_EQ(st.source().buffers_queued(), 2);
}

TEST_F(StreamTest, PlayWhilePlayingRestartsAtTheFirstFile)
{
    const std::string a = queue_mono("a.ogg", 40000);
    const std::string b = queue_mono("b.ogg", 200000);
    audio::stream& st = stream();
    st.play();
    EXPECT_EQ(st.current(), 1);
    audio::buffer extra(*audio);
    // Moves decoding one chunk further, over bytes 91072 to 156607 of b.ogg. The next play has to
    // go back to the start of a.ogg for the last chunk to begin at byte 25536 of b.ogg again.
    st.read(extra);
    st.play();
    EXPECT_EQ(st.current(), 1);
    EXPECT_EQ(st.source().buffers_queued(), 2);
    EXPECT_EQ(st.first_buffer().size(), kChunk);
    // The second fill ends at 2 x 65536 bytes of the two files.
    EXPECT_EQ(chunk(kChunk), b.substr(kChunk - a.size(), kChunk));
}

TEST_F(StreamTest, QueueRefusesFilesThatDoNotMatchTheFirst)
{
    queue_mono("first.ogg", 4000);
    struct Case {
        const char* name;
        vorbis_fixture fixture;
    };
    // Each fixture differs from the first file in one attribute only, the channel count or the
    // rate.
    const Case cases[] = {{"stereo", {2, 44100, 2000}}, {"22050 Hz", {1, 22050, 2000}}};
    for (const Case& c : cases) {
        const std::string path = write_fixture(folder, "other.ogg", c.fixture);
        // Counted once the fixture is written and before the attempt, so a descriptor left open by
        // the refused file would show.
        const int descriptors = open_descriptor_count();
        EXPECT_EQ(error_text([&] { stream().queue_file(path); }),
                  "Vorbis file attributes do not match first file queued.")
            << c.name;
        EXPECT_EQ(stream().queued_files(), 1) << c.name;
        EXPECT_EQ(open_descriptor_count(), descriptors) << c.name;
    }
    write_file(folder + "/text.ogg", "not a Vorbis file at all");
    EXPECT_EQ(error_text([&] { stream().queue_file(folder + "/text.ogg"); }), "Could not read Ogg Vorbis file.");
    EXPECT_THROW(stream().queue_file(folder + "/missing.ogg"), iodesc_t::open_exception);
    EXPECT_EQ(stream().queued_files(), 1);
    // The length may differ, 6000 bytes against 4000; the channel count and rate are the same, so
    // this file is accepted even after the refusals.
    queue_mono("same.ogg", 6000);
    EXPECT_EQ(stream().queued_files(), 2);
}

// Mode 0, one file of 200000 bytes: 65536, 65536, then 65536 of the remaining 68928, then the
// last 3392 bytes, which meet the end of the queue.
TEST_F(StreamTest, StopModeRefillsUpToTheEnd)
{
    const std::string pcm = queue_mono("a.ogg", 200000);
    ASSERT_EQ(pcm.size(), 200000u);
    audio::stream& st = stream();
    st.play();
    EXPECT_EQ(st.first_buffer().size(), kChunk);
    EXPECT_EQ(st.second_buffer().size(), kChunk);
    EXPECT_EQ(chunk(kChunk), pcm.substr(kChunk, kChunk));
    // A buffer of the test's own receives the refills, so their sizes and contents do not depend
    // on playback timing.
    audio::buffer refill(*audio);
    st.read(refill);
    EXPECT_EQ(refill.size(), kChunk);
    EXPECT_EQ(st.state(), AL_PLAYING);
    st.read(refill);
    EXPECT_EQ(refill.size(), 3392);
    // Only the first 3392 bytes are compared, as the fill wrote no more than that; the stream
    // stops during this same read.
    EXPECT_EQ(chunk(3392), pcm.substr(3 * kChunk));
    EXPECT_EQ(st.state(), AL_STOPPED);
    st.read(refill);
    EXPECT_EQ(refill.size(), 0);
}

TEST_F(StreamTest, StopModeShortFileFillsOneBufferAndEndsAtTheFirstRefill)
{
    const std::string pcm = queue_mono("a.ogg", 40000);
    audio::stream& st = stream();
    st.play();
    EXPECT_EQ(st.first_buffer().size(), 40000);
    // The second fill finds the file used up, yet play still leaves the stream playing. It is the
    // next read to meet the end that stops it.
    EXPECT_EQ(st.second_buffer().size(), 0);
    EXPECT_EQ(st.state(), AL_PLAYING);
    audio::buffer refill(*audio);
    st.read(refill);
    EXPECT_EQ(refill.size(), 0);
    EXPECT_EQ(st.state(), AL_STOPPED);
}

// Mode 1, one file of 100000 bytes: the second buffer holds its bytes 65536 ... 99999 and then
// its first 31072 bytes.
TEST_F(StreamTest, WrapModeContinuesAtTheFirstFile)
{
    const std::string pcm = queue_mono("a.ogg", 100000);
    audio::stream& st = stream();
    // Set before play, because play already makes the second fill, and that one crosses the end of
    // the file.
    st.loop_mode = audio::stream::wrap_to_first;
    st.play();
    EXPECT_EQ(st.second_buffer().size(), kChunk);
    EXPECT_EQ(chunk(kChunk), pcm.substr(kChunk) + pcm.substr(0, 31072));
    audio::buffer refill(*audio);
    st.read(refill);
    // The previous fill ended 31072 bytes into the second pass, and a full chunk from there ends
    // at byte 96608, still inside the file.
    EXPECT_EQ(chunk(kChunk), pcm.substr(31072, kChunk));
    EXPECT_EQ(st.state(), AL_PLAYING);
}

// Mode 2, two files: after the second file ends, the refills repeat it from its start.
TEST_F(StreamTest, RepeatModeRepeatsTheLastFile)
{
    const std::string a = queue_mono("a.ogg", 40000);
    const std::string b = queue_mono("b.ogg", 60000);
    audio::stream& st = stream();
    st.loop_mode = audio::stream::repeat_last;
    st.play();
    // Three passes of b.ogg give 220000 bytes, enough for the three chunks (196608 bytes) checked
    // here. The second chunk holds the last 34464 bytes of the first pass and 31072 of the next;
    // the third crosses one more seam.
    const std::string played = a + b + b + b;
    EXPECT_EQ(chunk(kChunk), played.substr(kChunk, kChunk));
    audio::buffer refill(*audio);
    st.read(refill);
    EXPECT_EQ(chunk(kChunk), played.substr(2 * kChunk, kChunk));
    // The repeat stays on the last file and does not return to a.ogg.
    EXPECT_EQ(st.current(), 1);
}

TEST_F(StreamTest, FileSeamsInsideOneChunkMatchTheReferenceDecode)
{
    const std::string a = queue_mono("a.ogg", 30000);
    const std::string b = queue_mono("b.ogg", 20000);
    const std::string c = queue_mono("c.ogg", 50000, waveform::sine);
    audio::stream& st = stream();
    st.play();
    // The seams lie at bytes 30000 and 50000, so the first fill ends 15536 bytes into c.ogg and
    // the second holds the remaining 34464. A byte lost or doubled at a seam would shift the place
    // where the second fill begins.
    const std::string all = a + b + c;
    EXPECT_EQ(chunk(static_cast<int>(all.size()) - kChunk), all.substr(kChunk));
    EXPECT_EQ(st.second_buffer().size(), static_cast<int>(all.size()) - kChunk);
}

// Files without samples: a refill ends once a full pass over the queue added nothing. Guarded by
// the test's timeout.
TEST_F(StreamTest, FilesWithoutSamplesEndTheRefill)
{
    struct Case {
        const char* name;
        int mode;
        std::vector<long> pcm_bytes;
        int first;
        int second;
    };
    const Case cases[] = {
        {"wrap, one empty file", audio::stream::wrap_to_first, {0}, 0, 0},
        {"wrap, two empty files", audio::stream::wrap_to_first, {0, 0}, 0, 0},
        {"repeat, empty last file", audio::stream::repeat_last, {20000, 0}, 20000, 0},
        {"repeat, one empty file", audio::stream::repeat_last, {0}, 0, 0},
    };
    for (const Case& c : cases) {
        // Drops the previous case's stream, so its queue is gone before the same file names are
        // written again.
        s.reset();
        for (std::size_t i = 0; i < c.pcm_bytes.size(); ++i)
            queue_mono(std::to_string(i) + ".ogg", c.pcm_bytes[i]);
        audio::stream& st = stream();
        st.loop_mode = c.mode;
        st.play();
        EXPECT_EQ(st.first_buffer().size(), c.first) << c.name;
        EXPECT_EQ(st.second_buffer().size(), c.second) << c.name;
        st.update();
        // These two modes have no end of the queue to stop at, so a refill that adds nothing
        // leaves the stream playing.
        EXPECT_EQ(st.state(), AL_PLAYING) << c.name;
    }
}

TEST_F(StreamTest, DamagedFileMakesUpdateReportAndRethrow)
{
    // Three seconds of noise; one page past the two first chunks is damaged.
    std::string bytes = encode_vorbis({1, 44100, 3 * 44100, waveform::noise, 0, 0, 1024});
    const auto pages = ogg_page_ends(bytes);
    std::size_t damaged = 0;
    // Looks for the first page ending beyond sample 80000 and takes its end, which is where the
    // following page starts; the loop bound makes sure there is one. The two chunks that play
    // decodes need only 65536 samples, so the damage lies beyond them and play succeeds.
    for (std::size_t i = 1; i + 1 < pages.size() && !damaged; ++i)
        if (pages[i].granule > 80000)
            damaged = pages[i].end;
    // Zero means no such page was found, and the flip below would then hit the start of the file.
    ASSERT_NE(damaged, 0u);
    // Changing one byte makes the page fail its Ogg checksum, so the whole page is dropped and the
    // decoder reports a gap.
    bytes[damaged + 40] ^= 0x5a;
    write_file(folder + "/damaged.ogg", bytes);
    audio::stream& st = stream();
    st.queue_file(folder + "/damaged.ogg");
    st.play();
    ::testing::internal::CaptureStderr();
    std::string text;
    try {
        // The condition is never true, so updates go on until one throws or ten seconds pass.
        // Without an exception the text stays empty and the check below fails.
        update_until([] { return false; });
    } catch (const std::runtime_error& e) {
        text = e.what();
    }
    // Ends the capture, so it comes after the catch, where it is reached whether or not update
    // threw.
    const std::string written = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(text, "Problem reading Ogg Vorbis file.");
    EXPECT_EQ(written, "Problem reading Ogg Vorbis file.\n");
    EXPECT_EQ(st.state(), AL_PLAYING);
}

TEST_F(StreamTest, UpdateRefillsProcessedBuffersUntilTheEnd)
{
    queue_mono("a.ogg", 200000);
    audio::stream& st = stream();
    st.play();
    ASSERT_TRUE(update_until([&] { return st.state() == AL_STOPPED; }));
    EXPECT_EQ(st.first_buffer().size(), kChunk);
    // The source returns its buffers in the order they were queued, so the third chunk goes into
    // the first buffer and the last 3392 bytes into the second.
    EXPECT_EQ(st.second_buffer().size(), 3392);
    EXPECT_EQ(st.source().buffers_queued(), 2);
}

// The source refuses to unqueue buffers it has not played, which play, rewind and destruction
// must not trip over.
TEST_F(StreamTest, RestartAndDestructionAfterRewindWork)
{
    queue_mono("a.ogg", 200000);
    audio::stream& st = stream();
    st.play();
    // Playback has only just begun and neither buffer is finished, so OpenAL refuses to give them
    // back.
    EXPECT_EQ(error_text([&] { st.unqueue_all_buffers(); }), "OpenAL error: Invalid Value");
    EXPECT_EQ(error_text([&] { st.play(); }), "");
    st.rewind();
    EXPECT_EQ(error_text([&] { st.play(); }), "");
    EXPECT_EQ(st.source().buffers_queued(), 2);
    st.rewind();
    ::testing::internal::CaptureStderr();
    // Destroys the stream while its two buffers are queued and unplayed, and expects nothing on
    // the error output. The reference st must not be used after this.
    s.reset();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(StreamTest, PositionVelocityAndGainGoToTheSource)
{
    audio::stream& st = stream();
    st.set_position({1, 2, 3});
    st.set_velocity({-1, 0, 1});
    st.set_gain(0.5f);
    // The numbers in this test have exact float forms, so plain equality works after the trip
    // through OpenAL.
    EXPECT_EQ(st.source().position().z, 3.0);
    EXPECT_EQ(st.velocity().dx, -1.0);
    EXPECT_EQ(st.source().gain(), 0.5f);
    EXPECT_EQ(st.gain(), 0.5f);
    EXPECT_EQ(error_text([&] { st.set_gain(-1); }), "OpenAL error: Invalid Value");
}

} // namespace
} // namespace kelmora::testing
