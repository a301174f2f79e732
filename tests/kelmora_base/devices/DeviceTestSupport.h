#pragma once

// Fixture and helpers of the device tests: a temporary folder per test, a check that every test
// leaves the process's descriptors as it found them, and scoped signal, umask and timer changes.
#include "kelmora_base/devices/pipe.h"
#include "tests/support/TestEnvironment.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

namespace devicetest {

// The exception of type E that f throws; empty, with a test failure, when it throws none.
template <class E, class F> std::optional<E> thrown(F&& f)
{
    try {
        f();
    } catch (const E& e) {
        return e;
    }
    ADD_FAILURE() << "no exception thrown";
    return std::nullopt;
}

// The number of open descriptors of this process.
inline long descriptor_count()
{
    const std::filesystem::directory_iterator entries("/proc/self/fd");
    return std::distance(begin(entries), end(entries));
}

// A descriptor the test owns.
class unique_fd {
public:
    explicit unique_fd(int fd = -1) : fd_(fd) {}
    unique_fd(const unique_fd&) = delete;
    unique_fd& operator=(const unique_fd&) = delete;
    ~unique_fd() { reset(); }

    int get() const { return fd_; }
    void reset(int fd = -1)
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        descriptors_ = descriptor_count();
        std::string folder = platform::testing::testRoot() + "/devices-XXXXXX";
        ASSERT_NE(::mkdtemp(folder.data()), nullptr) << std::strerror(errno);
        folder_ = folder;
    }

    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        EXPECT_EQ(descriptor_count(), descriptors_) << "descriptors left open";
    }

    std::string path(const std::string& name) const { return folder_ + "/" + name; }

    std::string write_file(const std::string& name, const std::string& bytes) const
    {
        const std::string where = path(name);
        std::ofstream(where, std::ios::binary) << bytes;
        return where;
    }

    std::string make_fifo(const std::string& name) const
    {
        const std::string where = path(name);
        EXPECT_EQ(::mkfifo(where.c_str(), 0600), 0) << std::strerror(errno);
        return where;
    }

    // A FIFO with a reader and a writer, opened without blocking, then set to block as asked.
    struct fifo_ends {
        std::unique_ptr<kelmora::pipe_t> reader;
        std::unique_ptr<kelmora::pipe_t> writer;
    };
    fifo_ends open_fifo(const std::string& name, bool blocking) const
    {
        const std::string where = path(name);
        fifo_ends ends{std::make_unique<kelmora::pipe_t>(where), std::make_unique<kelmora::pipe_t>(where)};
        ends.reader->set_access(kelmora::file_t::read_only);
        ends.reader->set_create(true);
        ends.reader->set_blocking(false);
        ends.reader->open();
        ends.writer->set_access(kelmora::file_t::write_only);
        ends.writer->set_blocking(false);
        ends.writer->open();
        ends.reader->set_blocking(blocking);
        ends.writer->set_blocking(blocking);
        return ends;
    }

private:
    long descriptors_ = 0;
    std::string folder_;
};

// Sets a signal's disposition for a scope.
class scoped_signal {
public:
    scoped_signal(int signal, void (*handler)(int), int flags = 0) : signal_(signal)
    {
        struct sigaction action {};
        action.sa_handler = handler;
        action.sa_flags = flags;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal_, &action, &before_);
    }
    scoped_signal(const scoped_signal&) = delete;
    scoped_signal& operator=(const scoped_signal&) = delete;
    ~scoped_signal() { ::sigaction(signal_, &before_, nullptr); }

private:
    int signal_;
    struct sigaction before_ {};
};

class scoped_umask {
public:
    explicit scoped_umask(mode_t mask) : before_(::umask(mask)) {}
    scoped_umask(const scoped_umask&) = delete;
    scoped_umask& operator=(const scoped_umask&) = delete;
    ~scoped_umask() { ::umask(before_); }

private:
    mode_t before_;
};

inline void ignore_signal(int)
{
}

// Sends SIGALRM to this thread every 20 ms, from 50 ms on, to a handler installed without
// SA_RESTART: a blocking call in the scope fails with EINTR. The timer is gone before the handler
// is restored, so no signal arrives after.
class interrupt_timer {
public:
    interrupt_timer() : handler_(SIGALRM, ignore_signal)
    {
        sigevent event{};
        event.sigev_notify = SIGEV_THREAD_ID;
        event.sigev_signo = SIGALRM;
        event._sigev_un._tid = static_cast<pid_t>(::syscall(SYS_gettid)); // sigev_notify_thread_id
        EXPECT_EQ(::timer_create(CLOCK_MONOTONIC, &event, &timer_), 0) << std::strerror(errno);
        itimerspec when{};
        when.it_value.tv_nsec = 50'000'000;
        when.it_interval.tv_nsec = 20'000'000;
        EXPECT_EQ(::timer_settime(timer_, 0, &when, nullptr), 0) << std::strerror(errno);
    }
    interrupt_timer(const interrupt_timer&) = delete;
    interrupt_timer& operator=(const interrupt_timer&) = delete;
    ~interrupt_timer() { ::timer_delete(timer_); }

private:
    scoped_signal handler_;
    timer_t timer_{};
};

} // namespace devicetest
