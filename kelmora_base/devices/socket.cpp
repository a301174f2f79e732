/*
 * Creates an IPv4 socket and hands its descriptor to adopt(), after which the base class owns and
 * closes it.
 */
#include "kelmora_base/devices/socket.h"

#include "kelmora_base/devices/posix_error_message.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>

namespace kelmora {
namespace {

constexpr int kFailed = -1;
constexpr int kDefaultProtocol = 0;

} // namespace

socket_t::socket_t(bool stream) : stream_(stream)
{
}

void socket_t::open()
{
    if (is_open())
        throw options_exception("Socket is already open.", posix_exception::usage_error);
    // SOCK_NONBLOCK goes in with the type, so the socket is non-blocking from the start, with no
    // second call that could fail.
    const int type = (stream_ ? SOCK_STREAM : SOCK_DGRAM) | (is_blocking() ? 0 : SOCK_NONBLOCK);
    const int fd = ::socket(AF_INET, type, kDefaultProtocol);
    if (fd == kFailed) {
        const int error = errno;
        throw open_exception(posix_error_message(error), error);
    }
    adopt(fd);
}

} // namespace kelmora
