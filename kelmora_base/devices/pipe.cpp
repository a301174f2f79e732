/*
 * Opens a FIFO in three steps: look at the path, make the FIFO if it is absent and creation is on,
 * then open the path and examine the descriptor itself. A file rejected in the last step is closed
 * before the throw, so the object does not keep it.
 */
#include "kelmora_base/devices/pipe.h"

#include "kelmora_base/devices/posix_error_message.h"

#include <sys/stat.h>

#include <cerrno>

namespace kelmora {
namespace {

constexpr int kFailed = -1;
constexpr mode_t kPipeMode = 0666;
constexpr const char* kNotAPipe = "File exists but is not a pipe.";

} // namespace

pipe_t::pipe_t(const std::string& path) : file_t(path)
{
}

void pipe_t::open()
{
    if (is_open())
        throw options_exception("Pipe is already open.", posix_exception::usage_error);
    if (exists()) {
        if (!is_pipe())
            throw options_exception(kNotAPipe, posix_exception::usage_error);
    } else {
        if (!creates())
            throw options_exception("Pipe does not exist.", posix_exception::usage_error);
        // The umask narrows the mode. If the path appears after the exists() check, mkfifo fails
        // with EEXIST and open() throws.
        if (::mkfifo(path().c_str(), kPipeMode) == kFailed) {
            const int error = errno;
            throw open_exception(posix_error_message(error), error);
        }
    }
    open_path(access_flags());

    // The path is looked up again by open(2): check what was opened, not what was seen before.
    struct stat info {};
    const bool examined = ::fstat(descriptor(), &info) == 0;
    // Saved before close(), which may change errno.
    const int error = errno;
    if (examined && S_ISFIFO(info.st_mode))
        return;
    close();
    if (!examined)
        throw open_exception(posix_error_message(error), error);
    throw options_exception(kNotAPipe, posix_exception::usage_error);
}

} // namespace kelmora
