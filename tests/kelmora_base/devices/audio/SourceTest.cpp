/*
 * Checks an audio source against a real OpenAL context: which buffer object it reports, how its
 * state and queue change, and whether its properties read back as set. The fixture builds a fresh
 * context and then a source on it for each test, so nothing set in one test reaches the next. Some
 * tests also call OpenAL directly on the source's name, to produce buffers or values that the
 * wrapper's own calls do not give. The float properties run through one table of set and get
 * pairs, which a single parameterized test walks.
 */
#include "kelmora_base/devices/audio/source.h"

#include "kelmora_base/devices/audio/buffer.h"
#include "kelmora_base/devices/audio/listener.h"
#include "tests/kelmora_base/devices/audio/AudioTestSupport.h"

#include <functional>
#include <vector>

namespace kelmora::testing {
namespace {

class SourceTest : public AudioContextTest {
protected:
    void SetUp() override
    {
        AudioContextTest::SetUp();
        s = std::make_unique<audio::source>(*audio);
    }
    // The source was built on the context, so it is released first; the base TearDown then
    // destroys the context.
    void TearDown() override
    {
        s.reset();
        AudioContextTest::TearDown();
    }
    std::unique_ptr<audio::source> s;
};

// Runs the action and gives the text of the std::runtime_error it throws, or "" when it returns
// normally. An exception of another type is not caught here and fails the test.
std::string error_text(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST_F(SourceTest, BufferIsNullUntilSetAndAfterClearing)
{
    EXPECT_EQ(s->get_buffer(), nullptr);
    audio::buffer b(*audio);
    s->set_buffer(b);
    EXPECT_EQ(s->get_buffer(), &b);
    s->clear_buffer();
    EXPECT_EQ(s->get_buffer(), nullptr);
}

TEST_F(SourceTest, UnqueueingANameNoObjectOwnsGivesNull)
{
    // This name comes straight from OpenAL, so the context has no buffer object registered under
    // it. That makes the lookup after unqueueing come back empty.
    ALuint foreign = 0;
    alGenBuffers(1, &foreign);
    const short silence[64] = {};
    alBufferData(foreign, AL_FORMAT_MONO16, silence, sizeof silence, 44100);
    audio::buffer own(*audio);
    // Both buffers hold 64 mono 16-bit samples (128 bytes) at 44100 Hz, because OpenAL refuses to
    // queue buffers of different formats on one source. The cast is there because set_data takes a
    // pointer to non-const data.
    own.set_data(false, const_cast<short*>(silence), sizeof silence, 44100);
    const ALuint names[] = {foreign};
    alSourceQueueBuffers(s->name(), 1, names);
    s->queue_buffer(own);
    EXPECT_EQ(s->buffers_queued(), 2);
    // A stopped source has processed its whole queue.
    s->play();
    s->stop();
    EXPECT_EQ(s->state(), AL_STOPPED);
    EXPECT_EQ(s->buffers_processed(), 2);
    // Buffers leave the queue in the order they entered it, so the foreign one comes first and
    // gives null, although it really was removed; the second call gives the registered object.
    EXPECT_EQ(s->unqueue_buffer(), nullptr);
    EXPECT_EQ(s->unqueue_buffer(), &own);
    EXPECT_EQ(s->buffers_queued(), 0);
    // OpenAL refuses to delete a buffer that is still attached to a source, so this waits until
    // the queue is empty.
    alDeleteBuffers(1, &foreign);
}

// OpenAL keeps an error code until it is read. The valid gain at the end therefore also shows that
// the three refusals before it left no code behind to be reported by a later call.
TEST_F(SourceTest, OpenAlRefusalsBecomeErrors)
{
    EXPECT_EQ(error_text([&] { s->set_gain(-1); }), "OpenAL error: Invalid Value");
    EXPECT_EQ(error_text([&] { s->unqueue_buffer(); }), "OpenAL error: Invalid Value") << "nothing queued";
    EXPECT_EQ(error_text([&] { audio->listener().set_gain(-1); }), "OpenAL error: Invalid Value");
    EXPECT_EQ(error_text([&] { s->set_gain(0.5f); }), "");
}

TEST_F(SourceTest, StatesTypeAndQueueCounts)
{
    EXPECT_EQ(s->state(), AL_INITIAL);
    // A source has no type until it gets a buffer. Setting one directly makes it static, and that
    // buffer then counts as a queue of one.
    EXPECT_EQ(s->type(), AL_UNDETERMINED);
    EXPECT_EQ(s->buffers_queued(), 0);
    audio::buffer b(*audio);
    // 44100 samples at 44100 Hz last one second, long enough for the source to be still playing
    // when its state is read right after play and pause.
    std::vector<short> second(44100);
    b.set_data(false, second.data(), static_cast<int>(second.size() * sizeof(short)), 44100);
    s->set_buffer(b);
    EXPECT_EQ(s->type(), AL_STATIC);
    EXPECT_EQ(s->buffers_queued(), 1);
    s->play();
    EXPECT_EQ(s->state(), AL_PLAYING);
    s->pause();
    EXPECT_EQ(s->state(), AL_PAUSED);
    s->stop();
    EXPECT_EQ(s->state(), AL_STOPPED);
    s->rewind();
    EXPECT_EQ(s->state(), AL_INITIAL);
}

// The outer angle is set first and read again after the inner one changes, so a setter that wrote
// to the wrong cone property would show up in the last check.
TEST_F(SourceTest, ConeOuterAngleIsKeptWhenTheInnerOneChanges)
{
    s->set_cone_outer_angle(200.0f);
    EXPECT_FLOAT_EQ(s->cone_outer_angle(), 200.0f);
    s->set_cone_inner_angle(45.0f);
    EXPECT_FLOAT_EQ(s->cone_inner_angle(), 45.0f);
    EXPECT_FLOAT_EQ(s->cone_outer_angle(), 200.0f);
}

TEST_F(SourceTest, FlagsAreTrueOnlyForAlTrue)
{
    EXPECT_FALSE(s->looping());
    EXPECT_FALSE(s->relative());
    s->set_looping(true);
    s->set_relative(true);
    EXPECT_TRUE(s->looping());
    EXPECT_TRUE(s->relative());
    s->set_looping(false);
    EXPECT_FALSE(s->looping());
    // OpenAL takes nothing but AL_TRUE and AL_FALSE here; another value is refused and changes nothing.
    alSourcei(s->name(), AL_LOOPING, 2);
    // Reading the code also clears it, so the call to looping below starts without a pending
    // error.
    EXPECT_EQ(alGetError(), AL_INVALID_VALUE);
    EXPECT_FALSE(s->looping());
}

// Every float property, of a source and of the listener, set and read back. Each case sets its
// values and gives what reading them back gives, narrowed to float.
struct PropertyCase {
    // Also becomes the suffix of the test's name, where GoogleTest accepts only letters, digits
    // and underscores.
    const char* name;
    std::function<void(audio::source&, audio::listener&)> set;
    std::function<std::vector<double>(const audio::source&, const audio::listener&)> get;
    // Compared exactly, so a value with no exact float form is written as a float: 1.1f widened to
    // double differs from 1.1.
    std::vector<double> expected;
};

// The two overloads turn a point or a delta into a plain list, so that vector properties can be
// compared with the same expected type as single floats.
std::vector<double> widened(const point3& p)
{
    return {p.x, p.y, p.z};
}
std::vector<double> widened(const delta3& d)
{
    return {d.dx, d.dy, d.dz};
}

// Builds a case from a property's bare name: the name as text, a call to its set_ method and a
// call to the getter of the same name. SOURCE_FLOAT(gain, 0.25f) thus calls set_gain(0.25f) and
// then gain(), and the expected value goes through float before it is widened.
#define SOURCE_FLOAT(property, value)                                                                                     \
    PropertyCase                                                                                                          \
    {                                                                                                                     \
#property,                                                                                                        \
            [](audio::source & s,                                                                                         \
               audio::                                                                                                    \
                   listener&) { s.set_##property(value); },                                                               \
                                                         [](const audio::source& s,                                       \
                                                            const audio::                                                 \
                                                                listener&) { return std::vector<double>{s.property()}; }, \
        {                                                                                                                 \
            static_cast<double>(static_cast<float>(value))                                                                \
        }                                                                                                                 \
    }

const PropertyCase kPropertyCases[] = {
    SOURCE_FLOAT(gain, 0.25f),
    SOURCE_FLOAT(min_gain, 0.125f),
    SOURCE_FLOAT(max_gain, 0.75f),
    SOURCE_FLOAT(reference_distance, 2.5f),
    SOURCE_FLOAT(rolloff_factor, 0.5f),
    SOURCE_FLOAT(max_distance, 1000.0f),
    SOURCE_FLOAT(cone_inner_angle, 90.0f),
    SOURCE_FLOAT(cone_outer_angle, 270.0f),
    SOURCE_FLOAT(cone_outer_gain, 0.3f),
    {"position",
     [](audio::source& s, audio::listener&) {
         s.set_position({1.1, -2.2, 3.3});
     },
     [](const audio::source& s, const audio::listener&) { return widened(s.position()); },
     {1.1f, -2.2f, 3.3f}},
    {"velocity",
     [](audio::source& s, audio::listener&) {
         s.set_velocity({0.1, 0.2, -0.3});
     },
     [](const audio::source& s, const audio::listener&) { return widened(s.velocity()); },
     {0.1f, 0.2f, -0.3f}},
    {"direction",
     [](audio::source& s, audio::listener&) {
         s.set_direction({0, 0, -1});
     },
     [](const audio::source& s, const audio::listener&) { return widened(s.direction()); },
     {0, 0, -1}},
    {"listener_gain",
     [](audio::source&, audio::listener& l) { l.set_gain(0.6f); },
     [](const audio::source&, const audio::listener& l) { return std::vector<double>{l.gain()}; },
     {0.6f}},
    {"listener_position",
     [](audio::source&, audio::listener& l) {
         l.set_position({-4, 5.5, 6});
     },
     [](const audio::source&, const audio::listener& l) { return widened(l.position()); },
     {-4, 5.5, 6}},
    {"listener_velocity",
     [](audio::source&, audio::listener& l) {
         l.set_velocity({7, 0, -0.7});
     },
     [](const audio::source&, const audio::listener& l) { return widened(l.velocity()); },
     {7, 0, -0.7f}},
    {"listener_orientation",
     [](audio::source&, audio::listener& l) {
         l.set_orientation({0.1, 0.2, -1}, {0, 1, 0.3});
     },
     [](const audio::source&, const audio::listener& l) {
         // The getter fills two output arguments; they are joined as at followed by up, which
         // gives the six expected numbers in that order.
         delta3 at, up;
         l.orientation(at, up);
         auto both = widened(at);
         for (double v : widened(up))
             both.push_back(v);
         return both;
     },
     {0.1f, 0.2f, -1, 0, 1, 0.3f}},
};

class SourceProperty : public SourceTest, public ::testing::WithParamInterface<PropertyCase> {};

TEST_P(SourceProperty, ReadsBackWhatWasSet)
{
    const PropertyCase& c = GetParam();
    // The setter and the getter both receive the source and the listener, and each case uses the
    // one it is about.
    c.set(*s, audio->listener());
    EXPECT_EQ(c.get(*s, audio->listener()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Floats, SourceProperty, ::testing::ValuesIn(kPropertyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An offset set before playing applies when the source starts; read back while it is paused.
TEST_F(SourceTest, OffsetsApplyWhenPlaying)
{
    audio::buffer b(*audio);
    std::vector<short> samples(1000);
    // 1000 mono samples at 1000 Hz make one second and 2000 bytes, so a sample is 2 bytes or 0.001
    // s. The offsets below fall on samples 250, 500 and 500, far enough from the end for the
    // source not to run out.
    b.set_data(false, samples.data(), static_cast<int>(samples.size() * sizeof(short)), 1000);
    s->set_buffer(b);
    struct Case {
        const char* name;
        // Pointers to the setter and getter let one loop cover the three units.
        void (audio::source::*set)(float);
        float (audio::source::*get)() const;
        float value;
        // One sample in the case's own unit, which scales the allowed drift.
        float per_sample;
    };
    const Case cases[] = {{"samples", &audio::source::set_sample_offset, &audio::source::sample_offset, 250, 1},
                          {"bytes", &audio::source::set_byte_offset, &audio::source::byte_offset, 1000, 2},
                          {"seconds", &audio::source::set_sec_offset, &audio::source::sec_offset, 0.5f, 0.001f}};
    for (const Case& c : cases) {
        // Returns the source to its initial state, where OpenAL stores an offset until the next
        // play. On a source left paused by the previous case the offset would take effect at once.
        s->rewind();
        ((*s).*c.set)(c.value);
        s->play();
        // Pausing holds the position still for the read.
        s->pause();
        const float got = ((*s).*c.get)();
        // The mixer may have moved on by up to a few of its periods.
        EXPECT_GE(got, c.value) << c.name;
        // The slack is 200 samples: below 450 for samples, below 1400 for bytes and below 0.7 for
        // seconds.
        EXPECT_LT(got, c.value + 200 * c.per_sample) << c.name;
    }
}

} // namespace
} // namespace kelmora::testing
