#pragma once

#include "kelmora_base/devices/iodesc.h"

namespace kelmora {

// An Internet (IPv4) socket, stream or datagram. Connecting, binding and addressing are left to
// the caller, through descriptor().
class socket_t : public iodesc_t {
public:
    explicit socket_t(bool stream);

    // Makes the socket, non-blocking when set_blocking(false) came before.
    void open() override;

    bool is_stream() const noexcept { return stream_; }

private:
    bool stream_;
};

} // namespace kelmora
