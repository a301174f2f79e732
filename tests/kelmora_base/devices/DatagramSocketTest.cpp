/*
 * Checks a datagram socket object in two steps: first the peer address it stores, without opening
 * it, then real traffic over loopback. The traffic test connects the object's descriptor and a
 * plain socket to one another, so both can send and receive without naming an address, and uses
 * select to learn when the object is ready.
 */
#include "kelmora_base/devices/datagram_socket.h"
#include "kelmora_base/devices/select.h"
#include "tests/kelmora_base/devices/DeviceTestSupport.h"
#include "tests/kelmora_base/devices/LoopbackSupport.h"

#include <sys/socket.h>

#include <gtest/gtest.h>
#include <string>

namespace {

using kelmora::datagram_socket_t;
using kelmora::peer_t;
using kelmora::select_t;

class DatagramSocket : public devicetest::DeviceTest {};

TEST_F(DatagramSocket, KeepsThePeerItIsGiven)
{
    datagram_socket_t plain;
    EXPECT_EQ(plain.peer().host, "");
    EXPECT_EQ(plain.peer().port, 0);
    EXPECT_FALSE(plain.is_stream());

    datagram_socket_t socket(peer_t("127.0.0.1", 4242));
    EXPECT_EQ(socket.peer().host, "127.0.0.1");
    EXPECT_EQ(socket.peer().port, 4242);
    socket.set_peer(peer_t("localhost", 65535));
    // Reconnecting a closed socket must neither open it nor alter the stored peer.
    socket.reconnect();
    EXPECT_EQ(socket.peer().host, "localhost");
    EXPECT_EQ(socket.peer().port, 65535);
    EXPECT_FALSE(socket.is_open());
}

TEST_F(DatagramSocket, ExchangesDatagramsThroughItsDescriptor)
{
    devicetest::unique_fd other(devicetest::bound_socket(SOCK_DGRAM));
    const sockaddr_in other_address = devicetest::local_address(other.get());
    datagram_socket_t socket(peer_t("127.0.0.1", ntohs(other_address.sin_port)));
    socket.open();
    EXPECT_EQ(devicetest::socket_option(socket.descriptor(), SO_TYPE), SOCK_DGRAM);
    devicetest::connect_to(socket.descriptor(), other_address);
    // Needs the connect above: that gives the socket the local port this end must answer to.
    devicetest::connect_to(other.get(), devicetest::local_address(socket.descriptor()));

    select_t select;
    select.set(socket, select_t::interest_read | select_t::interest_write);
    select_t::ready_map ready;
    select.poll(ready);
    EXPECT_EQ(ready, (select_t::ready_map{{&socket, select_t::interest_write}}));

    EXPECT_EQ(socket.write(std::string("hello")), 5);
    char buffer[64];
    ASSERT_EQ(::recv(other.get(), buffer, sizeof buffer, 0), 5);
    EXPECT_EQ(std::string(buffer, 5), "hello");

    ASSERT_EQ(::send(other.get(), "first", 5, 0), 5);
    ASSERT_EQ(::send(other.get(), "second", 6, 0), 6);
    // Write interest is dropped because an idle datagram socket is writable, so the wait could
    // return before a datagram came.
    select.set(socket, select_t::interest_read);
    ASSERT_TRUE(select_t::ready_to_read(socket, select.wait(10.0, ready)));
    // One read, one datagram.
    std::string got;
    socket.read(64, got);
    EXPECT_EQ(got, "first");
    socket.read(64, got);
    EXPECT_EQ(got, "second");
}

} // namespace
