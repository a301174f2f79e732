/*
 * Loads the about panel from its nib once, then fills and shows it on request. When the nib fails
 * to load, mPanel stays null and both showing and syncing do nothing, so the field pointers are
 * used only with a loaded panel. Each showing sets the texts, then sizes the panel to them, then
 * centres it, since each step depends on the one before.
 */
#include "trevance/app/CAboutPanelController.h"

#include "kelmora_kit/cocoa/dates/CLocalStrings.h"
#include "kelmora_kit/cocoa/events/CNibUtils.h"
#include "kelmora_kit/controls/CURLTextField.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

CAboutPanelController::CAboutPanelController(QObject* parent) : QObject(parent)
{
    QDialog* panel = nullptr;
    if (!LoadNib(QStringLiteral("AboutPanel"), this,
                 {platform::outlet(QStringLiteral("mPanel"), panel),
                  platform::outlet(QStringLiteral("mVersionField"), mVersionField),
                  platform::outlet(QStringLiteral("mCopyrightField"), mCopyrightField),
                  platform::outlet(QStringLiteral("mURLField"), mURLField)}))
        return;
    mPanel = panel;
    // Plain text keeps markup-like characters in the strings from being read as rich text.
    mVersionField->setTextFormat(Qt::PlainText);
    mCopyrightField->setTextFormat(Qt::PlainText);
}

CAboutPanelController::~CAboutPanelController()
{
    delete mPanel.data();
}

void CAboutPanelController::syncControlsToSettings()
{
    if (!mPanel)
        return;
    mVersionField->setText(LocalInfoString(QStringLiteral("CFBundleShortVersionString")));
    mCopyrightField->setText(LocalInfoString(QStringLiteral("NSHumanReadableCopyright")));
}

void CAboutPanelController::showPanel()
{
    if (!mPanel)
        return;
    syncControlsToSettings();
    mPanel->adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // An available area of 1920 x 1040 at 0,0 has its centre at 959,519, so a 400 x 300 frame
        // lands at 760,370.
        QRect frame = mPanel->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        mPanel->move(frame.topLeft());
    }
    mPanel->show();
    mPanel->raise();
    mPanel->activateWindow();
}
