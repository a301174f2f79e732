#pragma once

#include "platform/nib/NibObject.h"

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class QWidget;

// Runs one document-modal sheet: the QDialog at the top of a nib (named "sheet"; subclasses add
// their outlets with sheetOutlets()), shown window-modal over a parent window, centred under the
// parent's top edge, handing a value to an end callback when it closes. The dialog is a child
// window of the parent and goes with it, or with this controller (deleteLater()) if that goes
// first.
//
// OK (the nib's okAction, and Return anywhere in the sheet) asks value(): nothing keeps the sheet
// open with a beep; a value ends it. Cancel (cancelAction, Escape, the close button) ends it with
// nothing. A parent window runs one sheet at a time; a parent that is hidden (closing the window,
// the document or the application) cancels its sheet first.
//
// The end callback is the very last thing the controller does for a sheet; it may delete the
// controller (deleteLater()). The parent window must outlive the controller or take the sheet
// with it. Main thread only.
class CSheetController : public QObject, public platform::NibObject {
    Q_OBJECT
public:
    // The value of an ended sheet; nothing when it was cancelled.
    using EndCallback = std::function<void(std::optional<QVariant> value)>;

    CSheetController(const QString& windowNibName, QWidget* parentWindow);
    ~CSheetController() override;

    const QString& windowNibName() const { return mWindowNibName; }
    QWidget* parentWindow() const { return mParentWindow; }
    // The sheet, loaded from the nib on the first request; nullptr when the nib did not load.
    QDialog* sheet();
    bool isSheetLoaded() const { return mSheet != nullptr; }
    // True from a successful run until the sheet ends.
    bool isRunning() const { return mRunning; }

    // Keeps the callback and shows the sheet on the parent. Refused with a beep (false, nothing
    // shown, the callback never called) while the parent runs another sheet, or when there is no
    // parent or the nib does not load.
    bool runWithEndTarget(EndCallback endCallback);

    // The sheet's result: nothing while the input is not acceptable. The base answers an empty
    // (null) value.
    virtual std::optional<QVariant> value();

    Q_INVOKABLE void okAction();
    Q_INVOKABLE void cancelAction();
    // Hides the sheet, gives the parent back its input and, as the very last step, calls the end
    // callback with the value. Does nothing unless the sheet runs.
    void endSheetWithObject(const std::optional<QVariant>& object);

    // The sheet controller running on a parent window, or null.
    static CSheetController* sheetControllerForWindow(const QWidget* parentWindow);

protected:
    // The outlets of the nib besides the sheet itself (the owner's outlets).
    virtual platform::NibOutlets sheetOutlets();
    // After the nib's outlets are set, before the sheet is first shown.
    virtual void windowDidLoad();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeSheet();
    void stopWatching();

    QString mWindowNibName;
    QPointer<QWidget> mParentWindow;
    QPointer<QDialog> mSheet;
    EndCallback mEndCallback;
    QMetaObject::Connection mParentDestroyed;
    // The objects filtered, compared by address alone: they may be half destroyed by then.
    const QObject* mFilteredSheet = nullptr;
    const QObject* mFilteredParent = nullptr;
    bool mRunning = false;
    bool mLoadFailed = false;
};
