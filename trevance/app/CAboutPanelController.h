#pragma once

#include <QObject>
#include <QPointer>

class CURLTextField;
#include <QDialog>
class QLabel;

// The about panel (nib "AboutPanel"): the version, the copyright and the publisher's web
// address as a link. Main thread only.
class CAboutPanelController : public QObject {
    Q_OBJECT
public:
    explicit CAboutPanelController(QObject* parent = nullptr);
    ~CAboutPanelController() override;

    bool isLoaded() const { return mPanel != nullptr; }
    QDialog* panel() const { return mPanel; }
    QLabel* versionField() const { return mVersionField; }
    QLabel* copyrightField() const { return mCopyrightField; }
    CURLTextField* urlField() const { return mURLField; }

    // Fills the fields, centres the panel on the screen and brings it to the front.
    void showPanel();
    void syncControlsToSettings();

private:
    QPointer<QDialog> mPanel;
    QLabel* mVersionField = nullptr;
    QLabel* mCopyrightField = nullptr;
    CURLTextField* mURLField = nullptr;
};
