#pragma once

// Sockets of the test's own on 127.0.0.1, on ports the system picks.
#include "tests/kelmora_base/devices/DeviceTestSupport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>
#include <gtest/gtest.h>

namespace devicetest {

inline sockaddr_in loopback(in_port_t port = 0)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

inline sockaddr_in local_address(int fd)
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    EXPECT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length), 0) << std::strerror(errno);
    return address;
}

inline void connect_to(int fd, const sockaddr_in& address)
{
    ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
}

// A socket of the given type bound to 127.0.0.1 on a port of the system's choice.
inline int bound_socket(int type)
{
    const int fd = ::socket(AF_INET, type, 0);
    EXPECT_GE(fd, 0) << std::strerror(errno);
    const sockaddr_in address = loopback();
    EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
    return fd;
}

inline int socket_option(int fd, int option)
{
    int value = -1;
    socklen_t length = sizeof value;
    EXPECT_EQ(::getsockopt(fd, SOL_SOCKET, option, &value, &length), 0) << std::strerror(errno);
    return value;
}

} // namespace devicetest
