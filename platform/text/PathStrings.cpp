/*
 * Splits and joins slash-separated paths purely as text, without touching the file system. The
 * readers first trim trailing slashes and then search backwards for the last slash and dot,
 * working on views and copying only the result.
 */
#include "platform/text/PathStrings.h"

namespace platform {
namespace {

// `path` without trailing slashes, keeping a lone "/".
QStringView withoutTrailingSlashes(QStringView path)
{
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

// Index of the dot that starts the extension of the last component of `trimmed`, or -1.
qsizetype extensionDot(QStringView trimmed)
{
    const qsizetype slash = trimmed.lastIndexOf(u'/');
    const qsizetype dot = trimmed.lastIndexOf(u'.');
    // Covers several cases at once: no dot, a dot in an earlier folder, a leading dot and a final
    // dot. In "a.b/c" the slash is at 3 and the dot at 1, so there is no extension.
    if (dot <= slash + 1 || dot == trimmed.size() - 1)
        return -1;
    return dot;
}

} // namespace

QString lastPathComponent(const QString& path)
{
    const QStringView trimmed = withoutTrailingSlashes(path);
    // The general rule below would give an empty string here, as nothing follows the slash.
    if (trimmed == u"/")
        return QStringLiteral("/");
    return trimmed.mid(trimmed.lastIndexOf(u'/') + 1).toString();
}

QString pathExtension(const QString& path)
{
    const QStringView trimmed = withoutTrailingSlashes(path);
    const qsizetype dot = extensionDot(trimmed);
    return dot < 0 ? QString() : trimmed.mid(dot + 1).toString();
}

QString stringByDeletingPathExtension(const QString& path)
{
    const QStringView trimmed = withoutTrailingSlashes(path);
    const qsizetype dot = extensionDot(trimmed);
    // Trailing slashes go even when there is no extension to delete.
    return (dot < 0 ? trimmed : trimmed.left(dot)).toString();
}

QString stringByAppendingPathComponent(const QString& path, const QString& component)
{
    QString joined = path.isEmpty() ? component : path + u'/' + component;
    QString result;
    result.reserve(joined.size());
    for (QChar c : joined) {
        // Collapses runs of slashes anywhere, including inside the inputs: "/tmp/" and "/a/" join
        // to "/tmp///a/", which becomes "/tmp/a/" and finally "/tmp/a".
        if (c == u'/' && result.endsWith(u'/'))
            continue;
        result.append(c);
    }
    while (result.size() > 1 && result.endsWith(u'/'))
        result.chop(1);
    return result;
}

} // namespace platform
