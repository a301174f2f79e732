#pragma once

#include <string>

namespace kelmora {

// The host and port a datagram socket sends to.
struct peer_t {
    peer_t(const std::string& host, unsigned short port) : host(host), port(port) {}

    std::string host;
    unsigned short port;
};

} // namespace kelmora
