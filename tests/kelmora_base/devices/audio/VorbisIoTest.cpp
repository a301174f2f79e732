/*
 * Runs three families of read, seek, close and tell callbacks over the same ten bytes, held by a
 * byte_buffer, a file_t or a C stream, and expects the same answers from each, apart from what
 * close returns. A Family bundles a way to open its source, the four callbacks and a way to clean
 * up. The source travels between them as an untyped pointer, so the functions of one family must
 * not be given the source of another. The parameterised test walks a source from open to release;
 * two further tests cover clamping in memory and a file that was never opened.
 */
#include "kelmora_base/devices/audio/vorbis_io.h"
#include "kelmora_base/devices/file.h"
#include "kelmora_base/foundation/byte_buffer.h"
#include "tests/kelmora_base/devices/audio/AudioTestSupport.h"

#include <bit>
#include <cstdio>
#include <functional>

namespace kelmora::testing {
namespace {

TEST(VorbisEndian, GivesHostOrder)
{
    // The value is 1 on a big-endian host and 0 on a little-endian one, the convention of the
    // bigendianp argument of ov_read.
    EXPECT_EQ(audio::sVorbisEndian, std::endian::native == std::endian::big ? 1 : 0);
}

const std::string kContents = "0123456789";

// One callback family over a source that holds kContents.
struct Family {
    const char* name;
    std::function<void*(const std::string& path)> open;
    std::size_t (*read)(void*, std::size_t, std::size_t, void*);
    int (*seek)(void*, std::int64_t, int);
    int (*close)(void*);
    long (*tell)(void*);
    int closed; // what close gives
    // Runs after close and frees what is left of the source. It is empty for the C stream, whose
    // pointer must not be used once closed.
    std::function<void(void*)> release;
};

class VorbisCallbacks : public ::testing::TestWithParam<Family> {};

// The same walk over every family: reads, the three origins, and both ends.
TEST_P(VorbisCallbacks, ReadSeekAndTellAtBothEnds)
{
    const Family& f = GetParam();
    const std::string path = fixture_folder() + "/ten.bin";
    write_file(path, kContents);
    void* source = f.open(path);
    char dst[16] = {};

    EXPECT_EQ(f.read(dst, 1, 4, source), 4u);
    EXPECT_EQ(std::string(dst, 4), "0123");
    EXPECT_EQ(f.tell(source), 4);
    EXPECT_EQ(f.seek(source, 3, SEEK_CUR), 0);
    EXPECT_EQ(f.tell(source), 7);
    EXPECT_EQ(f.seek(source, -2, SEEK_END), 0);
    EXPECT_EQ(f.tell(source), 8);
    // Only 10 - 8 = 2 bytes are left, so the count comes back short; asking for 16 is no error.
    EXPECT_EQ(f.read(dst, 1, 16, source), 2u);
    EXPECT_EQ(std::string(dst, 2), "89");
    EXPECT_EQ(f.read(dst, 1, 16, source), 0u) << "at the end";
    EXPECT_EQ(f.seek(source, 0, SEEK_END), 0);
    EXPECT_EQ(f.tell(source), 10);
    EXPECT_EQ(f.seek(source, 0, SEEK_SET), 0);
    EXPECT_EQ(f.tell(source), 0);
    // A refused seek must leave the position alone, which the next tell confirms.
    EXPECT_EQ(f.seek(source, -1, SEEK_SET), -1) << "before the start";
    EXPECT_EQ(f.tell(source), 0);
    EXPECT_EQ(f.read(dst, 1, 0, source), 0u);
    EXPECT_EQ(f.close(source), f.closed);
    f.release(source);
}

INSTANTIATE_TEST_SUITE_P(
    Families, VorbisCallbacks,
    ::testing::Values(Family{"memory",
                             [](const std::string&) -> void* {
                                 auto* b = new byte_buffer(kContents.size());
                                 b->write(kContents.data(), kContents.size());
                                 // The walk expects its first read to start at '0', so the buffer
                                 // is rewound after it is filled.
                                 b->seek(0, byte_buffer::from_start);
                                 return b;
                             },
                             audio::vorbis_mem_read, audio::vorbis_mem_seek, audio::vorbis_mem_close,
                             audio::vorbis_mem_tell, 1, [](void* s) { delete static_cast<byte_buffer*>(s); }},
                      Family{"file_t",
                             [](const std::string& path) -> void* {
                                 auto* f = new file_t(path);
                                 f->set_access(file_t::read_only);
                                 f->open();
                                 return f;
                             },
                             audio::vorbis_file_t_read, audio::vorbis_file_t_seek, audio::vorbis_file_t_close,
                             audio::vorbis_file_t_tell, 0,
                             [](void* s) {
                                 auto* f = static_cast<file_t*>(s);
                                 // The close callback must have closed the file, but the object
                                 // itself still belongs to the test and is deleted here.
                                 EXPECT_FALSE(f->is_open());
                                 delete f;
                             }},
                      Family{"FILE", [](const std::string& path) -> void* { return std::fopen(path.c_str(), "rb"); },
                             audio::vorbis_file_read, audio::vorbis_file_seek, audio::vorbis_file_close,
                             audio::vorbis_file_tell, 0, [](void*) {}}),
    [](const auto& info) { return std::string(info.param.name) == "FILE" ? "stdio" : info.param.name; });

TEST(VorbisMemoryCallbacks, SeekFromTheEndCountsBackLikeFseek)
{
    byte_buffer b(100);
    b.write(std::string(100, 'x').data(), 100);
    EXPECT_EQ(audio::vorbis_mem_seek(&b, 0, SEEK_END), 0);
    EXPECT_EQ(b.position(), 100);
    EXPECT_EQ(audio::vorbis_mem_seek(&b, -30, SEEK_END), 0);
    EXPECT_EQ(b.position(), 70);
    EXPECT_EQ(audio::vorbis_mem_seek(&b, 5, SEEK_END), 0) << "past the end stops at the end";
    EXPECT_EQ(b.position(), 100);
    // 100 - 101 lies before the start, so the seek is refused and the position stays 100; the step
    // back below relies on that to land on 99.
    EXPECT_EQ(audio::vorbis_mem_seek(&b, -101, SEEK_END), -1);
    EXPECT_EQ(audio::vorbis_mem_seek(&b, -1, SEEK_CUR), 0);
    EXPECT_EQ(b.position(), 99);
    // 99 + INT64_MAX does not fit in 64 bits, yet the seek has to stop at the end like any other
    // that goes too far.
    EXPECT_EQ(audio::vorbis_mem_seek(&b, INT64_MAX, SEEK_CUR), 0);
    EXPECT_EQ(b.position(), 100);
    EXPECT_EQ(audio::vorbis_mem_seek(&b, INT64_MIN, SEEK_CUR), -1);
    EXPECT_EQ(audio::vorbis_mem_seek(&b, 0, 7), -1) << "unknown origin";
    EXPECT_EQ(b.position(), 100);
}

// A closed descriptor fails every operation: the callbacks give 0 and -1 and let no exception out.
TEST(VorbisFileCallbacks, ClosedFileGivesZeroAndMinusOne)
{
    const std::string path = fixture_folder() + "/ten.bin";
    write_file(path, kContents);
    // The file exists on disk but is never opened, so the failures come from the closed state and
    // not from a missing path.
    file_t f(path);
    char dst[4];
    EXPECT_EQ(audio::vorbis_file_t_read(dst, 1, 4, &f), 0u);
    EXPECT_EQ(audio::vorbis_file_t_seek(&f, 0, SEEK_SET), -1);
    EXPECT_EQ(audio::vorbis_file_t_seek(&f, 0, 7), -1);
    EXPECT_EQ(audio::vorbis_file_t_tell(&f), -1);
    EXPECT_EQ(audio::vorbis_file_t_close(&f), 0);
}

} // namespace
} // namespace kelmora::testing
