/*
 * Checks the descriptor layer shared by device objects, using files and a FIFO as the concrete
 * devices: byte counts and contents of transfers, the errors they throw, ownership of the
 * descriptor number, and the blocking flag. Several tests close or change the descriptor behind
 * the object's back with system calls, to see how it copes when its own call then fails. The
 * fixture holds one open file and releases it before the base class counts descriptors.
 */
#include "kelmora_base/devices/iodesc.h"

#include "kelmora_base/devices/file.h"
#include "tests/kelmora_base/devices/DeviceTestSupport.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <gtest/gtest.h>
#include <string>
#include <type_traits>

namespace {

using kelmora::file_t;
using kelmora::iodesc_t;
using kelmora::posix_exception;

// Callers may catch at different levels, from std::runtime_error down to a single operation, so
// the hierarchy is part of the contract.
static_assert(std::is_base_of_v<std::runtime_error, posix_exception>);
static_assert(std::is_base_of_v<posix_exception, iodesc_t::exception>);
static_assert(std::is_base_of_v<iodesc_t::exception, iodesc_t::open_exception>);
static_assert(std::is_base_of_v<iodesc_t::exception, iodesc_t::options_exception>);
static_assert(std::is_base_of_v<iodesc_t::exception, iodesc_t::close_exception>);
static_assert(std::is_base_of_v<iodesc_t::exception, iodesc_t::read_exception>);
static_assert(std::is_base_of_v<iodesc_t::exception, iodesc_t::write_exception>);
static_assert(std::is_base_of_v<iodesc_t::exception, file_t::position_exception>);
// A copy would be a second owner of one descriptor, and both destructors would close it.
static_assert(!std::is_copy_constructible_v<file_t> && !std::is_copy_assignable_v<file_t>);

class Iodesc : public devicetest::DeviceTest {
protected:
    void TearDown() override
    {
        // Must come before the base TearDown, which compares the descriptor count; a file still
        // open here would be reported as a leak.
        file_.reset();
        DeviceTest::TearDown();
    }

    // The reference is valid until the next open_file() or TearDown, since file_ keeps the
    // ownership.
    file_t& open_file(const std::string& bytes, file_t::access_t access = file_t::read_write)
    {
        file_ = std::make_unique<file_t>(write_file("data", bytes));
        file_->set_access(access);
        file_->open();
        return *file_;
    }
    // Reads by path through a separate descriptor, so it works for a write-only file_ and does not
    // move its position.
    std::string contents() const
    {
        std::string bytes;
        file_t::read_file(path("data"), bytes);
        return bytes;
    }

    std::unique_ptr<file_t> file_;
};

TEST_F(Iodesc, ReadAskingForMoreThanThereIsGivesWhatThereIsThenZero)
{
    const file_t& file = open_file("abcdef");
    char buffer[100];
    EXPECT_EQ(file.read(sizeof buffer, buffer), 6);
    EXPECT_EQ(std::string(buffer, 6), "abcdef");
    EXPECT_EQ(file.read(sizeof buffer, buffer), 0);
}

TEST_F(Iodesc, ReadIntoAStringAssignsExactlyTheBytesRead)
{
    // Explicit lengths carry the zero byte, at which a C string would end. Of the 7 bytes, the
    // first read takes 3, the second the remaining 4, and the third finds the end and empties the
    // string.
    const file_t& file = open_file(std::string("ab\0cdef", 7));
    std::string s = "previous contents";
    file.read(3, s);
    EXPECT_EQ(s, std::string("ab\0", 3));
    file.read(100, s);
    EXPECT_EQ(s, "cdef");
    file.read(100, s);
    EXPECT_EQ(s, "");
}

TEST_F(Iodesc, WritesReturnTheirCountsAndLandInOrder)
{
    const file_t& file = open_file("", file_t::write_only);
    EXPECT_EQ(file.write(4, "abcd"), 4);
    EXPECT_EQ(file.write(std::string("ef\0g", 4)), 4);
    EXPECT_EQ(file.write('!'), 1);
    EXPECT_EQ(file.write(0, ""), 0);
    EXPECT_EQ(contents(), std::string("abcdef\0g!", 9));
}

TEST_F(Iodesc, TransfersOnAClosedDescriptorThrowEbadfWithNoBytes)
{
    file_t file(write_file("data", "x"));
    char c;
    std::string s = "kept";
    // The three facts common to both directions: the errno, its text with the number, and that
    // nothing was transferred.
    const auto expect_ebadf = [](const iodesc_t::transfer_exception& e) {
        EXPECT_EQ(e.code(), EBADF);
        EXPECT_STREQ(e.what(), "Bad file descriptor (9)");
        EXPECT_EQ(e.byte_count(), 0);
    };
    const auto read_error = devicetest::thrown<iodesc_t::read_exception>([&] { file.read(1, &c); });
    ASSERT_TRUE(read_error);
    expect_ebadf(*read_error);
    EXPECT_THROW(file.read(1, s), iodesc_t::read_exception);
    EXPECT_EQ(s, "kept");
    const auto write_error = devicetest::thrown<iodesc_t::write_exception>([&] { file.write('x'); });
    ASSERT_TRUE(write_error);
    expect_ebadf(*write_error);
}

// Passed on to read() or write(), -1 would turn into a huge unsigned size. The object's own check
// answers first, with a usage error instead of an errno.
TEST_F(Iodesc, NegativeCountsAreRefusedBeforeTheSystemSeesThem)
{
    const file_t& file = open_file("abcdef");
    char buffer[4] = {'k', 'e', 'p', 't'};
    const auto e = devicetest::thrown<iodesc_t::read_exception>([&] { file.read(-1, buffer); });
    ASSERT_TRUE(e);
    EXPECT_STREQ(e->what(), "Byte count may not be negative.");
    EXPECT_EQ(e->code(), posix_exception::usage_error);
    EXPECT_EQ(std::string(buffer, 4), "kept");
    EXPECT_THROW(file.write(-2, buffer), iodesc_t::write_exception);
    EXPECT_EQ(contents(), "abcdef");
}

TEST_F(Iodesc, NonBlockingReadWithNoDataReadyReturnsZero)
{
    // The writer stays open, so the FIFO is empty but not at its end. The count is 0 in both
    // situations, so a caller cannot tell them apart by it.
    const auto fifo = open_fifo("fifo", false);
    char c;
    EXPECT_EQ(fifo.reader->read(1, &c), 0);
    std::string s = "kept";
    fifo.reader->read(10, s);
    EXPECT_EQ(s, "");
}

TEST_F(Iodesc, CloseTwiceDoesNothingTheSecondTimeAndTheFileOpensAgain)
{
    file_t& file = open_file("abc");
    file.close();
    EXPECT_EQ(file.descriptor(), iodesc_t::closed_descriptor);
    EXPECT_NO_THROW(file.close());
    file.open();
    std::string s;
    file.read(10, s);
    EXPECT_EQ(s, "abc");
}

TEST_F(Iodesc, FailedCloseReleasesTheNumberSoADescriptorOpenedSinceSurvives)
{
    auto file = std::make_unique<file_t>(write_file("data", "abc"));
    file->open();
    const int number = file->descriptor();
    // Closes the number without the object's knowledge, so its own close fails with EBADF.
    ASSERT_EQ(::close(number), 0);
    const auto e = devicetest::thrown<iodesc_t::close_exception>([&] { file->close(); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), EBADF);
    // The number is given up even though closing failed; keeping it would make the destructor try
    // again.
    EXPECT_EQ(file->descriptor(), iodesc_t::closed_descriptor);

    // The same number now belongs to someone else; destroying the object must leave it alone.
    devicetest::unique_fd other(::open(path("data").c_str(), O_RDONLY));
    // open() hands out the lowest free number, so the one just released comes back. The rest of
    // the test depends on this.
    ASSERT_EQ(other.get(), number);
    file.reset();
    EXPECT_NE(::fcntl(other.get(), F_GETFD), -1) << "the destructor closed a descriptor it does not own";
}

TEST_F(Iodesc, DestructorReportsAFailingCloseOnStandardErrorAndDoesNotThrow)
{
    auto file = std::make_unique<file_t>(write_file("data", "abc"));
    file->open();
    // Captured first: the capture's own descriptor would take the number closed here.
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(::close(file->descriptor()), 0);
    // The destructor's close fails here; it must print the error, as throwing from a destructor
    // would end the program.
    file.reset();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "kelmora: closing descriptor failed: Bad file descriptor (9)\n");
}

TEST_F(Iodesc, SetBlockingTogglesOnlyNonBlockingOnAnOpenDescriptor)
{
    file_t& file = open_file("abc");
    const int fd = file.descriptor();
    // O_APPEND stands for unrelated flags: set_blocking must change O_NONBLOCK within the current
    // flags, not overwrite them.
    ASSERT_EQ(::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_APPEND), 0);
    file.set_blocking(false);
    EXPECT_FALSE(file.is_blocking());
    EXPECT_EQ(::fcntl(fd, F_GETFL) & (O_NONBLOCK | O_APPEND), O_NONBLOCK | O_APPEND);
    file.set_blocking(true);
    EXPECT_EQ(::fcntl(fd, F_GETFL) & (O_NONBLOCK | O_APPEND), O_APPEND);
}

TEST_F(Iodesc, SetBlockingWhileClosedIsAppliedAtOpen)
{
    file_t file(write_file("data", "abc"));
    file.set_blocking(false);
    file.open();
    EXPECT_NE(::fcntl(file.descriptor(), F_GETFL) & O_NONBLOCK, 0);
}

TEST_F(Iodesc, FailingSetBlockingThrowsAndKeepsTheSetting)
{
    file_t& file = open_file("abc");
    const int number = file.descriptor();
    ASSERT_EQ(::close(number), 0);
    const auto e = devicetest::thrown<iodesc_t::options_exception>([&] { file.set_blocking(false); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), EBADF);
    // The setting must match what was really applied, so a failed change keeps the old value.
    EXPECT_TRUE(file.is_blocking());
    // Uses up the failing close, so that TearDown finds the file already closed and the destructor
    // reports nothing.
    EXPECT_THROW(file.close(), iodesc_t::close_exception);
}

} // namespace
