/*
 * Opens, examines and positions a file named by a path, turning failed system calls into
 * exceptions that carry the errno value. Access, create and truncate are plain settings that
 * become flags when the file is opened, so they must be chosen before that. size(), exists() and
 * is_pipe() ask about the path and work without opening; positioning needs the open descriptor.
 * read_file() combines these steps to load a whole file.
 */
#include "kelmora_base/devices/file.h"

#include "kelmora_base/devices/posix_error_message.h"
#include "kelmora_base/foundation/detail/huge_pages.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace kelmora {
namespace {

constexpr int kFailed = -1;
// The process's umask takes bits away from this when a file is created.
constexpr mode_t kFileMode = 0666;
// The first read of a file whose size says nothing (/proc files, FIFOs), and the least growth.
constexpr size_t kReadChunk = 64 * 1024;

struct stat stat_path(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) == kFailed) {
        // Copied at once, since building the message may itself change errno.
        const int error = errno;
        throw iodesc_t::exception(posix_error_message(error), error);
    }
    return info;
}

} // namespace

file_t::file_t(const std::string& path) : path_(path)
{
}

void file_t::check_closed(const char* message) const
{
    if (is_open())
        throw options_exception(message, posix_exception::usage_error);
}

void file_t::set_access(access_t access)
{
    check_closed("set_access() may only be called before file is opened.");
    access_ = access;
}

void file_t::set_create(bool create)
{
    check_closed("set_create() may only be called before file is opened.");
    create_ = create;
}

void file_t::set_truncate(bool truncate)
{
    check_closed("set_truncate() may only be called before file is opened.");
    truncate_ = truncate;
}

int file_t::access_flags() const noexcept
{
    const int access = access_ == read_only ? O_RDONLY : access_ == write_only ? O_WRONLY : O_RDWR;
    return access | blocking_flags();
}

void file_t::open_path(int flags)
{
    const int fd = ::open(path_.c_str(), flags, kFileMode);
    if (fd == kFailed) {
        const int error = errno;
        throw open_exception(posix_error_message(error), error);
    }
    adopt(fd);
}

void file_t::open()
{
    open_file(0);
}

void file_t::open_file(int extra_flags)
{
    check_closed("File is already open.");
    int flags = access_flags() | extra_flags;
    // A file opened for reading ignores both settings, so it is neither created nor emptied; POSIX
    // leaves O_TRUNC with O_RDONLY undefined.
    if (access_ != read_only) {
        if (create_)
            flags |= O_CREAT;
        if (truncate_)
            flags |= O_TRUNC;
    }
    open_path(flags);
}

std::int64_t file_t::size() const
{
    // Looks the path up afresh, so if the file was replaced after opening, this is the size of the
    // new one.
    return stat_path(path_).st_size;
}

bool file_t::exists() const
{
    struct stat info {};
    if (::stat(path_.c_str(), &info) == 0)
        return true;
    const int error = errno;
    // ENOENT alone means absent. Other failures, such as a directory that may not be searched,
    // leave the question open and throw.
    if (error == ENOENT)
        return false;
    throw exception(posix_error_message(error), error);
}

bool file_t::is_pipe() const
{
    return S_ISFIFO(stat_path(path_).st_mode);
}

std::int64_t file_t::set_position(std::int64_t offset, relative_t from)
{
    const int whence = from == from_start ? SEEK_SET
        : from == from_current            ? SEEK_CUR
        : from == from_end                ? SEEK_END
                                          : from;
    // Pipes and FIFOs cannot seek, so get_position(), which moves by 0 from the current place,
    // throws for them too.
    const off_t position = ::lseek(descriptor(), offset, whence);
    if (position == kFailed) {
        const int error = errno;
        throw position_exception(posix_error_message(error), error);
    }
    return position;
}

std::int64_t file_t::get_position()
{
    return set_position(0, from_current);
}

void file_t::read_file(const std::string& path, std::string& contents)
{
    file_t file(path);
    file.set_access(read_only);
    file.open();

    // The size is a hint: the file may grow or shrink while it is read, and /proc files say 0.
    struct stat info {};
    const size_t expected =
        ::fstat(file.descriptor(), &info) == 0 && info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0;
    std::string bytes;
    // One byte beyond the size, so that the read that finds the end needs no growth.
    bytes.reserve(expected > 0 ? expected + 1 : kReadChunk);
    // Comes before resize(), whose zero fill is the first write to most of this memory.
    detail::prefer_huge_pages(bytes.data(), bytes.capacity());
    // Makes the whole reserved room usable as a read target; the surplus is cut off after the
    // loop.
    bytes.resize(bytes.capacity());
    size_t used = 0;
    for (;;) {
        // Full without having seen the end, so the room at least doubles: 65536 bytes become
        // 131072, then 262144. A file of 10000 bytes that keeps its size never gets here, as the
        // spare byte takes the read that returns 0.
        if (used == bytes.size())
            bytes.resize(bytes.size() + std::max(bytes.size(), kReadChunk));
        const long count = file.read(static_cast<long>(bytes.size() - used), bytes.data() + used);
        if (count == 0)
            break;
        used += static_cast<size_t>(count);
    }
    bytes.resize(used);
    // Assigned last, so an exception on the way leaves the caller's string unchanged.
    contents = std::move(bytes);
}

} // namespace kelmora
