#pragma once

#include "platform/notifications/NotificationCenter.h"

#include <QObject>
#include <QPointer>

class CAppController;
class CVersionChecker;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
#include <QDialog>
class QLabel;
class QPushButton;
class QRadioButton;

// Posted with the preferences panel controller as object when the completion marker changes.
extern const QString CompletionMarkerChangedNotification;

// The preferences panel (nib "PreferencesPanel"): the update checker's switch, next date and
// check-now button, the startup and autosave switches and the completion marker. While shown it
// follows the checker's settings. Main thread only.
class CPreferencesPanelController : public QObject {
    Q_OBJECT
public:
    enum CompletionMarker : int { kStarMarker = 0, kBulletMarker = 1 };

    explicit CPreferencesPanelController(CAppController& appController, QObject* parent = nullptr);
    ~CPreferencesPanelController() override;

    bool isLoaded() const { return mPanel != nullptr; }
    QDialog* panel() const { return mPanel; }

    // Syncs the controls, listens to the checker and brings the panel to the front.
    void showPanel();
    // Closes the panel, which stops listening.
    void closePanel();
    void addObservers();
    void removeObservers();
    bool observersAdded() const { return mObserversAdded; }
    void syncControlsToSettings();

    // The preferences, with their defaults when absent.
    static bool shouldCreateNewDocumentAtStartup();
    static bool shouldOpenLastDocumentsAtStartup();
    static bool shouldAutosave();
    static int completionMarker();

    Q_INVOKABLE void toggleStartupCreateNewDocument();
    Q_INVOKABLE void toggleStartupOpenLastDocumentsSwitch();
    Q_INVOKABLE void toggleAutosaveSwitch();
    Q_INVOKABLE void toggleCheckedAutomatically();
    Q_INVOKABLE void updateCompletionMarker();
    Q_INVOKABLE void checkNow();
    CVersionChecker* versionChecker() const;

    QCheckBox* checkAutomaticallySwitch() const { return mCheckAutomaticallySwitch; }
    QLabel* checkDateField() const { return mCheckDateField; }
    QLabel* checkDateTitle() const { return mCheckDateTitle; }
    QPushButton* checkNowButton() const { return mCheckNowButton; }
    QCheckBox* startupCreateNewDocumentSwitch() const { return mStartupCreateNewDocumentSwitch; }
    QCheckBox* startupOpenLastDocumentsSwitch() const { return mStartupOpenLastDocumentsSwitch; }
    QCheckBox* autosaveSwitch() const { return mAutosaveSwitch; }
    QRadioButton* completionStarButtonCell() const { return mCompletionStarButtonCell; }
    QRadioButton* completionBulletButtonCell() const { return mCompletionBulletButtonCell; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CAppController& mAppController;
    QPointer<QDialog> mPanel;
    const QObject* mPanelObject = nullptr; // the panel, for the event filter
    QCheckBox* mCheckAutomaticallySwitch = nullptr;
    QLabel* mCheckDateField = nullptr;
    QLabel* mCheckDateTitle = nullptr;
    QPushButton* mCheckNowButton = nullptr;
    QCheckBox* mStartupCreateNewDocumentSwitch = nullptr;
    QCheckBox* mStartupOpenLastDocumentsSwitch = nullptr;
    QCheckBox* mAutosaveSwitch = nullptr;
    QButtonGroup* mCompletionMarkerMatrix = nullptr;
    QRadioButton* mCompletionStarButtonCell = nullptr;
    QRadioButton* mCompletionBulletButtonCell = nullptr;
    bool mObserversAdded = false;
    platform::ObserverToken mCheckerObserver;
};
