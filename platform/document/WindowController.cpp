/*
 * Creates a window on demand, ties it to a document and decides what a request to close it means.
 * The first window() call runs the loading hooks, tells the document, and sets the title. An event
 * filter on the window catches close events and hands them to the document, while close() raises
 * mClosing to let its own event through. Both the window and the document are held by QPointer, so
 * either may be destroyed elsewhere and is then seen as null.
 */
#include "platform/document/WindowController.h"

#include "platform/document/Document.h"
#include "platform/services/AssertionHandler.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QWidget>

#include <utility>

namespace platform {
namespace {

// "[*]" is the title's modified-mark placeholder; a name holding it shows it literally.
QString escapedTitleText(QString text)
{
    // Qt shows a doubled placeholder as the literal text, so "a[*]b" becomes "a[*][*]b".
    return text.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
}

} // namespace

WindowController::WindowController() = default;

WindowController::WindowController(std::unique_ptr<QWidget> window)
{
    setWindow(std::move(window));
}

WindowController::~WindowController()
{
    if (QWidget* window = mWindow.data()) {
        // The filter goes first, so that events sent while the window is being destroyed do not
        // reach a controller that is itself being destroyed.
        window->removeEventFilter(this);
        delete window;
    }
}

QWidget* WindowController::window()
{
    // mLoading stops a second load when a hook calls window() itself; such a call gets whatever
    // window is set so far. If loading makes no window, the next request tries again.
    if (!mWindow && !mLoading) {
        mLoading = true;
        windowWillLoad();
        loadWindow();
        mLoading = false;
        if (mWindow) {
            windowDidLoad();
            if (mDocument)
                mDocument->windowControllerDidLoadNib(this);
            synchronizeWindowTitleWithDocumentName();
        }
    }
    return mWindow;
}

bool WindowController::isWindowLoaded() const
{
    return mWindow != nullptr;
}

void WindowController::setWindow(std::unique_ptr<QWidget> window)
{
    if (window.get() == mWindow.data())
        return;
    if (QWidget* old = mWindow.data()) {
        // Cleared before the deletion, so code that runs during it finds no window here rather
        // than a dying one.
        mWindow = nullptr;
        old->removeEventFilter(this);
        delete old;
    }
    if (window) {
        PLATFORM_ASSERT(window->isWindow(), "WindowController",
                        QStringLiteral("setWindow called with a widget that is not a window"));
        adoptWindow(window.release());
    }
}

void WindowController::adoptWindow(QWidget* window)
{
    mWindow = window;
    // The controller owns the window: it is hidden on close, never deleted by it.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->installEventFilter(this);
    // During loading the title waits for window(), which sets it after windowDidLoad() and the
    // document's own call.
    if (!mLoading)
        synchronizeWindowTitleWithDocumentName();
}

Document* WindowController::document() const
{
    return mDocument;
}

void WindowController::setDocument(Document* document)
{
    mDocument = document;
    // Tests the pointer and does not call window(), so that attaching a document does not force
    // the window to load.
    if (mWindow)
        synchronizeWindowTitleWithDocumentName();
}

bool WindowController::shouldCloseDocument() const
{
    return mShouldCloseDocument;
}

void WindowController::setShouldCloseDocument(bool shouldCloseDocument)
{
    mShouldCloseDocument = shouldCloseDocument;
}

void WindowController::showWindow()
{
    QWidget* shown = window();
    if (!shown)
        return;
    shown->show();
    // The headless platform cannot raise windows and says so on every call.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        shown->raise();
    shown->activateWindow();
}

void WindowController::close()
{
    if (!mWindow)
        return;
    // Without this flag the event filter would take the close event as a user's request and ask
    // the document again.
    mClosing = true;
    mWindow->close();
    mClosing = false;
    // Inside the window's own close event (its close button) a nested close() does nothing.
    if (mWindow && mWindow->isVisible())
        mWindow->hide();
}

void WindowController::synchronizeWindowTitleWithDocumentName()
{
    if (!mWindow || !mDocument)
        return;
    // The title goes first because setWindowModified() expects the placeholder to be in it
    // already.
    mWindow->setWindowTitle(windowTitleForDocumentDisplayName(mDocument->displayName()));
    mWindow->setWindowModified(mDocument->isDocumentEdited());
}

QString WindowController::windowTitleForDocumentDisplayName(const QString& displayName) const
{
    const QString name = escapedTitleText(displayName) + QLatin1String("[*]");
    const QString application = QGuiApplication::applicationDisplayName();
    if (application.isEmpty())
        return name;
    // Both texts go into one arg() call, so a "%2" inside a document name is not taken for a place
    // to fill.
    return QStringLiteral("%1 \u2014 %2").arg(name, escapedTitleText(application));
}

void WindowController::loadWindow()
{
}

void WindowController::windowWillLoad()
{
}

void WindowController::windowDidLoad()
{
}

bool WindowController::eventFilter(QObject* watched, QEvent* event)
{
    // A close event not started by close() is ignored and swallowed, which keeps the window open.
    // The document may still call close() before windowShouldClose() returns; that call is nested
    // in this event and ends by hiding the window.
    if (watched == mWindow.data() && event->type() == QEvent::Close && !mClosing) {
        event->ignore();
        windowShouldClose();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void WindowController::windowShouldClose()
{
    // With no document, or one already closed, there is nobody to ask and the window closes at
    // once.
    if (mDocument && !mDocument->isClosed())
        mDocument->shouldCloseWindowController(this);
    else
        close();
}

} // namespace platform
