/*
 * Checks file objects against real files, FIFOs and /proc entries: how the options set before
 * opening shape the open, what path queries report, where seeks land, and how whole files are
 * read. Table-driven tests take their expected values from small case structs whose name becomes
 * the test's suffix. Failures are caught as typed exceptions, and both the code and the state left
 * behind are compared, since a refused operation must leave the object or the caller's string as
 * it was. The fixture gives each test its own folder and fails a test that leaves a descriptor
 * open.
 */
#include "kelmora_base/devices/file.h"

#include "kelmora_base/devices/posix_error_message.h"
#include "tests/kelmora_base/devices/DeviceTestSupport.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

using kelmora::file_t;
using kelmora::iodesc_t;
using kelmora::posix_exception;

class File : public devicetest::DeviceTest {};

// One call that must be refused on an open file, with the exact text of the exception it throws.
struct OptionCase {
    const char* name;
    std::function<void(file_t&)> change;
    const char* text;
};

class FileOptionsWhileOpen : public devicetest::DeviceTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(FileOptionsWhileOpen, ThrowWithTheirTextAndCodeMinusOne)
{
    file_t file(write_file("data", "abc"));
    file.open();
    const auto e = devicetest::thrown<iodesc_t::options_exception>([&] { GetParam().change(file); });
    ASSERT_TRUE(e);
    EXPECT_STREQ(e->what(), GetParam().text);
    EXPECT_EQ(e->code(), posix_exception::usage_error);
    // A refused change must not close the file as a side effect.
    EXPECT_TRUE(file.is_open());
}

// The truncate case passes false and is refused too: calling the setter is the error, whatever the
// value.
INSTANTIATE_TEST_SUITE_P(Options, FileOptionsWhileOpen,
                         ::testing::Values(OptionCase{"access", [](file_t& f) { f.set_access(file_t::read_write); },
                                                      "set_access() may only be called before file is opened."},
                                           OptionCase{"create", [](file_t& f) { f.set_create(true); },
                                                      "set_create() may only be called before file is opened."},
                                           OptionCase{"truncate", [](file_t& f) { f.set_truncate(false); },
                                                      "set_truncate() may only be called before file is opened."},
                                           OptionCase{"open", [](file_t& f) { f.open(); }, "File is already open."}),
                         [](const auto& info) { return std::string(info.param.name); });

// Whether open creates or truncates, by access; create and truncate are ignored for read-only.
struct OpenCase {
    const char* name;
    file_t::access_t access;
    bool create;
    bool truncate;
    bool exists;
    int error;                  // 0: opens
    const char* contents_after; // nullptr: no file after
};

class FileOpen : public devicetest::DeviceTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(FileOpen, AppliesCreateAndTruncateOnlyForWritableAccess)
{
    const OpenCase& c = GetParam();
    // The file either holds "old" or is absent, so the result shows whether open kept, emptied or
    // created it.
    const std::string where = c.exists ? write_file("data", "old") : path("data");
    file_t file(where);
    file.set_access(c.access);
    file.set_create(c.create);
    file.set_truncate(c.truncate);
    if (c.error == 0) {
        ASSERT_NO_THROW(file.open());
        EXPECT_TRUE(file.is_open());
    } else {
        const auto e = devicetest::thrown<iodesc_t::open_exception>([&] { file.open(); });
        ASSERT_TRUE(e);
        EXPECT_EQ(e->code(), c.error);
        EXPECT_EQ(e->what(), kelmora::posix_error_message(c.error));
        // A failed open must leave the object closed, not holding a half-set descriptor.
        EXPECT_EQ(file.descriptor(), iodesc_t::closed_descriptor);
    }
    // Also runs after a failed open, so closing a file that is not open has to be harmless.
    file.close();
    if (c.contents_after) {
        std::string bytes;
        file_t::read_file(where, bytes);
        EXPECT_EQ(bytes, c.contents_after);
    } else {
        EXPECT_FALSE(file.exists());
    }
}

// The expected contents tell the outcomes apart: "old" means kept, an empty string means created
// or truncated. The first two cases set both flags with read-only access and still expect "old" or
// ENOENT, while ReadWriteTruncates turns "old" into an empty file.
INSTANTIATE_TEST_SUITE_P(
    Flags, FileOpen,
    ::testing::Values(OpenCase{"ReadOnlyKeepsAnExistingFile", file_t::read_only, true, true, true, 0, "old"},
                      OpenCase{"ReadOnlyNeverCreates", file_t::read_only, true, true, false, ENOENT, nullptr},
                      OpenCase{"WriteOnlyCreates", file_t::write_only, true, false, false, 0, ""},
                      OpenCase{"WriteOnlyWithoutCreateNeedsTheFile", file_t::write_only, false, true, false, ENOENT,
                               nullptr},
                      OpenCase{"WriteOnlyKeepsWithoutTruncate", file_t::write_only, false, false, true, 0, "old"},
                      OpenCase{"ReadWriteTruncates", file_t::read_write, false, true, true, 0, ""},
                      OpenCase{"ReadWriteCreates", file_t::read_write, true, false, false, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(File, CreatesWithMode0666LessTheUmask)
{
    // The requested mode 0666 loses the bits of 027: group write and everything for others, which
    // leaves 0640. The umask belongs to the whole process, so the scope object puts the old one
    // back.
    devicetest::scoped_umask mask(027);
    file_t file(path("made"));
    file.set_create(true);
    file.open();
    struct stat info {};
    ASSERT_EQ(::stat(path("made").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(File, MissingPathDoesNotExistButIsPipeAndSizeThrowEnoent)
{
    const file_t file(path("missing"));
    EXPECT_FALSE(file.exists());
    // Unlike exists(), these queries have no answer for an absent path, so they throw.
    for (const auto& query :
         {std::function<void()>([&] { (void)file.is_pipe(); }), std::function<void()>([&] { (void)file.size(); })}) {
        const auto e = devicetest::thrown<iodesc_t::exception>(query);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->code(), ENOENT);
        EXPECT_STREQ(e->what(), "No such file or directory (2)");
    }
}

TEST_F(File, ExistsThrowsForFailuresOtherThanAMissingPath)
{
    // A regular file used as a folder makes the lookup fail with ENOTDIR, not ENOENT. That must
    // not be reported as a plain "does not exist".
    const file_t file(write_file("data", "abc") + "/below");
    const auto e = devicetest::thrown<iodesc_t::exception>([&] { (void)file.exists(); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), ENOTDIR);
}

TEST_F(File, StatQueriesTellFilesFromPipes)
{
    const file_t data(write_file("data", "12345"));
    EXPECT_TRUE(data.exists());
    EXPECT_FALSE(data.is_pipe());
    EXPECT_EQ(data.size(), 5);
    const file_t fifo(make_fifo("fifo"));
    EXPECT_TRUE(fifo.exists());
    EXPECT_TRUE(fifo.is_pipe());
}

struct PositionCase {
    const char* name;
    std::int64_t offset;
    file_t::relative_t from;
    std::int64_t expected; // < 0: the errno expected, negated
};

class FilePosition : public devicetest::DeviceTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(FilePosition, MovesFromTheOriginOrThrows)
{
    const PositionCase& c = GetParam();
    file_t file(write_file("data", "0123456789"));
    file.open();
    // Starting at 4 separates the origins: 3 from the current position is 7, but from the start it
    // would be 3. It is also the position a failed seek must preserve.
    ASSERT_EQ(file.set_position(4, file_t::from_start), 4);
    if (c.expected >= 0) {
        EXPECT_EQ(file.set_position(c.offset, c.from), c.expected);
        EXPECT_EQ(file.get_position(), c.expected);
        return;
    }
    // The table stores the errno negated, so -EINVAL in expected means a code of EINVAL here.
    const auto e = devicetest::thrown<file_t::position_exception>([&] { file.set_position(c.offset, c.from); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), -c.expected);
    EXPECT_EQ(file.get_position(), 4);
}

// The file has 10 bytes, so -1 from the end is 9 and 5 from the end is 15; lseek allows a position
// past the end. The origin 7 matches no named one and must reach lseek, whose EINVAL comes back,
// rather than be replaced by a default.
INSTANTIATE_TEST_SUITE_P(Origins, FilePosition,
                         ::testing::Values(PositionCase{"FromStart", 7, file_t::from_start, 7},
                                           PositionCase{"FromCurrent", 3, file_t::from_current, 7},
                                           PositionCase{"BackFromCurrent", -4, file_t::from_current, 0},
                                           PositionCase{"FromEnd", -1, file_t::from_end, 9},
                                           PositionCase{"BeyondTheEnd", 5, file_t::from_end, 15},
                                           PositionCase{"BeforeTheStart", -1, file_t::from_start, -EINVAL},
                                           PositionCase{"UnknownOriginGoesToLseek", 0,
                                                        static_cast<file_t::relative_t>(7), -EINVAL}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(File, PositionOfAPipeOrAClosedFileThrows)
{
    const auto fifo = open_fifo("fifo", false);
    const auto e = devicetest::thrown<file_t::position_exception>([&] { fifo.reader->get_position(); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), ESPIPE);
    // Names the same FIFO but is not opened, so the error is about the descriptor (EBADF), not
    // about seeking in a pipe (ESPIPE).
    file_t closed(path("fifo"));
    const auto closed_error = devicetest::thrown<file_t::position_exception>([&] { closed.get_position(); });
    ASSERT_TRUE(closed_error);
    EXPECT_EQ(closed_error->code(), EBADF);
}

// Test bytes that reveal chunks read out of order. The first term alone repeats after 256 bytes;
// the second shifts the values by one after each 4099 bytes. Index 3 gives 393 & 0xff = 137, while
// index 4099, which would otherwise give 137 as well, gives 138.
std::string pattern(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 131 + i / 4099) & 0xff);
    return bytes;
}

struct ReadFileCase {
    const char* name;
    size_t size;
};

class ReadFile : public devicetest::DeviceTest, public ::testing::WithParamInterface<ReadFileCase> {};

TEST_P(ReadFile, GivesEveryByte)
{
    const std::string bytes = pattern(GetParam().size);
    // Old text checks that reading replaces the string instead of appending, even when the file is
    // empty.
    std::string contents = "previous contents";
    file_t::read_file(write_file("data", bytes), contents);
    ASSERT_EQ(contents.size(), bytes.size());
    // Compared as a bool so that a mismatch does not print megabytes of binary data.
    EXPECT_TRUE(contents == bytes);
}

// The extra 3 bytes keep the largest file from ending on a block boundary, so the last read comes
// up short.
INSTANTIATE_TEST_SUITE_P(Sizes, ReadFile,
                         ::testing::Values(ReadFileCase{"Empty", 0}, ReadFileCase{"OneByte", 1},
                                           ReadFileCase{"SeveralMebibytes", 5 * 1024 * 1024 + 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(File, ReadFileReadsAProcFileWhoseSizeIsZero)
{
    // Guards the premise: the size reported is 0 although the file has text, so read_file must
    // read until the end and not trust the size.
    ASSERT_EQ(file_t("/proc/self/status").size(), 0);
    std::string contents;
    file_t::read_file("/proc/self/status", contents);
    // Searching backwards from position 0 can match there alone, which makes this a "starts with"
    // test.
    EXPECT_EQ(contents.rfind("Name:", 0), 0u) << contents;
    EXPECT_NE(contents.find("\nPid:"), std::string::npos);
    EXPECT_EQ(contents.back(), '\n');
}

TEST_F(File, ReadFileFailuresThrowAndLeaveTheContents)
{
    // Must survive both failures, the one at open and the one at read, so a caller keeps its old
    // value when reading fails.
    std::string contents = "kept";
    const auto missing =
        devicetest::thrown<iodesc_t::open_exception>([&] { file_t::read_file(path("missing"), contents); });
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->code(), ENOENT);
    EXPECT_EQ(contents, "kept");
    // The folder itself: it opens, and its read fails.
    const auto folder = devicetest::thrown<iodesc_t::read_exception>([&] { file_t::read_file(path(""), contents); });
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->code(), EISDIR);
    EXPECT_EQ(contents, "kept");
}

// Writes 4096 bytes under a file-size limit of 1000 with SIGXFSZ ignored, prints the exception and
// exits with 0 when the file holds the 1000 bytes that fitted.
[[noreturn]] void write_beyond_the_size_limit(const std::string& where)
{
    ::signal(SIGXFSZ, SIG_IGN);
    // Soft and hard limit alike. Going over it raises SIGXFSZ, whose default action ends the
    // process; with the signal ignored, write reports the problem instead.
    const rlimit limit{1000, 1000};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    file_t file(where);
    file.set_access(file_t::write_only);
    file.set_create(true);
    file.open();
    try {
        // Of the 4096 bytes 1000 fit. The exception then carries code -1, not an errno, and a byte
        // count of 1000.
        file.write(std::string(4096, 'x'));
        std::fprintf(stderr, "no exception\n");
    } catch (const iodesc_t::write_exception& e) {
        std::fprintf(stderr, "%s code %d count %d\n", e.what(), e.code(), e.byte_count());
    }
    // The size is asked by path through a second object. Exiting here ends the child without
    // returning to the test body, so the fixture's descriptor check does not run in it.
    std::exit(file_t(where).size() == 1000 ? 0 : 1);
}

// In a child process of its own: the limit and the ignored signal stay there.
TEST_F(File, WriteCutByTheFileSizeLimitReportsTheBytesWritten)
{
    // Two conditions must hold: exit code 0, which vouches for the file's size, and standard error
    // matching the pattern, which vouches for the exception. The "no exception" line would fail
    // the second.
    EXPECT_EXIT(write_beyond_the_size_limit(path("limited")), ::testing::ExitedWithCode(0),
                "Write did not complete\\. code -1 count 1000");
}

} // namespace
