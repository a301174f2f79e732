/*
 * Wraps a POSIX descriptor with reads, writes, closing and a blocking mode, turning failed system
 * calls into exceptions. The string and character overloads go through the buffer versions, which
 * check the count and translate errors. In each error path errno is copied first, because building
 * the message could change it.
 */
#include "kelmora_base/devices/iodesc.h"

#include "kelmora_base/devices/posix_error_message.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace kelmora {
namespace {

constexpr long kFailed = -1;

// A negative count would reach the system as a huge size and let a read run past the buffer.
template <class Exception> void check_count(long n)
{
    if (n < 0)
        throw Exception("Byte count may not be negative.", posix_exception::usage_error, 0);
}

} // namespace

// The byte count tells a handler how much was transferred before the failure.
iodesc_t::transfer_exception::transfer_exception(const std::string& message, int code, std::int32_t byte_count)
    : exception(message, code), byte_count_(byte_count)
{
}

iodesc_t::~iodesc_t()
{
    try {
        iodesc_t::close();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kelmora: closing descriptor failed: %s\n", e.what());
    }
}

void iodesc_t::close()
{
    if (!is_open())
        return;
    const int fd = fd_;
    // Marked closed before the system call, so a failed close is not repeated on a number the
    // system may have reused.
    fd_ = closed_descriptor;
    if (::close(fd) == kFailed) {
        const int error = errno;
        throw close_exception(posix_error_message(error), error);
    }
}

void iodesc_t::set_blocking(bool blocking)
{
    if (blocking == blocking_)
        return;
    // On a closed descriptor the mode is only remembered, and blocking_flags reports it.
    if (is_open()) {
        // Only O_NONBLOCK changes: the other status flags of the descriptor stay as they are.
        const int flags = ::fcntl(fd_, F_GETFL);
        if (flags == kFailed || ::fcntl(fd_, F_SETFL, blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK) == kFailed) {
            const int error = errno;
            throw options_exception(posix_error_message(error), error);
        }
    }
    blocking_ = blocking;
}

int iodesc_t::blocking_flags() const noexcept
{
    return blocking_ ? 0 : O_NONBLOCK;
}

long iodesc_t::read(long n, void* buffer) const
{
    check_count<read_exception>(n);
    const ssize_t count = ::read(fd_, buffer, static_cast<size_t>(n));
    if (count == kFailed) {
        const int error = errno;
        // In non-blocking mode 0 can mean no data yet as well as end of file.
        if (error == EAGAIN || error == EWOULDBLOCK)
            return 0;
        throw read_exception(posix_error_message(error), error, 0);
    }
    return count;
}

void iodesc_t::read(long n, std::string& s) const
{
    check_count<read_exception>(n);
    std::string bytes(static_cast<size_t>(n), '\0');
    // Shrinks to what arrived: 4 bytes of a requested 10 give a length of 4. The caller's string
    // stays unchanged if the read throws.
    bytes.resize(static_cast<size_t>(read(n, bytes.data())));
    s = std::move(bytes);
}

long iodesc_t::write(long n, const void* buffer) const
{
    check_count<write_exception>(n);
    const ssize_t count = ::write(fd_, buffer, static_cast<size_t>(n));
    if (count == kFailed) {
        const int error = errno;
        throw write_exception(posix_error_message(error), error, 0);
    }
    // A partial write counts as failure: 60 of 100 bytes accepted throws with a byte count of 60.
    if (count < n)
        throw write_exception("Write did not complete.", posix_exception::usage_error,
                              static_cast<std::int32_t>(count));
    return count;
}

long iodesc_t::write(const std::string& s) const
{
    return write(static_cast<long>(s.size()), s.data());
}

long iodesc_t::write(char c) const
{
    return write(1, &c);
}

} // namespace kelmora
