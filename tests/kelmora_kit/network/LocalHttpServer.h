#pragma once

// A small HTTP server on 127.0.0.1 for tests: each request is answered by a handler that writes
// to the socket (or not) as the case needs.
#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <functional>

namespace kittest {

class LocalHttpServer : public QObject {
public:
    // Called with the socket and the request's path once the request head has arrived.
    using Handler = std::function<void(QTcpSocket*, const QByteArray& path)>;

    explicit LocalHttpServer(Handler handler) : mHandler(std::move(handler))
    {
        mServer.listen(QHostAddress::LocalHost, 0);
        connect(&mServer, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = mServer.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
            }
        });
    }

    bool isListening() const { return mServer.isListening(); }
    QUrl url(const QString& path = QStringLiteral("/version.plist")) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(mServer.serverPort()).arg(path));
    }
    int requestCount() const { return mRequests; }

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

    QTcpServer mServer;
    Handler mHandler;
    QHash<QTcpSocket*, QByteArray> mHeads;
    int mRequests = 0;
};

} // namespace kittest
