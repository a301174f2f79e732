#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

namespace platform {

// One running instance per user holds every document: a launch first offers its open requests
// to an instance already listening on the user's socket, and only becomes that instance when
// none answers. Requests are absolute paths; only peers of the same user are heard.
class InstanceChannel : public QObject {
    Q_OBJECT
public:
    enum class Role {
        Primary,    // this process listens and serves later launches
        Forwarded,  // a running instance took the requests; this process should end
        Standalone, // neither: no socket could be made, this process runs on its own
    };

    // The longest request taken: the paths, their separators and the header.
    static constexpr qsizetype kMaximumRequestBytes = 1 << 20;

    // serverName: a socket path, or a name placed in the user's runtime folder.
    explicit InstanceChannel(QString serverName, QObject* parent = nullptr);
    ~InstanceChannel() override;

    // "<runtime folder>/<applicationId>.instance": private to the user (the runtime folder is 0700).
    static QString defaultServerName(const QString& applicationId);

    // Offers the files (relative ones against the current folder) to a running instance, or
    // starts listening when none is there; a socket left by a crashed instance is replaced.
    Role claim(const QStringList& files, int timeoutMs = 3000);

    QString serverName() const { return mServerName; }

    // The bytes of a request for these absolute paths; public for tests of the server's checks.
    static QByteArray encodeRequest(const QStringList& absolutePaths);

signals:
    // A later launch asked for these files (empty: a launch with no files).
    void openRequested(const QStringList& files);

private:
    bool forward(const QStringList& absolutePaths, int timeoutMs);
    void acceptConnections();
    void readRequest(QLocalSocket* socket);

    QString mServerName;
    QLocalServer* mServer = nullptr;
};

} // namespace platform
