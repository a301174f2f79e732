#include "kelmora_kit/cocoa/extensions/CURLExtensions.h"

#include <utility>

namespace {

const QString kNull = QStringLiteral("(null)");

QString orNull(const QString& value, bool present)
{
    return present ? value : kNull;
}

// The URL with its password (if any) masked, so that no text made from it shows the password.
QUrl masked(const QUrl& url)
{
    QUrl copy = url;
    if (!copy.password().isEmpty())
        copy.setPassword(QStringLiteral("********"));
    return copy;
}

} // namespace

QString extendedDescription(const QUrl& original)
{
    const QUrl url = masked(original);
    const QString absolute = url.toString(QUrl::FullyEncoded);

    // The path's parameters are what follows a ';' in its last segment.
    const QString fullPath = url.path(QUrl::FullyDecoded);
    const qsizetype lastSlash = fullPath.lastIndexOf(u'/');
    const qsizetype semicolon = fullPath.indexOf(u';', lastSlash + 1);
    const QString path = semicolon < 0 ? fullPath : fullPath.left(semicolon);
    const bool hasParameters = semicolon >= 0;
    const QString parameters = hasParameters ? fullPath.mid(semicolon + 1) : QString();

    const QString scheme = url.scheme();
    const QString resourceSpecifier = scheme.isEmpty() ? absolute : absolute.mid(scheme.size() + 1);
    const QString standardized = url.adjusted(QUrl::NormalizePathSegments).toString(QUrl::FullyEncoded);

    // Joined piece by piece: URL texts hold '%' escapes that QString::arg would take as markers.
    const std::pair<const char*, QString> parts[] = {
        {"absoluteString", absolute},
        {"absoluteURL", absolute},
        {"baseURL", kNull}, // QUrl has no base URL: every URL stands alone here
        {"fragment", orNull(url.fragment(QUrl::FullyEncoded), url.hasFragment())},
        {"host", orNull(url.host(), !url.host().isEmpty())},
        {"parameterString", orNull(parameters, hasParameters)},
        {"password", orNull(url.password(), !url.password().isEmpty())},
        {"path", path},
        {"port", url.port() < 0 ? kNull : QString::number(url.port())},
        {"query", orNull(url.query(QUrl::FullyEncoded), url.hasQuery())},
        {"relativePath", path},
        {"relativeString", absolute},
        {"resourceSpecifier", resourceSpecifier},
        {"scheme", orNull(scheme, !scheme.isEmpty())},
        {"standardizedURL", standardized},
        {"user", orNull(url.userName(), !url.userName().isEmpty())},
    };
    QString text;
    for (const auto& [name, value] : parts) {
        if (!text.isEmpty())
            text += u' ';
        // The host label has no colon in this text.
        text += QLatin1String(name) + (qstrcmp(name, "host") == 0 ? QStringLiteral("'") : QStringLiteral(":'")) + value
            + u'\'';
    }
    return text;
}
