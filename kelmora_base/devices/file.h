#pragma once

#include "kelmora_base/devices/iodesc.h"

#include <cstdint>
#include <string>

namespace kelmora {

// A descriptor opened from a path. Access, create and truncate may change only while closed.
class file_t : public iodesc_t {
public:
    enum access_t : int { read_only = 0, write_only = 1, read_write = 2 };
    // The origin of a position; another value is handed to lseek as it is.
    enum relative_t : int { from_start = 0, from_current = 1, from_end = 2 };

    class position_exception : public exception {
    public:
        using exception::exception;
    };

    // Closed, read-write, no create, no truncate.
    explicit file_t(const std::string& path);

    void set_access(access_t access);
    void set_create(bool create);
    void set_truncate(bool truncate);

    // Opens with mode 0666 (less the umask); create and truncate apply only to writable access.
    void open() override;

    // From stat of the path.
    std::int64_t size() const;
    bool exists() const;
    bool is_pipe() const;

    std::int64_t set_position(std::int64_t offset, relative_t from);
    std::int64_t get_position();

    // The whole file, read until its end: also files whose size says nothing (/proc, FIFOs).
    // contents is left as it was when an exception is thrown.
    static void read_file(const std::string& path, std::string& contents);

protected:
    const std::string& path() const noexcept { return path_; }
    bool creates() const noexcept { return create_; }
    // O_RDONLY, O_WRONLY or O_RDWR by access, and O_NONBLOCK when not blocking.
    int access_flags() const noexcept;
    // Opens the path with flags (mode 0666) or throws open_exception, leaving the object closed.
    void open_path(int flags);
    // open() with extra flags added.
    void open_file(int extra_flags);

private:
    void check_closed(const char* message) const;

    std::string path_;
    access_t access_ = read_write;
    bool create_ = false;
    bool truncate_ = false;
};

} // namespace kelmora
