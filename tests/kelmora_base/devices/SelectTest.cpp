/*
 * Runs select_t on FIFO ends, on files that are not open and on high-numbered descriptors. A test
 * registers interest bits for each descriptor object with set, calls poll or wait, and reads the
 * outcome from a ready_map, which maps object pointers to their ready bits. Interests stay
 * registered from one call to the next, while the map holds only what the last call found. Waits
 * that have nothing to end them are broken by devicetest::interrupt_timer and surface as a
 * select_exception with EINTR.
 */
#include "kelmora_base/devices/select.h"

#include "kelmora_base/devices/file.h"
#include "tests/kelmora_base/devices/DeviceTestSupport.h"

#include <sys/resource.h>

#include <cerrno>
#include <chrono>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <vector>

namespace {

using kelmora::file_t;
using kelmora::iodesc_t;
using kelmora::select_t;

class Select : public devicetest::DeviceTest {};

TEST_F(Select, SetGetAndClearKeepTheInterests)
{
    // Neither file is opened: interests belong to the object, and a descriptor is needed only for
    // the wait itself.
    file_t a(path("a")), b(path("b"));
    select_t select;
    EXPECT_EQ(select.get(a), 0u);
    select.set(a, select_t::interest_read | select_t::interest_exception);
    select.set(b, select_t::interest_write);
    // The 5 is interest_read | interest_exception; the write interest given to b must not show up
    // under a.
    EXPECT_EQ(select.get(a), 5u);
    // A new set replaces the earlier bits and does not add to them, so 5 becomes 0.
    select.set(a, 0);
    EXPECT_EQ(select.get(a), 0u);
    select.clear(b);
    EXPECT_EQ(select.get(b), 0u);
    select.set(a, select_t::interest_read);
    select.set(b, select_t::interest_read);
    select.clear();
    EXPECT_EQ(select.get(a), 0u);
    EXPECT_EQ(select.get(b), 0u);
}

TEST_F(Select, ReportsTheReaderOnceAByteIsThereAndTheWriterWritable)
{
    const auto fifo = open_fifo("fifo", false);
    select_t select;
    select.set(*fifo.reader, select_t::interest_read);
    select.set(*fifo.writer, select_t::interest_write | select_t::interest_read);
    // The map starts with a stale entry for the reader, which poll has to remove because no byte
    // is there yet.
    select_t::ready_map ready{{fifo.reader.get(), 7u}};
    select.poll(ready);
    // The writer asked for read as well, but only its write bit comes back, and the idle reader
    // has no entry at all.
    EXPECT_EQ(ready, (select_t::ready_map{{fifo.writer.get(), select_t::interest_write}}));
    EXPECT_FALSE(select_t::ready_to_read(*fifo.reader, ready));

    fifo.writer->write('x');
    select.wait(ready);
    EXPECT_TRUE(select_t::ready_to_read(*fifo.reader, ready));
    EXPECT_FALSE(select_t::ready_to_write(*fifo.reader, ready));
    EXPECT_FALSE(select_t::has_exception(*fifo.reader, ready));
    EXPECT_TRUE(select_t::ready_to_write(*fifo.writer, ready));
    EXPECT_FALSE(select_t::ready_to_read(*fifo.writer, ready));
}

TEST_F(Select, InterestZeroTakesNoPartInTheWait)
{
    const auto fifo = open_fifo("fifo", false);
    select_t select;
    (void)select.get(*fifo.writer); // registered with interest 0
    select.set(*fifo.reader, select_t::interest_read);
    fifo.writer->write('x');
    select_t::ready_map ready;
    select.wait(ready);
    // The pipe still has room, so the writer is writable, but with interest 0 it must not be
    // reported.
    EXPECT_EQ(ready, (select_t::ready_map{{fifo.reader.get(), select_t::interest_read}}));
}

TEST_F(Select, NegativeTimeoutActsAsPoll)
{
    const auto fifo = open_fifo("fifo", false);
    select_t select;
    select.set(*fifo.reader, select_t::interest_read);
    select_t::ready_map ready;
    const auto start = std::chrono::steady_clock::now();
    select.wait(-5.0, ready);
    EXPECT_TRUE(ready.empty());
    // Taking -5.0 as 5 seconds, or as no limit, would break this bound.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    fifo.writer->write('x');
    // A negative timeout still looks at the descriptors, so the waiting byte is reported.
    select.wait(-1.0, ready);
    EXPECT_TRUE(select_t::ready_to_read(*fifo.reader, ready));
}

TEST_F(Select, TimeoutOnAnIdleFifoReturnsEmptyAfterItsTime)
{
    const auto fifo = open_fifo("fifo", false);
    select_t select;
    select.set(*fifo.reader, select_t::interest_read);
    // The stale entry shows that a timeout clears the map and does not merely leave it alone.
    select_t::ready_map ready{{fifo.reader.get(), 1u}};
    const auto start = std::chrono::steady_clock::now();
    select.wait(0.2, ready);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(ready.empty());
    // The lower bound is exact, so 0.2 seconds must not be rounded down; the upper one is loose to
    // allow for a busy machine.
    EXPECT_GE(waited, std::chrono::milliseconds(200));
    EXPECT_LT(waited, std::chrono::seconds(10));
}

TEST_F(Select, SignalInterruptingAWaitThrowsEintr)
{
    const auto fifo = open_fifo("fifo", false);
    select_t select;
    select.set(*fifo.reader, select_t::interest_read);
    select_t::ready_map ready;
    std::optional<select_t::select_exception> e;
    {
        devicetest::interrupt_timer timer;
        // The writer is open but silent, so only the signal can end this wait.
        e = devicetest::thrown<select_t::select_exception>([&] { select.wait(ready); });
    }
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), EINTR);
    EXPECT_TRUE(ready.empty());
}

// Timeouts beyond time_t wait without limit: a signal ends them (a wrapped or clamped value
// would return at once or fail with EINVAL).
TEST_F(Select, TimeoutsBeyondTimeTWaitWithoutLimit)
{
    const auto fifo = open_fifo("fifo", false);
    select_t select;
    select.set(*fifo.reader, select_t::interest_read);
    // A 64-bit time_t ends near 9.22e18 seconds, so even the smallest value here, 1e19, does not
    // fit.
    for (const double timeout : {1e19, 1e300, std::numeric_limits<double>::infinity()}) {
        select_t::ready_map ready;
        // Made anew in each round, so every timeout gets an interruption of its own.
        devicetest::interrupt_timer timer;
        const auto e = devicetest::thrown<select_t::select_exception>([&] { select.wait(timeout, ready); });
        ASSERT_TRUE(e) << timeout;
        EXPECT_EQ(e->code(), EINTR) << timeout;
    }
}

TEST_F(Select, ClosedDescriptorThrowsEbadf)
{
    const auto fifo = open_fifo("fifo", false);
    // Never opened, although its path names the FIFO that the other two objects have open.
    file_t closed(path("fifo"));
    select_t select;
    select.set(*fifo.reader, select_t::interest_read);
    select.set(closed, select_t::interest_read);
    fifo.writer->write('x');
    // The reader has a byte waiting, yet one bad descriptor fails the whole call, and the map must
    // come back empty.
    select_t::ready_map ready{{fifo.reader.get(), 1u}};
    const auto e = devicetest::thrown<select_t::select_exception>([&] { select.poll(ready); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), EBADF);
    EXPECT_STREQ(e->what(), "Bad file descriptor (9)");
    EXPECT_TRUE(ready.empty());
}

// The soft limit of open files raised for a scope, so that descriptor numbers reach FD_SETSIZE.
class scoped_file_limit {
public:
    explicit scoped_file_limit(rlim_t wanted)
    {
        ::getrlimit(RLIMIT_NOFILE, &before_);
        rlimit raised = before_;
        // The soft limit cannot go above the hard one, so the wish is cut to it; a hard limit that
        // is too low later ends in a skipped test.
        raised.rlim_cur = std::min(wanted, before_.rlim_max);
        ::setrlimit(RLIMIT_NOFILE, &raised);
    }
    // A copy would put the old limit back a second time, perhaps while another object still needs
    // the raised one.
    scoped_file_limit(const scoped_file_limit&) = delete;
    scoped_file_limit& operator=(const scoped_file_limit&) = delete;
    ~scoped_file_limit() { ::setrlimit(RLIMIT_NOFILE, &before_); }

private:
    rlimit before_{};
};

TEST_F(Select, DescriptorNumberedFdSetsizeOrMoreThrows)
{
    // Declared before the files, so it is destroyed after they are closed.
    scoped_file_limit limit(FD_SETSIZE + 64);
    std::vector<std::unique_ptr<file_t>> nulls;
    // The system hands out the lowest free number, so the numbers climb until one reaches
    // FD_SETSIZE, the first that an fd_set cannot hold.
    while (nulls.empty() || nulls.back()->descriptor() < FD_SETSIZE) {
        nulls.push_back(std::make_unique<file_t>("/dev/null"));
        nulls.back()->set_access(file_t::read_only);
        try {
            nulls.back()->open();
        } catch (const iodesc_t::open_exception& e) {
            GTEST_SKIP() << "cannot open descriptors up to " << FD_SETSIZE << ": " << e.what();
        }
    }
    select_t select;
    // A low-numbered descriptor takes part as well, so that it can show below that select works
    // again once the high one is removed.
    select.set(*nulls.front(), select_t::interest_read);
    select.set(*nulls.back(), select_t::interest_read);
    select_t::ready_map ready;
    const auto e = devicetest::thrown<select_t::select_exception>([&] { select.poll(ready); });
    ASSERT_TRUE(e);
    EXPECT_STREQ(e->what(), "Descriptor number is too high for select.");
    EXPECT_EQ(e->code(), kelmora::posix_exception::usage_error);
    // Without it the wait works.
    select.clear(*nulls.back());
    select.poll(ready);
    // Reading /dev/null gives end of file at once, which select counts as readable.
    EXPECT_TRUE(select_t::ready_to_read(*nulls.front(), ready));
}

} // namespace
