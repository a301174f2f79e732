#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <chrono>
#include <functional>
#include <optional>

class QDialog;
class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace platform {
class Bundle;
} // namespace platform

// Posted with the checker as object whenever its next check date, its disabled flag or its
// in-progress flag changes.
extern const QString CVersionCheckerSettingsChangedNotification;

// Finds out whether a newer version of the application is published: reads the bundle's
// "CVersionChecker.plist" ({"VersionURL", "WebURL", "VersionID"}), fetches the version document
// (a property list {"VersionID", "VersionString"}) once the next check date has passed, and
// offers the download page in the panel "CVersionChecker Panel". The next check date and the
// opt-out switch are the user defaults "NextVersionCheckDate" (the date's description) and
// "VersionCheckingDisabled". Time comes from kelmora::currentInstant(). Main thread only.
//
// The reply is outside input: its body, redirects and time are bounded (limits()); an HTTP error
// status or a broken address fails the check like a network error.
class CVersionChecker : public QObject {
    Q_OBJECT
public:
    // The panel's button tags.
    enum PanelAnswer : int { kGetNewVersion = 0, kRemindLater = 1, kStopChecking = 2 };

    struct Limits {
        qint64 maximumBodyBytes = 64 * 1024;
        int maximumRedirects = 5;
        // Restarts with every byte received.
        std::chrono::milliseconds idleTimeout{30000};
        std::chrono::milliseconds totalTimeout{120000};
    };

    explicit CVersionChecker(const platform::Bundle& bundle, QObject* parent = nullptr);
    // The main bundle's.
    explicit CVersionChecker(QObject* parent = nullptr);
    ~CVersionChecker() override;

    static QVariantMap versionDict(const platform::Bundle& bundle);
    static int versionID(const platform::Bundle& bundle);

    bool checkingDisabled() const { return mCheckingDisabled; }
    const QDateTime& nextCheckDate() const { return mNextCheckDate; }
    bool checkingInProgress() const { return mCheckingInProgress; }
    bool panelDisplayed() const { return mPanelDisplayed; }

    // Stores the flag and its user default, then notifies, also when it is unchanged.
    void setCheckingDisabled(bool disabled);
    // Notifies when the value changes.
    void setCheckingInProgress(bool inProgress);
    void setNextCheckDate(const QDateTime& date) { mNextCheckDate = date; }
    // Next check = now + seconds, stored in the user defaults; notifies.
    void updateCheckDate(double seconds);

    // Starts a check; beeps when one is under way.
    void checkNowInteractive(bool interactive);
    // The timer's tick: an automatic check once the next check date has passed, unless checking is
    // disabled or the panel is shown.
    void versionCheckTick();

    // Shows the panel (open(), application-modal) and calls done with the tag of the button that
    // ended it; Escape and the close button answer kRemindLater. False when the nib did not load.
    bool runNewVersionAlertPanelWithVersionString(const QString& versionString, std::function<void(int)> done);
    // The panel buttons' action.
    Q_INVOKABLE void panelButtonClicked(QObject* sender);

    void endConnection();
    void notifySettingsChanged();

    // The stored date when it lies at least five minutes ahead; else five minutes from now.
    QDateTime defaultsNextCheckDate() const;
    void setDefaultsNextCheckDate(const QDateTime& date);
    bool defaultsCheckingDisabled() const;
    void setDefaultsCheckingDisabled(bool disabled);

    const Limits& limits() const { return mLimits; }
    void setLimits(const Limits& limits) { mLimits = limits; }
    // The TLS settings of its requests, the system's unless set (a test trusts its own server).
    void setSslConfiguration(const QSslConfiguration& configuration) { mSslConfiguration = configuration; }
    const QUrl& versionURL() const { return mVersionURL; }
    const QUrl& webURL() const { return mWebURL; }
    int runningVersionID() const { return mVersionID; }
    // The repeating 60-second timer, so tests can fire it; the panel once loaded.
    QTimer* timer() const { return mTimer; }
    QDialog* panel() const { return mPanel; }
    QLabel* messageTextField() const { return mMessageTextField; }

private:
    void connectionDidReceiveData();
    void connectionDidFinishLoading();
    void connectionDidFailWithError(const QString& reason);
    void replyFinished();
    void checkReplyHeaders();
    void answerPanel(int tag);
    bool loadPanel();

    const platform::Bundle& mBundle;
    QUrl mVersionURL;
    QPointer<QNetworkReply> mURLConnection;
    QByteArray mURLData;
    QUrl mWebURL;
    int mVersionID = 0;
    QTimer* mTimer = nullptr;
    QDateTime mNextCheckDate;
    bool mCheckingDisabled = false;
    bool mPanelDisplayed = false;
    bool mCheckingInProgress = false;
    bool mInteractive = false;
    QLabel* mMessageTextField = nullptr;
    QDialog* mPanel = nullptr;

    QNetworkAccessManager* mNetwork = nullptr;
    QTimer* mIdleTimer = nullptr;
    QTimer* mTotalTimer = nullptr;
    Limits mLimits;
    std::optional<QSslConfiguration> mSslConfiguration;
    QString mMessageFormat;
    std::optional<int> mPanelAnswer;
    std::function<void(int)> mPanelDone;
};
