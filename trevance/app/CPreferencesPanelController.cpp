/*
 * Shows the stored preferences and the update checker's state in one panel and writes the user's
 * changes back. Values flow from the defaults and the checker to the controls in
 * syncControlsToSettings, and from the controls back in the toggle methods and
 * updateCompletionMarker. The checker belongs to the application controller. Its notifications are
 * observed from showPanel until the panel is hidden, and each one syncs all the controls again.
 */
#include "trevance/app/CPreferencesPanelController.h"

#include "kelmora_kit/cocoa/dates/CFormatDate.h"
#include "kelmora_kit/cocoa/events/CControlStates.h"
#include "kelmora_kit/cocoa/events/CNibUtils.h"
#include "kelmora_kit/cocoa/network/CVersionChecker.h"
#include "platform/defaults/UserDefaults.h"
#include "trevance/app/CAppController.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

const QString CompletionMarkerChangedNotification = QStringLiteral("CompletionMarkerChangedNotification");

namespace {

void setTextColor(QLabel* label, const QColor& color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standard();
}

} // namespace

CPreferencesPanelController::CPreferencesPanelController(CAppController& appController, QObject* parent)
    : QObject(parent), mAppController(appController)
{
    QDialog* panel = nullptr;
    const bool loaded =
        LoadNib(QStringLiteral("PreferencesPanel"), this,
                {platform::outlet(QStringLiteral("mPanel"), panel),
                 platform::outlet(QStringLiteral("mCheckAutomaticallySwitch"), mCheckAutomaticallySwitch),
                 platform::outlet(QStringLiteral("mCheckDateField"), mCheckDateField),
                 platform::outlet(QStringLiteral("mCheckDateTitle"), mCheckDateTitle),
                 platform::outlet(QStringLiteral("mCheckNowButton"), mCheckNowButton),
                 platform::outlet(QStringLiteral("mStartupCreateNewDocumentSwitch"), mStartupCreateNewDocumentSwitch),
                 platform::outlet(QStringLiteral("mStartupOpenLastDocumentsSwitch"), mStartupOpenLastDocumentsSwitch),
                 platform::outlet(QStringLiteral("mAutosaveSwitch"), mAutosaveSwitch),
                 platform::outlet(QStringLiteral("mCompletionStarButtonCell"), mCompletionStarButtonCell),
                 platform::outlet(QStringLiteral("mCompletionBulletButtonCell"), mCompletionBulletButtonCell)});
    // Without the nib mPanel stays null, and showing, closing and syncing do nothing.
    if (!loaded)
        return;
    mPanel = panel;
    mPanelObject = panel;
    mPanel->installEventFilter(this);
    // The marker matrix: radio buttons in one group, id = row.
    mCompletionMarkerMatrix = new QButtonGroup(mPanel);
    // The button ids are the stored marker values, so a sync can select a button by its marker.
    mCompletionMarkerMatrix->addButton(mCompletionStarButtonCell, kStarMarker);
    mCompletionMarkerMatrix->addButton(mCompletionBulletButtonCell, kBulletMarker);
    // idClicked comes from a user's click, not from a button checked by code, so syncing the
    // controls does not write the preference back or post the notification.
    connect(mCompletionMarkerMatrix, &QButtonGroup::idClicked, this, [this] { updateCompletionMarker(); });
}

CPreferencesPanelController::~CPreferencesPanelController()
{
    // Listening stops before the panel goes, so no notification can sync controls that are being
    // deleted.
    removeObservers();
    delete mPanel.data();
}

void CPreferencesPanelController::showPanel()
{
    if (!mPanel)
        return;
    // Changes made while the panel was hidden were not followed, so the controls are brought up to
    // date before it shows.
    syncControlsToSettings();
    addObservers();
    mPanel->show();
    mPanel->raise();
    mPanel->activateWindow();
}

void CPreferencesPanelController::closePanel()
{
    if (mPanel)
        mPanel->close();
}

// Reacts to Hide, not Close, so a panel hidden without being closed stops listening too.
bool CPreferencesPanelController::eventFilter(QObject* watched, QEvent* event)
{
    // Compared as a plain object: the panel may be half destroyed (no longer a QDialog) here.
    if (event->type() == QEvent::Hide && watched == mPanelObject)
        removeObservers();
    // The base result is false, so the event is only observed and still reaches the panel.
    return QObject::eventFilter(watched, event);
}

void CPreferencesPanelController::addObservers()
{
    // Showing a panel that is already open comes here again; the flag keeps it to one observer.
    if (mObserversAdded)
        return;
    mObserversAdded = true;
    mCheckerObserver = platform::NotificationCenter::defaultCenter().addObserver(
        CVersionCheckerSettingsChangedNotification, nullptr,
        [this](const platform::Notification&) { syncControlsToSettings(); });
}

void CPreferencesPanelController::removeObservers()
{
    // The Hide event and the destructor can both lead here, so a second call does nothing.
    if (!mObserversAdded)
        return;
    mObserversAdded = false;
    mCheckerObserver.reset();
}

void CPreferencesPanelController::syncControlsToSettings()
{
    if (!mPanel)
        return;
    // With no checker both flags below are false: the automatic switch shows on, the check button
    // is disabled and the date is blank.
    const CVersionChecker* checker = versionChecker();
    const bool disabled = checker && checker->checkingDisabled();
    const bool checking = checker && checker->checkingInProgress();
    SetBoolSwitchState(mCheckAutomaticallySwitch, !disabled);
    mCheckNowButton->setEnabled(checker && !checking);
    if (checking)
        mCheckDateField->setText(QStringLiteral("Checking now..."));
    else
        mCheckDateField->setText(checker ? FormatDate(checker->nextCheckDate(), true, true, false, false) : QString());
    // Grey only when automatic checking is off and no check is running; a manual check with it off
    // shows black while it lasts.
    const QColor color = checking || !disabled ? QColor(Qt::black) : QColor(Qt::gray);
    setTextColor(mCheckDateField, color);
    setTextColor(mCheckDateTitle, color);
    SetBoolSwitchState(mStartupCreateNewDocumentSwitch, shouldCreateNewDocumentAtStartup());
    SetBoolSwitchState(mStartupOpenLastDocumentsSwitch, shouldOpenLastDocumentsAtStartup());
    SetBoolSwitchState(mAutosaveSwitch, shouldAutosave());
    // A stored number other than kBulletMarker selects the star: 1 gives the bullet, 0 or 7 the
    // star.
    SetRadioButton(mCompletionMarkerMatrix, completionMarker() == kBulletMarker ? kBulletMarker : kStarMarker);
}

bool CPreferencesPanelController::shouldCreateNewDocumentAtStartup()
{
    // The second argument is the value for an absent key; here and in the getters below it agrees
    // with CAppController::registerDefaults.
    return defaults().boolForKey(CAppController::kStartupCreateNewDocumentKey, true);
}

bool CPreferencesPanelController::shouldOpenLastDocumentsAtStartup()
{
    return defaults().boolForKey(CAppController::kStartupOpenLastDocumentsKey, true);
}

bool CPreferencesPanelController::shouldAutosave()
{
    return defaults().boolForKey(CAppController::kAutosaveKey, false);
}

int CPreferencesPanelController::completionMarker()
{
    // The number is returned as stored, not limited to the two markers, so callers must allow for
    // others.
    return static_cast<int>(defaults().integerForKey(CAppController::kCompletionMarkerKey, kStarMarker));
}

void CPreferencesPanelController::toggleStartupCreateNewDocument()
{
    // Stores what the switch shows and does not flip the stored value, so a repeated call changes
    // nothing.
    defaults().setBool(GetBoolSwitchState(mStartupCreateNewDocumentSwitch),
                       CAppController::kStartupCreateNewDocumentKey);
}

void CPreferencesPanelController::toggleStartupOpenLastDocumentsSwitch()
{
    defaults().setBool(GetBoolSwitchState(mStartupOpenLastDocumentsSwitch),
                       CAppController::kStartupOpenLastDocumentsKey);
}

void CPreferencesPanelController::toggleAutosaveSwitch()
{
    defaults().setBool(GetBoolSwitchState(mAutosaveSwitch), CAppController::kAutosaveKey);
}

void CPreferencesPanelController::toggleCheckedAutomatically()
{
    // The switch means checking is on while the checker keeps the opposite, hence the negation:
    // switch on sets disabled to false.
    if (CVersionChecker* checker = versionChecker())
        checker->setCheckingDisabled(!GetBoolSwitchState(mCheckAutomaticallySwitch));
}

void CPreferencesPanelController::updateCompletionMarker()
{
    // The two buttons share one group, so testing the bullet is enough; with neither checked the
    // star is stored.
    const int marker = mCompletionBulletButtonCell->isChecked() ? kBulletMarker : kStarMarker;
    defaults().setInteger(marker, CAppController::kCompletionMarkerKey);
    // Posted after the value is stored, so an observer that calls completionMarker() reads the new
    // marker.
    platform::NotificationCenter::defaultCenter().post(CompletionMarkerChangedNotification, this);
}

void CPreferencesPanelController::checkNow()
{
    if (CVersionChecker* checker = versionChecker())
        checker->checkNowInteractive(true);
}

CVersionChecker* CPreferencesPanelController::versionChecker() const
{
    // Asked for at each use and not kept, because the controller may make the checker after this
    // panel.
    return mAppController.versionChecker();
}
