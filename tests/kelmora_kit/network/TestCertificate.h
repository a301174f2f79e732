/*
 * The constructor does all the work in one pass: it runs the command-line tool, reads both PEM
 * files back and fills the two configurations as its last steps. Each failure returns before that,
 * so server() and client() are either both set or both empty, and a test can check one before
 * using either.
 */
#pragma once

// A self-signed certificate for 127.0.0.1, made at test time by the openssl tool: the server's
// TLS configuration and the one of a client that trusts that certificate alone.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QTemporaryDir>

#include <optional>

namespace kittest {

class TestCertificate {
public:
    TestCertificate()
    {
        const QString key = mFolder.filePath(QStringLiteral("key.pem"));
        const QString certificate = mFolder.filePath(QStringLiteral("certificate.pem"));
        QProcess openssl;
        // The address is also given as a subjectAltName because a TLS client matches an IP host
        // against that entry. The key is written unencrypted, so it can be loaded below without a
        // passphrase.
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                       QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
                       QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                       QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                       QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"), key,
                       QStringLiteral("-out"), certificate});
        // The wait also fails when the tool could not be started, so a machine without it ends
        // here. The exit code has meaning only after a normal exit.
        if (!openssl.waitForFinished(30000) || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0)
            return;
        const QList<QSslCertificate> certificates = QSslCertificate::fromPath(certificate);
        QFile keyFile(key);
        if (certificates.size() != 1 || !keyFile.open(QIODevice::ReadOnly))
            return;
        const QSslKey privateKey(keyFile.readAll(), QSsl::Ec);
        if (privateKey.isNull())
            return;
        QSslConfiguration server = QSslConfiguration::defaultConfiguration();
        server.setLocalCertificate(certificates.first());
        server.setPrivateKey(privateKey);
        mServer = server;
        QSslConfiguration client = QSslConfiguration::defaultConfiguration();
        // This replaces the default list of authorities. A self-signed certificate is its own
        // issuer, so it has to be listed here itself.
        client.setCaCertificates(certificates);
        mClient = client;
    }

    // Empty when the certificate could not be made.
    const std::optional<QSslConfiguration>& server() const { return mServer; }
    const std::optional<QSslConfiguration>& client() const { return mClient; }

private:
    QTemporaryDir mFolder;
    std::optional<QSslConfiguration> mServer;
    std::optional<QSslConfiguration> mClient;
};

} // namespace kittest
