#pragma once

#include "kelmora_base/devices/posix_exception.h"

#include <cstdint>
#include <string>

namespace kelmora {

// An owned POSIX descriptor, closed (descriptor() == closed_descriptor) or open, with a blocking
// flag that applies to its reads and writes. Not copyable: the object that opened a descriptor
// closes it.
//
// A signal that interrupts a read or a write throws with the code EINTR; nothing is retried. A
// write to a pipe or socket whose reader is gone raises SIGPIPE, which ends the program unless it
// ignores or handles the signal; the library leaves signal dispositions alone.
class iodesc_t {
public:
    // The base of every descriptor error; thrown itself for a failing stat.
    class exception : public posix_exception {
    public:
        using posix_exception::posix_exception;
    };
    class open_exception : public exception {
    public:
        using exception::exception;
    };
    class options_exception : public exception {
    public:
        using exception::exception;
    };
    class close_exception : public exception {
    public:
        using exception::exception;
    };
    // A failing read or write, with the bytes transferred before the failure.
    class transfer_exception : public exception {
    public:
        transfer_exception(const std::string& message, int code, std::int32_t byte_count);
        std::int32_t byte_count() const noexcept { return byte_count_; }

    private:
        std::int32_t byte_count_;
    };
    class read_exception : public transfer_exception {
    public:
        using transfer_exception::transfer_exception;
    };
    class write_exception : public transfer_exception {
    public:
        using transfer_exception::transfer_exception;
    };

    static constexpr int closed_descriptor = -1;

    iodesc_t() = default;
    iodesc_t(const iodesc_t&) = delete;
    iodesc_t& operator=(const iodesc_t&) = delete;
    // Closes an open descriptor; a failing close is written to standard error.
    virtual ~iodesc_t();

    virtual void open() = 0;
    // Closes an open descriptor; nothing when closed. A failing close throws close_exception, and
    // the descriptor is released all the same (the system frees it whatever close reports, so
    // closing the number again could close a descriptor opened since).
    virtual void close();

    int descriptor() const noexcept { return fd_; }
    bool is_open() const noexcept { return fd_ != closed_descriptor; }
    bool is_blocking() const noexcept { return blocking_; }

    // Stored while closed and applied at the next open; applied at once to an open descriptor.
    void set_blocking(bool blocking);

    // Up to n bytes; 0 at end of file and when a non-blocking descriptor has no data ready.
    long read(long n, void* buffer) const;
    // Reads up to n bytes as above; s becomes exactly the bytes read.
    void read(long n, std::string& s) const;
    // All n bytes or an exception: a short write throws "Write did not complete." with the count.
    long write(long n, const void* buffer) const;
    long write(const std::string& s) const;
    long write(char c) const;

protected:
    // O_NONBLOCK when the descriptor is not to block, else 0.
    int blocking_flags() const noexcept;
    // Records a descriptor this object now owns.
    void adopt(int fd) noexcept { fd_ = fd; }

private:
    int fd_ = closed_descriptor;
    bool blocking_ = true;
};

} // namespace kelmora
