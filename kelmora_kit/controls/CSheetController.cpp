#include "kelmora_kit/controls/CSheetController.h"

#include "kelmora_kit/cocoa/events/CNibUtils.h"
#include "platform/services/Beep.h"

#include <QDialog>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>

#include <utility>

namespace {

// The running sheet of each parent window.
QHash<const QWidget*, CSheetController*>& runningSheets()
{
    static QHash<const QWidget*, CSheetController*> sheets;
    return sheets;
}

bool isReturnKey(const QKeyEvent* key)
{
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier;
}

} // namespace

CSheetController::CSheetController(const QString& windowNibName, QWidget* parentWindow)
    : mWindowNibName(windowNibName), mParentWindow(parentWindow ? parentWindow->window() : nullptr)
{
}

CSheetController::~CSheetController()
{
    stopWatching();
    if (QDialog* shown = mSheet.data()) {
        shown->removeEventFilter(this);
        shown->hide();
        shown->deleteLater();
    }
}

QDialog* CSheetController::sheet()
{
    if (mSheet || mLoadFailed)
        return mSheet;
    QDialog* loaded = nullptr;
    platform::NibOutlets outlets = sheetOutlets();
    outlets.prepend(platform::outlet(QStringLiteral("sheet"), loaded));
    if (!LoadNib(mWindowNibName, this, outlets) || !loaded) {
        mLoadFailed = true;
        return nullptr;
    }
    mSheet = loaded;
    // The parent takes the sheet as a child window, for window-modality and its place.
    if (mParentWindow)
        loaded->setParent(mParentWindow, loaded->windowFlags() | Qt::Sheet | Qt::Dialog);
    loaded->setWindowModality(Qt::WindowModal);
    loaded->setAttribute(Qt::WA_DeleteOnClose, false);
    loaded->installEventFilter(this);
    mFilteredSheet = loaded;
    connect(loaded, &QObject::destroyed, this, [this] { mFilteredSheet = nullptr; });
    // Anything that rejects the dialog itself (a button box, reject()) cancels.
    connect(loaded, &QDialog::rejected, this, [this] {
        if (mRunning)
            endSheetWithObject(std::nullopt);
    });
    windowDidLoad();
    return mSheet;
}

bool CSheetController::runWithEndTarget(EndCallback endCallback)
{
    if (mRunning || !mParentWindow || runningSheets().contains(mParentWindow.data())) {
        platform::beep();
        return false;
    }
    QDialog* shown = sheet();
    if (!shown)
        return false;
    mEndCallback = std::move(endCallback);
    mRunning = true;
    runningSheets().insert(mParentWindow.data(), this);
    mParentWindow->installEventFilter(this);
    mFilteredParent = mParentWindow.data();
    // A parent destroyed without being hidden first still ends the sheet, as cancelled.
    mParentDestroyed = connect(mParentWindow.data(), &QObject::destroyed, this, [this] { cancelAction(); });
    shown->adjustSize();
    placeSheet();
    shown->open();
    // The decoration is known once the window is made.
    placeSheet();
    // The sheet takes the keyboard from its parent.
    shown->activateWindow();
    return true;
}

void CSheetController::placeSheet()
{
    QWidget* parent = mParentWindow.data();
    QDialog* shown = mSheet.data();
    const QRect frame = parent->geometry();
    int top = frame.top();
    // Below the menu bar of a main window: the sheet hangs from the content's top edge.
    if (const auto* main = qobject_cast<const QMainWindow*>(parent); main && main->menuWidget())
        top += main->menuWidget()->height();
    // The sheet's frame (with any decoration) is what hangs there.
    const QSize size = shown->frameGeometry().size();
    shown->move(frame.left() + (frame.width() - size.width()) / 2, top);
}

std::optional<QVariant> CSheetController::value()
{
    return QVariant();
}

void CSheetController::okAction()
{
    if (!mRunning)
        return;
    std::optional<QVariant> result = value();
    if (!result) {
        platform::beep();
        return;
    }
    endSheetWithObject(result);
}

void CSheetController::cancelAction()
{
    endSheetWithObject(std::nullopt);
}

void CSheetController::endSheetWithObject(const std::optional<QVariant>& object)
{
    if (!mRunning)
        return;
    mRunning = false;
    stopWatching();
    if (mSheet)
        mSheet->hide();
    // The callback may delete this controller: nothing of it is touched afterwards.
    EndCallback callback = std::exchange(mEndCallback, {});
    const std::optional<QVariant> result = object;
    if (callback)
        callback(result);
}

void CSheetController::stopWatching()
{
    QHash<const QWidget*, CSheetController*>& sheets = runningSheets();
    for (auto entry = sheets.begin(); entry != sheets.end();) {
        if (entry.value() == this)
            entry = sheets.erase(entry);
        else
            ++entry;
    }
    if (mParentWindow)
        mParentWindow->removeEventFilter(this);
    mFilteredParent = nullptr;
    disconnect(mParentDestroyed);
}

CSheetController* CSheetController::sheetControllerForWindow(const QWidget* parentWindow)
{
    return parentWindow ? runningSheets().value(parentWindow->window(), nullptr) : nullptr;
}

platform::NibOutlets CSheetController::sheetOutlets()
{
    return {};
}

void CSheetController::windowDidLoad()
{
}

bool CSheetController::eventFilter(QObject* watched, QEvent* event)
{
    if (mRunning && watched == mFilteredParent) {
        // A parent going away (its window, document or the application closing) cancels first.
        if (event->type() == QEvent::Hide)
            cancelAction();
        return false;
    }
    if (watched != mFilteredSheet || !mRunning)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (isReturnKey(key)) {
            okAction();
            return true;
        }
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            cancelAction();
            return true;
        }
        break;
    }
    case QEvent::Close:
        // The close button cancels; the sheet hides itself.
        event->ignore();
        cancelAction();
        return true;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
