/*
 * Runs socket_t against plain system sockets on the loopback address, all within one thread. The
 * object creates, configures and closes the socket, while the tests connect its descriptor
 * themselves through system calls. Options are read back from the kernel, so the checks do not
 * rest on what the object says about itself. The connected tests share connect_pair, which gives
 * them the test's end of the connection as a peer that they can read, write or close.
 */
#include "kelmora_base/devices/socket.h"

#include "tests/kelmora_base/devices/DeviceTestSupport.h"
#include "tests/kelmora_base/devices/LoopbackSupport.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>

#include <cerrno>
#include <gtest/gtest.h>
#include <string>

namespace {

using kelmora::iodesc_t;
using kelmora::socket_t;

// The flag goes to the constructor, and type is what the kernel must then report for SO_TYPE.
struct TypeCase {
    bool stream;
    int type;
};

class SocketType : public devicetest::DeviceTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(SocketType, OpensAnInternetSocketOnceOnly)
{
    socket_t socket(GetParam().stream);
    EXPECT_FALSE(socket.is_open());
    socket.open();
    EXPECT_EQ(devicetest::socket_option(socket.descriptor(), SO_TYPE), GetParam().type);
    EXPECT_EQ(devicetest::socket_option(socket.descriptor(), SO_DOMAIN), AF_INET);
    const int number = socket.descriptor();
    const auto e = devicetest::thrown<iodesc_t::options_exception>([&] { socket.open(); });
    ASSERT_TRUE(e);
    EXPECT_STREQ(e->what(), "Socket is already open.");
    EXPECT_EQ(e->code(), kelmora::posix_exception::usage_error);
    // The refused second open must leave the first socket in place, with the same descriptor
    // number.
    EXPECT_EQ(socket.descriptor(), number);
}

INSTANTIATE_TEST_SUITE_P(Types, SocketType, ::testing::Values(TypeCase{true, SOCK_STREAM}, TypeCase{false, SOCK_DGRAM}),
                         [](const auto& info) { return std::string(info.param.stream ? "Stream" : "Datagram"); });

class SocketBlocking : public devicetest::DeviceTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SocketBlocking, SettingBeforeOpenIsApplied)
{
    socket_t socket(true);
    socket.set_blocking(GetParam());
    socket.open();
    // O_NONBLOCK is read from the descriptor itself and is the opposite of the blocking setting.
    EXPECT_EQ((::fcntl(socket.descriptor(), F_GETFL) & O_NONBLOCK) != 0, !GetParam());
    EXPECT_EQ(socket.is_blocking(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Settings, SocketBlocking, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Blocking" : "NonBlocking"); });

class Socket : public devicetest::DeviceTest {
protected:
    // A stream socket connected to a listener of the test, and the test's end of the connection.
    void connect_pair(socket_t& socket, devicetest::unique_fd& peer)
    {
        devicetest::unique_fd listener(devicetest::bound_socket(SOCK_STREAM));
        // Listening has to come before the connect. The kernel then completes the connection
        // through the backlog, so a blocking connect returns before accept is called and one
        // thread is enough.
        ASSERT_EQ(::listen(listener.get(), 1), 0);
        socket.open();
        devicetest::connect_to(socket.descriptor(), devicetest::local_address(listener.get()));
        peer.reset(::accept(listener.get(), nullptr, nullptr));
        ASSERT_GE(peer.get(), 0) << std::strerror(errno);
    }
};

TEST_F(Socket, StreamCarriesBytesBothWaysAndReadsZeroOnceThePeerCloses)
{
    socket_t socket(true);
    devicetest::unique_fd peer;
    connect_pair(socket, peer);
    EXPECT_EQ(socket.write(std::string("ping")), 4);
    char buffer[16];
    ASSERT_EQ(::read(peer.get(), buffer, sizeof buffer), 4);
    EXPECT_EQ(std::string(buffer, 4), "ping");
    ASSERT_EQ(::write(peer.get(), "pong", 4), 4);
    std::string got;
    socket.read(16, got);
    EXPECT_EQ(got, "pong");
    // Closing the test's end is what turns the next read into end of file.
    peer.reset();
    socket.read(16, got);
    // The read replaces the earlier "pong", so an empty string marks the end of the stream.
    EXPECT_EQ(got, "");
}

TEST_F(Socket, WriteAfterThePeerIsGoneThrowsEpipe)
{
    // Without this the failing write would end the test program through SIGPIPE before it could
    // throw.
    devicetest::scoped_signal ignore(SIGPIPE, SIG_IGN);
    socket_t socket(true);
    devicetest::unique_fd peer;
    connect_pair(socket, peer);
    peer.reset();
    // The first write after the close may still be accepted; the peer's reset makes a later one fail.
    std::optional<iodesc_t::write_exception> e;
    // Writes byte by byte until one fails; the limit of 100 keeps the loop finite if none does.
    for (int i = 0; i < 100 && !e; ++i) {
        try {
            socket.write('x');
        } catch (const iodesc_t::write_exception& failure) {
            e = failure;
        }
    }
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), EPIPE);
    // The failing call took nothing, and bytes accepted by earlier calls are not counted.
    EXPECT_EQ(e->byte_count(), 0);
}

TEST_F(Socket, NonBlockingReadWithNothingThereReturnsZero)
{
    socket_t socket(true);
    socket.set_blocking(false);
    devicetest::unique_fd listener(devicetest::bound_socket(SOCK_STREAM));
    ASSERT_EQ(::listen(listener.get(), 1), 0);
    socket.open();
    const sockaddr_in address = devicetest::local_address(listener.get());
    // A non-blocking connect on the loopback may be still in progress.
    const int connected = ::connect(socket.descriptor(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ASSERT_TRUE(connected == 0 || errno == EINPROGRESS) << std::strerror(errno);
    // The listener still blocks, so accept returns only once the connection exists and the read
    // below meets a connected socket.
    devicetest::unique_fd peer(::accept(listener.get(), nullptr, nullptr));
    ASSERT_GE(peer.get(), 0);
    char c;
    // Zero here means that nothing has arrived yet. It is also the count at end of file, so on a
    // non-blocking socket the count alone does not tell the two apart.
    EXPECT_EQ(socket.read(1, &c), 0);
}

TEST_F(Socket, ClosedSocketOpensAgain)
{
    // A datagram socket can be opened and closed without any peer.
    socket_t socket(false);
    socket.open();
    socket.close();
    EXPECT_FALSE(socket.is_open());
    // The second open makes a new socket of the type chosen in the constructor, which close must
    // not forget.
    socket.open();
    EXPECT_EQ(devicetest::socket_option(socket.descriptor(), SO_TYPE), SOCK_DGRAM);
}

} // namespace
