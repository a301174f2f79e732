/*
 * Keeps a copy of the clipboard's MIME type list, so queries read mFormats and not the clipboard.
 * The constructor connects to dataChanged before its first refresh, and each refresh replaces the
 * whole list and emits changed.
 */
#include "platform/actions/ClipboardState.h"

#include "platform/services/AssertionHandler.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>

namespace platform {

ClipboardState& ClipboardState::shared()
{
    // The application object owns the instance; the QPointer turns null when that deletes it, so a
    // later call doesn't return a dangling object.
    static QPointer<ClipboardState> sInstance;
    if (!sInstance) {
        PLATFORM_ASSERT(QCoreApplication::instance(), "ClipboardState",
                        QStringLiteral("the clipboard state needs the application object"));
        sInstance = new ClipboardState(QCoreApplication::instance());
    }
    return *sInstance;
}

ClipboardState::ClipboardState(QObject* parent) : QObject(parent)
{
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, &ClipboardState::refresh);
    refresh();
}

bool ClipboardState::hasFormat(const QString& mimeType) const
{
    return mFormats.contains(mimeType, Qt::CaseInsensitive);
}

bool ClipboardState::hasText() const
{
    for (const QString& format : mFormats) {
        // The semicolon keeps out longer type names: "text/plain;charset=utf-8" matches,
        // "text/plainer" does not.
        if (format.compare(QLatin1String("text/plain"), Qt::CaseInsensitive) == 0
            || format.startsWith(QLatin1String("text/plain;"), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

void ClipboardState::refresh()
{
    QStringList formats;
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        if (const QMimeData* data = clipboard->mimeData())
            formats = data->formats();
    }
    // Without a clipboard or data the list becomes empty, not stale.
    mFormats = formats;
    emit changed();
}

} // namespace platform
