/*
 * Runs pipe_t against real FIFOs in the file system and checks what open, read and write do in
 * normal and in failing states. Parameterized cases cover refused opens and the mode of a created
 * FIFO. The other tests take a connected reader and writer from open_fifo, or a bare FIFO from
 * make_fifo when the open itself is under test. Failures are caught through devicetest::thrown,
 * which hands back the exception for its code, text and byte count. That code is
 * posix_exception::usage_error for conditions the library reports itself, and the errno value for
 * a failed system call.
 */
#include "kelmora_base/devices/pipe.h"

#include "tests/kelmora_base/devices/DeviceTestSupport.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

using kelmora::file_t;
using kelmora::iodesc_t;
using kelmora::pipe_t;
using kelmora::posix_exception;

class Pipe : public devicetest::DeviceTest {};

enum class Setup { regular_file, fifo, missing, missing_folder };

// With usage_error set, text is compared and error stays 0; otherwise error is compared and text
// stays null.
struct RefusalCase {
    const char* name;
    Setup setup;
    bool create;
    bool usage_error;
    const char* text; // usage errors
    int error;        // system failures
};

class PipeRefusal : public devicetest::DeviceTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(PipeRefusal, ThrowsAndStaysClosed)
{
    const RefusalCase& c = GetParam();
    // Only regular_file puts something on disk. For missing the path is just a name, and for
    // missing_folder its parent is absent too, so creating the FIFO there fails with ENOENT.
    const std::string where = c.setup == Setup::regular_file ? write_file("data", "abc")
        : c.setup == Setup::missing_folder                   ? path("nowhere/fifo")
                                                             : path("fifo");
    pipe_t pipe(where);
    pipe.set_access(file_t::read_only);
    // A blocking read-only open of a FIFO waits for a writer, so non-blocking mode keeps a wrongly
    // accepted open from hanging the test.
    pipe.set_blocking(false);
    pipe.set_create(c.create);
    if (c.usage_error) {
        const auto e = devicetest::thrown<iodesc_t::options_exception>([&] { pipe.open(); });
        ASSERT_TRUE(e);
        EXPECT_STREQ(e->what(), c.text);
        EXPECT_EQ(e->code(), posix_exception::usage_error);
    } else {
        const auto e = devicetest::thrown<iodesc_t::open_exception>([&] { pipe.open(); });
        ASSERT_TRUE(e);
        EXPECT_EQ(e->code(), c.error);
    }
    // A refused open must leave no descriptor behind in the object, whichever step refused it.
    EXPECT_EQ(pipe.descriptor(), iodesc_t::closed_descriptor);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PipeRefusal,
    ::testing::Values(RefusalCase{"RegularFile", Setup::regular_file, false, true, "File exists but is not a pipe.", 0},
                      RefusalCase{"RegularFileWithCreate", Setup::regular_file, true, true,
                                  "File exists but is not a pipe.", 0},
                      RefusalCase{"MissingWithoutCreate", Setup::missing, false, true, "Pipe does not exist.", 0},
                      RefusalCase{"MkfifoFails", Setup::missing_folder, true, false, nullptr, ENOENT}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Pipe, SecondOpenThrowsAlreadyOpen)
{
    const auto fifo = open_fifo("fifo", false);
    const auto e = devicetest::thrown<iodesc_t::options_exception>([&] { fifo.reader->open(); });
    ASSERT_TRUE(e);
    EXPECT_STREQ(e->what(), "Pipe is already open.");
    EXPECT_EQ(e->code(), posix_exception::usage_error);
}

struct ModeCase {
    mode_t umask;
    mode_t mode;
};

class PipeMode : public devicetest::DeviceTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(PipeMode, CreateMakesAFifoWithMode0666LessTheUmask)
{
    // The umask has to be in place before open, because the kernel applies it when the FIFO is
    // created: 0666 less 027 gives 0640.
    devicetest::scoped_umask mask(GetParam().umask);
    pipe_t pipe(path("fifo"));
    pipe.set_access(file_t::read_only);
    pipe.set_blocking(false);
    pipe.set_create(true);
    // Truncation means nothing for a FIFO; asking for it along with creation must not hinder the
    // open.
    pipe.set_truncate(true);
    pipe.open();
    struct stat info {};
    ASSERT_EQ(::fstat(pipe.descriptor(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    // Masking with 07777 drops the file type bits, so only the permission and special bits are
    // compared.
    EXPECT_EQ(info.st_mode & 07777, GetParam().mode);
    EXPECT_TRUE(pipe.is_pipe());
}

INSTANTIATE_TEST_SUITE_P(Umasks, PipeMode, ::testing::Values(ModeCase{0, 0666}, ModeCase{027, 0640}));

TEST_F(Pipe, NonBlockingWriterWithoutAReaderFailsWithEnxio)
{
    pipe_t writer(make_fifo("fifo"));
    writer.set_access(file_t::write_only);
    writer.set_blocking(false);
    // The system refuses a non-blocking write-only open with ENXIO while nobody has the FIFO open
    // for reading; a blocking one would wait here for good.
    const auto e = devicetest::thrown<iodesc_t::open_exception>([&] { writer.open(); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), ENXIO);
    EXPECT_STREQ(e->what(), "No such device or address (6)");
    EXPECT_FALSE(writer.is_open());
}

// A FIFO and a regular file trade places without pause while pipes are opened at the FIFO's path:
// whatever the check saw, an open must give a FIFO or be refused.
TEST_F(Pipe, FifoSwappedForAFileBetweenCheckAndOpenIsRefused)
{
    const std::string where = make_fifo("fifo");
    const std::string other = write_file("other", "regular");
    std::atomic<bool> stop = false;
    // RENAME_EXCHANGE swaps the two names in one atomic step, so the path never goes missing and
    // each open meets either the FIFO or the regular file.
    std::thread swapper([&] {
        while (!stop.load())
            ::renameat2(AT_FDCWD, where.c_str(), AT_FDCWD, other.c_str(), RENAME_EXCHANGE);
    });
    int opened = 0, refused = 0;
    // Stops once both outcomes were seen more than 100 times and at least 2001 attempts were made,
    // or after 20000 attempts at the latest.
    for (int i = 0; i < 20000 && !(opened > 100 && refused > 100 && i > 2000); ++i) {
        pipe_t pipe(where);
        pipe.set_access(file_t::read_only);
        pipe.set_blocking(false);
        try {
            pipe.open();
        } catch (const iodesc_t::options_exception& e) {
            ASSERT_STREQ(e.what(), "File exists but is not a pipe.");
            ++refused;
            continue;
        }
        // Asks the descriptor and not the path: the names may have been swapped again since the
        // open.
        struct stat info {};
        ASSERT_EQ(::fstat(pipe.descriptor(), &info), 0);
        ASSERT_TRUE(S_ISFIFO(info.st_mode)) << "opened a regular file as a pipe, attempt " << i;
        ++opened;
    }
    // The swapper loops until it sees the flag, so join would never return if the flag were set
    // after it.
    stop = true;
    swapper.join();
    // If either outcome never came up, the swap did not really race with the opens and the loop
    // proved nothing.
    EXPECT_GT(opened, 0);
    EXPECT_GT(refused, 0);
}

TEST_F(Pipe, NonBlockingWriteIntoAFullPipeThrowsWithTheAcceptedCount)
{
    const auto fifo = open_fifo("fifo", false);
    // F_SETPIPE_SZ returns the capacity really set, which the kernel may round up, so the check
    // confirms that exactly 4096 bytes fit.
    ASSERT_EQ(::fcntl(fifo.writer->descriptor(), F_SETPIPE_SZ, 4096), 4096);
    const std::string bytes(8192, 'p');
    const auto e = devicetest::thrown<iodesc_t::write_exception>([&] { fifo.writer->write(bytes); });
    ASSERT_TRUE(e);
    EXPECT_STREQ(e->what(), "Write did not complete.");
    // Of 8192 bytes the pipe takes 4096. A partial write is no failed system call, hence
    // usage_error and not an errno value.
    EXPECT_EQ(e->code(), posix_exception::usage_error);
    EXPECT_EQ(e->byte_count(), 4096);
    std::string got;
    fifo.reader->read(10000, got);
    EXPECT_EQ(got, bytes.substr(0, 4096));
    // Full and non-blocking: the system accepts nothing, which is a failing call.
    (void)fifo.writer->write(std::string(4096, 'q'));
    // The read above emptied the pipe and 4096 bytes filled it again, so this one byte finds no
    // room.
    const auto full = devicetest::thrown<iodesc_t::write_exception>([&] { fifo.writer->write('r'); });
    ASSERT_TRUE(full);
    EXPECT_EQ(full->code(), EAGAIN);
    EXPECT_EQ(full->byte_count(), 0);
}

TEST_F(Pipe, SignalInterruptingABlockingReadThrowsEintr)
{
    const auto fifo = open_fifo("fifo", true);
    char c;
    std::optional<iodesc_t::read_exception> e;
    {
        // The inner block ends the timer's life before the checks, and e is declared outside so
        // that it outlives the block.
        devicetest::interrupt_timer timer;
        e = devicetest::thrown<iodesc_t::read_exception>([&] { fifo.reader->read(1, &c); });
    }
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), EINTR);
    EXPECT_STREQ(e->what(), "Interrupted system call (4)");
    EXPECT_EQ(e->byte_count(), 0);
}

TEST_F(Pipe, ReadAfterTheWriterClosedGivesTheRestThenZero)
{
    const auto fifo = open_fifo("fifo", true);
    fifo.writer->write(std::string("last"));
    fifo.writer->close();
    std::string got;
    // Closing the writer does not discard what it wrote: asking for 100 bytes gives the 4 still in
    // the pipe.
    fifo.reader->read(100, got);
    EXPECT_EQ(got, "last");
    char c;
    EXPECT_EQ(fifo.reader->read(1, &c), 0);
}

TEST_F(Pipe, WriteWithTheReaderGoneThrowsEpipe)
{
    // By default SIGPIPE would kill the test program; ignored, it lets the write fail with EPIPE
    // instead.
    devicetest::scoped_signal ignore(SIGPIPE, SIG_IGN);
    const auto fifo = open_fifo("fifo", true);
    fifo.reader->close();
    const auto e = devicetest::thrown<iodesc_t::write_exception>([&] { fifo.writer->write('x'); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), EPIPE);
    EXPECT_STREQ(e->what(), "Broken pipe (32)");
}

} // namespace
