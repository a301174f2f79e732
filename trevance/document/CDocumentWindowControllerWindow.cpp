/*
 * Loads the document window, sets and remembers its frame, and filters its events. The nib is
 * loaded first; the first window() call that finds a window then restores the frame and jumps to
 * today, once. From then on moves and resizes store the frame under the document's path. Methods
 * here call WindowController::window() to reach the widget without starting that setup.
 */
#include "kelmora_kit/cocoa/events/CNibUtils.h"
#include "platform/actions/ResponderChain.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/document/SavedFrame.h"
#include "platform/document/WindowZoom.h"
#include "platform/geometry/QtGeometry.h"
#include "platform/services/Log.h"
#include "trevance/document/CDocument.h"
#include "trevance/document/CDocumentWindowController.h"
#include "trevance/document/DocumentMenus.h"
#include "trevance/views/CDocumentView.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace {

// Qt measures from the top left, the frame code from the bottom left. This and topLeftRect need
// the same main screen for a round trip to come out right.
NSRect bottomLeftFrame(const QRect& rect, const QRect& mainScreen)
{
    return platform::toNSRect(QRectF(platform::toBottomLeftCoordinates(rect, mainScreen)));
}

QRect topLeftRect(const NSRect& frame, const QRect& mainScreen)
{
    return platform::fromBottomLeftCoordinates(platform::toQRectF(frame).toRect(), mainScreen);
}

} // namespace

CDocument* CDocumentWindowController::trevanceDocument() const
{
    // Null when there is no document or when it is of another class; callers test for both at
    // once.
    return qobject_cast<CDocument*>(document());
}

void CDocumentWindowController::setActionName(const QString& name)
{
    if (CDocument* owner = trevanceDocument())
        owner->setActionName(name);
}

void CDocumentWindowController::addWindowActions()
{
    addAction(QStringLiteral("performClose"), [this](QObject*) {
        if (isWindowLoaded())
            WindowController::window()->close();
    });
    addAction(QStringLiteral("performZoom"), [this](QObject*) { zoom(); });
}

void CDocumentWindowController::loadWindow()
{
    QMainWindow* window = nullptr;
    CDocumentView* view = nullptr;
    // On failure neither the view nor the window is set, so the controller stays without them.
    if (!LoadNib(QStringLiteral("DocumentWindow"), this,
                 {platform::outlet(QStringLiteral("window"), window),
                  platform::outlet(QStringLiteral("mDocumentView"), view)}))
        return;
    // Kept so that eventFilter can recognise key presses sent to the view.
    mNibDocumentView = view;
    setDocumentView(view);
    view->installEventFilter(this);
    // Ownership passes to the base class here; the raw pointer is only borrowed in the lines
    // below.
    setWindow(std::unique_ptr<QWidget>(window));
    platform::ResponderChain::setWindowResponders(window, this, trevanceDocument());
    trevance::installDocumentWindowMenus(window);
}

QWidget* CDocumentWindowController::window()
{
    QWidget* loaded = WindowController::window();
    if (loaded && mNeedsSetup) {
        // Cleared before the work, so a nested window() call does not start the setup again and
        // moves from the restoring are already remembered.
        mNeedsSetup = false;
        restoreWindowFrame();
        jumpToToday();
    }
    return loaded;
}

// Tries the frame stored in the defaults for this path, then the one read from the document, and
// zooms if neither can be applied. A document without a file name keeps the frame it has.
void CDocumentWindowController::restoreWindowFrame()
{
    const platform::Document* owner = document();
    if (!owner || owner->fileName().isEmpty() || !isWindowLoaded())
        return;
    QWidget* shown = WindowController::window();
    const QString preference =
        platform::UserDefaults::standard().stringForKey(windowFrameKeyForFilePath(owner->fileName()));
    if (!preference.isEmpty() && platform::setFrameFromString(shown, preference))
        return;
    const CDocument* trevanceOwner = trevanceDocument();
    if (trevanceOwner && trevanceOwner->windowFrameStringToRestore()
        && platform::setFrameFromString(shown, *trevanceOwner->windowFrameStringToRestore()))
        return;
    zoom();
}

void CDocumentWindowController::rememberWindowFrame()
{
    const platform::Document* owner = document();
    // Without a file name there is no path to build the key from.
    if (!owner || owner->fileName().isEmpty() || !isWindowLoaded())
        return;
    platform::UserDefaults::standard().setObject(platform::stringWithSavedFrame(WindowController::window()),
                                                 windowFrameKeyForFilePath(owner->fileName()));
}

void CDocumentWindowController::zoom()
{
    if (!isWindowLoaded())
        return;
    QWidget* shown = WindowController::window();
    // Both rectangles are turned into bottom-left coordinates for the frame calculation, and the
    // result is turned back for Qt.
    platform::zoomWindow(shown, [this, shown](const QRect& defaultFrame) {
        const QRect mainScreen = platform::currentScreenLayout().mainScreen;
        const NSRect standard = windowWillUseStandardFrame(bottomLeftFrame(shown->geometry(), mainScreen),
                                                           bottomLeftFrame(defaultFrame, mainScreen));
        return topLeftRect(standard, mainScreen);
    });
}

bool CDocumentWindowController::eventFilter(QObject* watched, QEvent* event)
{
    // Only a key press that toggled completion is swallowed. Window events are just observed and
    // go on to the base class.
    if (watched == mNibDocumentView && event->type() == QEvent::KeyPress
        && toggleKeyInView(static_cast<QKeyEvent*>(event)))
        return true;
    if (isWindowLoaded() && watched == WindowController::window()) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            // Until the first request restores it, the frame is the nib's.
            if (!mNeedsSetup)
                rememberWindowFrame();
            break;
        case QEvent::Show:
            if (document())
                platform::Log::write(
                    QStringLiteral("Trevance: document window shown: %1").arg(document()->displayName()));
            break;
        case QEvent::Paint:
            // The flag limits the log entry to the first paint that finds a document.
            if (!mPainted && document()) {
                mPainted = true;
                // Logged once the whole window is drawn: its subviews paint after it in the same pass.
                QTimer::singleShot(0, this, [this] {
                    if (document())
                        platform::Log::write(
                            QStringLiteral("Trevance: document window painted: %1").arg(document()->displayName()));
                });
            }
            break;
        default:
            break;
        }
    }
    return WindowController::eventFilter(watched, event);
}
