/*
 * Hands a launch's files to an instance that is already running, or makes this process the one
 * that listens. claim() tries to forward first, then to listen, and forwards once more if the
 * address turns out to be taken. On the listening side each connection is checked for its user,
 * its bytes are left in the socket until the request is whole, and the paths then leave through
 * openRequested(). Both sides share the header, the acknowledgement and the size limit, so these
 * must change together.
 */
#include "platform/application/InstanceChannel.h"

#include "platform/services/Log.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

// A request: the header line, then each path followed by NUL, then one more NUL.
constexpr QByteArrayView kRequestHeader = "trevance-open 1\n";
constexpr QByteArrayView kAcknowledgement = "ok\n";

// The user id of the process at the other end of a local socket, or -1.
qint64 peerUserId(qintptr descriptor)
{
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (descriptor < 0 || ::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return -1;
    // The unsigned user id is widened to 64 bits, so no real id can equal the -1 of a failed
    // lookup.
    return credentials.uid;
}

bool peerIsThisUser(const QLocalSocket& socket)
{
    return peerUserId(socket.socketDescriptor()) == qint64(::getuid());
}

enum class Parse { Incomplete, Complete, Invalid };

// Splits a whole request into its paths; anything but absolute, valid UTF-8 paths is invalid.
Parse parseRequest(const QByteArray& bytes, QStringList& paths)
{
    // A request may arrive in pieces: "trev" could still grow into the header and is incomplete,
    // while "xyz" is refused at once.
    if (bytes.size() < kRequestHeader.size())
        return kRequestHeader.startsWith(bytes) ? Parse::Incomplete : Parse::Invalid;
    if (!bytes.startsWith(kRequestHeader))
        return Parse::Invalid;
    paths.clear();
    qsizetype start = kRequestHeader.size();
    // With the 16-byte header, "/a", NUL, "/b", NUL, NUL is read as follows: the first path ends
    // at 18, the second runs from 19 to 21, and at 22 a NUL stands where a path would start. 22 +
    // 1 equals the size of 23, so the request is complete.
    for (;;) {
        const qsizetype end = bytes.indexOf('\0', start);
        if (end < 0)
            return Parse::Incomplete;
        // An empty entry marks the end, and bytes after it make the request invalid. A launch
        // without files is the header and one NUL, which gives an empty list.
        if (end == start)
            return end + 1 == bytes.size() ? Parse::Complete : Parse::Invalid;
        const QByteArrayView encoded(bytes.constData() + start, end - start);
        const QString path = QString::fromUtf8(encoded);
        // Decoding replaces malformed bytes with a substitute character, so encoding the result
        // again shows whether the input was valid UTF-8.
        if (path.toUtf8() != encoded || !QDir::isAbsolutePath(path))
            return Parse::Invalid;
        paths.append(path);
        start = end + 1;
    }
}

} // namespace

InstanceChannel::InstanceChannel(QString serverName, QObject* parent)
    : QObject(parent), mServerName(std::move(serverName))
{
}

InstanceChannel::~InstanceChannel() = default;

QString InstanceChannel::defaultServerName(const QString& applicationId)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // Without a runtime folder the bare name is used, which Qt places in the temporary folder.
    if (folder.isEmpty())
        return applicationId + QStringLiteral(".instance");
    return QDir(folder).filePath(applicationId + QStringLiteral(".instance"));
}

QByteArray InstanceChannel::encodeRequest(const QStringList& absolutePaths)
{
    QByteArray bytes(kRequestHeader.data(), kRequestHeader.size());
    for (const QString& path : absolutePaths) {
        bytes += path.toUtf8();
        bytes += '\0';
    }
    // Follows the last path's own NUL and so forms the empty entry that parseRequest() takes as
    // the end.
    bytes += '\0';
    return bytes;
}

InstanceChannel::Role InstanceChannel::claim(const QStringList& files, int timeoutMs)
{
    QStringList paths;
    // Paths are made absolute here because the receiving process may have a different current
    // folder.
    for (const QString& file : files)
        paths.append(QFileInfo(file).absoluteFilePath());

    if (forward(paths, timeoutMs))
        return Role::Forwarded;
    mServer = new QLocalServer(this);
    // Access is limited to the user, and this has to be set before listen() creates the socket.
    mServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!mServer->listen(mServerName) && mServer->serverError() == QAbstractSocket::AddressInUseError) {
        // Another launch may have won the race to listen; otherwise the socket is a dead
        // instance's and is replaced.
        if (forward(paths, timeoutMs))
            return Role::Forwarded;
        QLocalServer::removeServer(mServerName);
        // The result is judged by isListening() below, so a second failure ends as Standalone like
        // any other.
        mServer->listen(mServerName);
    }
    if (!mServer->isListening()) {
        Log::write(
            QStringLiteral("Cannot listen for other launches on %1: %2").arg(mServerName, mServer->errorString()));
        delete mServer;
        mServer = nullptr;
        return Role::Standalone;
    }
    connect(mServer, &QLocalServer::newConnection, this, &InstanceChannel::acceptConnections);
    return Role::Primary;
}

// Returns true once the request has been written. The call blocks, and each wait has the full
// timeoutMs for itself, so the total can be longer.
bool InstanceChannel::forward(const QStringList& absolutePaths, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(mServerName);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    // The owner is checked before any path is sent.
    if (!peerIsThisUser(socket)) {
        Log::write(QStringLiteral("Ignoring %1: it belongs to another user").arg(mServerName));
        return false;
    }
    const QByteArray request = encodeRequest(absolutePaths);
    // The receiver refuses anything above this size, so it is not sent at all.
    if (request.size() > kMaximumRequestBytes) {
        Log::write(QStringLiteral("Too many files to hand to the running instance"));
        return false;
    }
    socket.write(request);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    // The request is delivered once written; the answer only says it was taken.
    QByteArray answer;
    // Ends when the answer has its full length, or when a wait fails by timeout or disconnection.
    while (answer.size() < kAcknowledgement.size() && socket.waitForReadyRead(timeoutMs))
        answer += socket.readAll();
    if (answer != kAcknowledgement)
        Log::write(QStringLiteral("The running instance did not confirm the open request"));
    // A missing answer still counts as forwarded; returning false would make this process act on
    // files that the other may already be opening.
    return true;
}

void InstanceChannel::acceptConnections()
{
    // One newConnection signal can stand for several waiting connections, so the queue is emptied.
    while (QLocalSocket* socket = mServer->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsThisUser(*socket)) {
            Log::write(QStringLiteral("Refused an open request from another user"));
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
        // Data that came before the connection above was made may bring no further readyRead, so
        // it is read now.
        if (socket->bytesAvailable() > 0)
            readRequest(socket);
    }
}

void InstanceChannel::readRequest(QLocalSocket* socket)
{
    // The request stays in the socket's buffer until it is whole.
    QStringList paths;
    const qint64 available = socket->bytesAvailable();
    // The size is tested before the bytes are copied out. peek() leaves them in place, so each
    // call parses the request again from its start.
    const Parse parse =
        available > kMaximumRequestBytes ? Parse::Invalid : parseRequest(socket->peek(available), paths);
    if (parse == Parse::Incomplete)
        return;
    // Bytes that arrive later cannot start a second parse or a second openRequested().
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    if (parse == Parse::Invalid) {
        Log::write(QStringLiteral("Refused a malformed open request"));
        socket->abort();
        return;
    }
    socket->readAll();
    socket->write(kAcknowledgement.data(), kAcknowledgement.size());
    // Qt closes the socket only after the pending acknowledgement is written; the disconnected
    // signal then deletes it.
    socket->disconnectFromServer();
    emit openRequested(paths);
}

} // namespace platform
