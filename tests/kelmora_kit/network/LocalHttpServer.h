#pragma once

// A small HTTP server on 127.0.0.1 for tests: each request is answered by a handler that writes
// to the socket (or not) as the case needs. Given a TLS configuration (a certificate and its key),
// it serves https instead.
#include <QByteArray>
#include <QHostAddress>
#include <QSslConfiguration>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace kittest {

class LocalHttpServer : public QObject {
public:
    // Called with the socket and the request's path once the request head has arrived.
    using Handler = std::function<void(QTcpSocket*, const QByteArray& path)>;

    explicit LocalHttpServer(Handler handler, const std::optional<QSslConfiguration>& tls = std::nullopt)
        : mHandler(std::move(handler))
    {
        if (tls) {
            auto server = std::make_unique<QSslServer>();
            server->setSslConfiguration(*tls);
            mServer = std::move(server);
        } else {
            mServer = std::make_unique<QTcpServer>();
        }
        // Emitted on every accepted connection, before any handshake.
        connect(mServer.get(), &QTcpServer::newConnection, this, [this] { ++mConnections; });
        mServer->listen(QHostAddress::LocalHost, 0);
        connect(mServer.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket* socket = mServer->nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
                if (socket->bytesAvailable() > 0)
                    readRequest(socket);
            }
        });
    }

    bool isListening() const { return mServer->isListening(); }
    QUrl url(const QString& path = QStringLiteral("/version.plist")) const
    {
        const bool tls = qobject_cast<const QSslServer*>(mServer.get()) != nullptr;
        return QUrl(QStringLiteral("%1://127.0.0.1:%2%3")
                        .arg(tls ? QStringLiteral("https") : QStringLiteral("http"))
                        .arg(mServer->serverPort())
                        .arg(path));
    }
    int requestCount() const { return mRequests; }
    int connectionCount() const { return mConnections; }

    static QByteArray response(int status, const QByteArray& body, const QByteArray& extraHeaders = {})
    {
        return "HTTP/1.1 " + QByteArray::number(status) + " Status\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
    }
    static void answer(QTcpSocket* socket, int status, const QByteArray& body, const QByteArray& extraHeaders = {})
    {
        socket->write(response(status, body, extraHeaders));
        socket->disconnectFromHost();
    }

private:
    void readRequest(QTcpSocket* socket)
    {
        QByteArray& head = mHeads[socket];
        head += socket->readAll();
        if (!head.contains("\r\n\r\n") || socket->property("answered").toBool())
            return;
        socket->setProperty("answered", true);
        ++mRequests;
        const QByteArray path = head.split(' ').value(1);
        mHandler(socket, path);
    }

    std::unique_ptr<QTcpServer> mServer;
    Handler mHandler;
    QHash<QTcpSocket*, QByteArray> mHeads;
    int mRequests = 0;
    int mConnections = 0;
};

} // namespace kittest
