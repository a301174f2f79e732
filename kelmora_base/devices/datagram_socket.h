#pragma once

#include "kelmora_base/devices/peer.h"
#include "kelmora_base/devices/socket.h"

namespace kelmora {

// A datagram socket that keeps the peer a caller gives it; it neither connects nor sends there.
class datagram_socket_t : public socket_t {
public:
    // A peer with an empty host and port 0.
    datagram_socket_t();
    explicit datagram_socket_t(const peer_t& peer);

    void open() override;

    const peer_t& peer() const noexcept { return peer_; }
    void set_peer(const peer_t& peer);
    // Does nothing.
    void reconnect();

private:
    peer_t peer_;
};

} // namespace kelmora
