/*
 * Checks how a running instance takes over the files of later launches through a local socket.
 * claim() settles the role: Primary listens, Forwarded has handed its request to a listener, and
 * Standalone could do neither. The listener answers from its event loop while a later launch
 * blocks, so the launches run on a second thread and the test's own thread processes events.
 * Requests that are not well formed must be refused without ending the service.
 */
#include "platform/application/InstanceChannel.h"

#include "platform/services/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

using platform::InstanceChannel;
using Role = InstanceChannel::Role;

// Runs a later launch on its own thread (it blocks on its socket) while this thread's event
// loop serves the listening instance.
void runLaterLaunch(const std::function<void()>& launch)
{
    // Written by the launch's thread and read by this one, hence atomic.
    std::atomic<bool> done = false;
    std::thread thread([&] {
        launch();
        done = true;
    });
    QElapsedTimer elapsed;
    elapsed.start();
    // Event processing ends after 20 seconds at the latest, but join() still waits for the launch,
    // so the launch must return by itself even when nobody answers.
    while (!done && elapsed.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    thread.join();
    // Handles events that arrived between the last pass and the end of the thread, so the caller's
    // spy has counted them before it is checked.
    QCoreApplication::processEvents();
}

class InstanceChannelTest : public ::testing::Test {
protected:
    QString socketPath() const { return QDir(folder.path()).filePath(QStringLiteral("test.instance")); }

    // Each test gets its own folder, so it can't meet the socket of another; the folder is removed
    // with the fixture.
    QTemporaryDir folder;
};

TEST_F(InstanceChannelTest, TheFirstLaunchListensAndLaterOnesHandItTheirFiles)
{
    InstanceChannel first(socketPath());
    ASSERT_EQ(first.claim({}), Role::Primary);
    QSignalSpy requests(&first, &InstanceChannel::openRequested);

    // Starts as a role the launch must not get, so a launch that sets nothing fails the check.
    Role second = Role::Primary;
    runLaterLaunch([&] {
        InstanceChannel channel(socketPath());
        // The relative path has to be made absolute by the launch, which knows its own working
        // directory; the listener refuses relative ones. The absolute path must arrive unchanged,
        // including its non-ASCII letter.
        second = channel.claim({QStringLiteral("notes/a.trevance"), QStringLiteral("/data/b é.trevance")});
    });
    EXPECT_EQ(second, Role::Forwarded);
    ASSERT_EQ(requests.count(), 1);
    EXPECT_EQ(requests.at(0).at(0).toStringList(),
              (QStringList{QDir::current().absoluteFilePath(QStringLiteral("notes/a.trevance")),
                           QStringLiteral("/data/b é.trevance")}));

    // A launch without files is a request too: the instance shows itself.
    runLaterLaunch([&] { second = InstanceChannel(socketPath()).claim({}); });
    EXPECT_EQ(second, Role::Forwarded);
    // The spy keeps the first request, so the second one brings the count to 2.
    ASSERT_EQ(requests.count(), 2);
    EXPECT_TRUE(requests.at(1).at(0).toStringList().isEmpty());
}

TEST_F(InstanceChannelTest, ASocketLeftByACrashedInstanceIsReplaced)
{
    // A bound socket whose process is gone: the file stays, nobody accepts.
    const QByteArray path = socketPath().toUtf8();
    // Uses plain socket calls because a QLocalServer removes its socket file when it closes.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly less leaves room for a terminating zero, which the zero-initialised address already
    // holds.
    ASSERT_LT(size_t(path.size()), sizeof address.sun_path);
    std::copy(path.begin(), path.end(), address.sun_path);
    const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(stale);
    // Closing a bound socket doesn't remove its file, and the case depends on the file being
    // there.
    ASSERT_TRUE(QFileInfo::exists(socketPath()));

    InstanceChannel channel(socketPath());
    // The file alone must not count as a running instance: nobody answers on it, so this launch
    // takes the path over. The later launch then shows that the new socket really accepts
    // requests.
    ASSERT_EQ(channel.claim({}, 500), Role::Primary);
    QSignalSpy requests(&channel, &InstanceChannel::openRequested);
    Role later = Role::Primary;
    runLaterLaunch([&] { later = InstanceChannel(socketPath()).claim({QStringLiteral("/x.trevance")}); });
    EXPECT_EQ(later, Role::Forwarded);
    EXPECT_EQ(requests.count(), 1);
}

TEST_F(InstanceChannelTest, NoSocketMeansRunningAlone)
{
    platform::ScopedLogCapture log;
    // The parent folder doesn't exist, so no socket can be created there. The launch still gets a
    // usable role, and the failure shows only in the log.
    InstanceChannel channel(QDir(folder.path()).filePath(QStringLiteral("missing/folder/test.instance")));
    EXPECT_EQ(channel.claim({}, 200), Role::Standalone);
    EXPECT_TRUE(log.contains(QStringLiteral("Cannot listen for other launches")));
}

// What a peer sends; the instance refuses all but well-formed requests of absolute UTF-8 paths
// and goes on serving.
TEST_F(InstanceChannelTest, MalformedRequestsAreRefusedWithoutOpeningAnything)
{
    const struct {
        const char* what;
        // Lengths are passed because the data contains zero bytes, where the constructor for C
        // strings would stop. The relative path, for example, has 16 bytes of header line, 10 of
        // path and 2 zeros, which makes 28.
        QByteArray bytes;
    } cases[] = {
        {"another header", QByteArray("hello 1\n/a.trevance\0\0", 22)},
        {"a relative path", QByteArray("trevance-open 1\na.trevance\0\0", 28)},
        {"bytes that are not UTF-8", QByteArray("trevance-open 1\n/\xff.trevance\0\0", 28)},
        {"bytes after the end", QByteArray("trevance-open 1\n/a.trevance\0\0/b", 31)},
        {"more than the limit",
         QByteArray("trevance-open 1\n/") + QByteArray(InstanceChannel::kMaximumRequestBytes, 'a')},
    };
    InstanceChannel channel(socketPath());
    ASSERT_EQ(channel.claim({}), Role::Primary);
    QSignalSpy requests(&channel, &InstanceChannel::openRequested);
    platform::ScopedLogCapture log;
    for (const auto& c : cases) {
        // Starts as true so that a peer that never connects fails the check and isn't mistaken for
        // a refusal.
        bool answered = true;
        runLaterLaunch([&] {
            QLocalSocket peer;
            peer.connectToServer(socketPath());
            if (!peer.waitForConnected(5000))
                return;
            peer.write(c.bytes);
            peer.waitForBytesWritten(5000);
            // Waits until the instance disconnects or 2 seconds pass without new data; what
            // arrived stays buffered for readAll().
            while (peer.state() == QLocalSocket::ConnectedState && peer.waitForReadyRead(2000)) {}
            answered = peer.readAll().contains("ok");
        });
        EXPECT_FALSE(answered) << c.what;
        EXPECT_EQ(requests.count(), 0) << c.what;
    }
    EXPECT_TRUE(log.contains(QStringLiteral("Refused a malformed open request")));

    // The same channel must still serve a proper request after all the refusals.
    Role later = Role::Primary;
    runLaterLaunch([&] { later = InstanceChannel(socketPath()).claim({QStringLiteral("/still.trevance")}); });
    EXPECT_EQ(later, Role::Forwarded);
    EXPECT_EQ(requests.count(), 1);
}

} // namespace
