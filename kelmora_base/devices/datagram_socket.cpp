/*
 * Stores a peer beside a socket_t opened in the ordinary way; changing the peer later does not
 * touch the socket.
 */
#include "kelmora_base/devices/datagram_socket.h"

namespace kelmora {

datagram_socket_t::datagram_socket_t() : datagram_socket_t(peer_t("", 0))
{
}

datagram_socket_t::datagram_socket_t(const peer_t& peer) : socket_t(false), peer_(peer)
{
}

void datagram_socket_t::open()
{
    socket_t::open();
}

void datagram_socket_t::set_peer(const peer_t& peer)
{
    peer_ = peer;
}

void datagram_socket_t::reconnect()
{
}

} // namespace kelmora
