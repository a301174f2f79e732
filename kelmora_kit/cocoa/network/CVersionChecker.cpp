#include "kelmora_kit/cocoa/network/CVersionChecker.h"

#include "kelmora_kit/cocoa/dates/CurrentInstant.h"
#include "kelmora_kit/cocoa/dates/DateDescription.h"
#include "kelmora_kit/cocoa/dates/DateTimeUtils.h"
#include "kelmora_kit/cocoa/system/CSystemUtils.h"
#include "platform/bundle/Bundle.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/nib/NibLoader.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/plist/PropertyList.h"
#include "platform/services/AlertPresenter.h"
#include "platform/services/Beep.h"
#include "platform/services/Log.h"
#include "platform/services/UrlOpener.h"
#include "platform/text/Utf8Validation.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <limits>

const QString CVersionCheckerSettingsChangedNotification = QStringLiteral("CVersionCheckerSettingsChangedNotification");

namespace {

const QString kNextVersionCheckDateKey = QStringLiteral("NextVersionCheckDate");
const QString kVersionCheckingDisabledKey = QStringLiteral("VersionCheckingDisabled");
const QString kPanelNibName = QStringLiteral("CVersionChecker Panel");
const QString kAlertTitle = QStringLiteral("Software Update");

constexpr double kFirstCheckDelay = 300.0;
constexpr double kRetryDelay = 3600.0;
constexpr double kCheckedDelay = 86400.0;
constexpr double kAnsweredDelay = 259200.0;
constexpr int kTickMilliseconds = 60000;
constexpr qsizetype kMaximumVersionStringLength = 80;
constexpr qsizetype kMaximumReasonLength = 300;

// A number's value as an int (saturated), or the leading integer of a string; 0 otherwise.
int intValue(const QVariant& value)
{
    bool ok = false;
    double number = 0.0;
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        qsizetype end = (text.startsWith(u'-') || text.startsWith(u'+')) ? 1 : 0;
        while (end < text.size() && text[end].isDigit())
            ++end;
        number = text.left(end).toDouble(&ok);
    } else if (value.canConvert<double>() && value.typeId() != QMetaType::QVariantList
               && value.typeId() != QMetaType::QVariantMap) {
        number = value.toDouble(&ok);
    }
    if (!ok)
        return 0;
    if (number >= std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (number <= std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(number);
}

// Outside text as one plain line: control characters become spaces, runs of spaces one, and the
// whole is cut to maximum characters (an ellipsis marks the cut).
QString plainLine(const QString& text, qsizetype maximum)
{
    QString line;
    for (const QChar c : text)
        line += (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
                 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            ? QChar(u' ')
            : c;
    line = line.simplified();
    if (line.size() > maximum) {
        qsizetype cut = maximum - 1;
        if (cut > 0 && line[cut - 1].isHighSurrogate())
            --cut;
        line = line.left(cut) + QChar(0x2026);
    }
    return line;
}

// The format with each "%@" replaced by the next argument, in one pass: text inside an argument
// is never read as a format. "%%" is a percent sign.
QString fill(const QString& format, const QStringList& arguments)
{
    QString out;
    qsizetype next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] == u'%' && i + 1 < format.size() && format[i + 1] == u'@') {
            out += arguments.value(next++);
            ++i;
        } else if (format[i] == u'%' && i + 1 < format.size() && format[i + 1] == u'%') {
            out += u'%';
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

bool isFetchable(const QUrl& url)
{
    return url.isValid() && !url.host().isEmpty()
        && (url.scheme() == QStringLiteral("https") || url.scheme() == QStringLiteral("http"));
}

} // namespace

CVersionChecker::CVersionChecker(QObject* parent) : CVersionChecker(platform::Bundle::mainBundle(), parent)
{
}

CVersionChecker::CVersionChecker(const platform::Bundle& bundle, QObject* parent) : QObject(parent), mBundle(bundle)
{
    const QVariantMap dict = versionDict(bundle);
    mVersionURL = QUrl(dict.value(QStringLiteral("VersionURL")).toString(), QUrl::StrictMode);
    mWebURL = QUrl(dict.value(QStringLiteral("WebURL")).toString(), QUrl::StrictMode);
    mVersionID = intValue(dict.value(QStringLiteral("VersionID")));
    mTimer = new QTimer(this);
    mTimer->setInterval(kTickMilliseconds);
    connect(mTimer, &QTimer::timeout, this, &CVersionChecker::versionCheckTick);
    mTimer->start();
    mIdleTimer = new QTimer(this);
    mIdleTimer->setSingleShot(true);
    mTotalTimer = new QTimer(this);
    mTotalTimer->setSingleShot(true);
    const auto timedOut = [this] { connectionDidFailWithError(QStringLiteral("The request timed out.")); };
    connect(mIdleTimer, &QTimer::timeout, this, timedOut);
    connect(mTotalTimer, &QTimer::timeout, this, timedOut);
    mNextCheckDate = defaultsNextCheckDate();
    mCheckingDisabled = defaultsCheckingDisabled();
}

CVersionChecker::~CVersionChecker()
{
    mPanelDone = nullptr;
    endConnection();
}

QVariantMap CVersionChecker::versionDict(const platform::Bundle& bundle)
{
    const QString path = bundle.pathForResource(QStringLiteral("CVersionChecker"), QStringLiteral("plist"));
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    const auto plist = platform::PropertyList::fromData(file.read(1024 * 1024));
    if (!plist || plist.value().typeId() != QMetaType::QVariantMap)
        return {};
    return plist.value().toMap();
}

int CVersionChecker::versionID(const platform::Bundle& bundle)
{
    return intValue(versionDict(bundle).value(QStringLiteral("VersionID")));
}

void CVersionChecker::setCheckingDisabled(bool disabled)
{
    mCheckingDisabled = disabled;
    setDefaultsCheckingDisabled(disabled);
    notifySettingsChanged();
}

void CVersionChecker::setCheckingInProgress(bool inProgress)
{
    if (mCheckingInProgress == inProgress)
        return;
    mCheckingInProgress = inProgress;
    notifySettingsChanged();
}

void CVersionChecker::updateCheckDate(double seconds)
{
    mNextCheckDate = kelmora::currentInstant().addMSecs(static_cast<qint64>(seconds * 1000.0));
    setDefaultsNextCheckDate(mNextCheckDate);
    notifySettingsChanged();
}

void CVersionChecker::checkNowInteractive(bool interactive)
{
    if (mCheckingInProgress) {
        platform::beep();
        return;
    }
    mInteractive = interactive;
    setCheckingInProgress(true);
    const bool fetchable = isFetchable(mVersionURL);
    if (fetchable) {
        QNetworkRequest request(mVersionURL);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        // Redirects follow only to places as safe: https never leads to http.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        request.setMaximumRedirectsAllowed(mLimits.maximumRedirects);
        if (mSslConfiguration)
            request.setSslConfiguration(*mSslConfiguration);
        mURLData.clear();
        // Made at the first check, so that a launch does not wait for the network stack.
        if (!mNetwork)
            mNetwork = new QNetworkAccessManager(this);
        mURLConnection = mNetwork->get(request);
        // Qt buffers no more than this much beyond what the checker has read.
        mURLConnection->setReadBufferSize(16 * 1024);
        connect(mURLConnection, &QNetworkReply::metaDataChanged, this, &CVersionChecker::checkReplyHeaders);
        connect(mURLConnection, &QNetworkReply::readyRead, this, &CVersionChecker::connectionDidReceiveData);
        connect(mURLConnection, &QNetworkReply::finished, this, &CVersionChecker::replyFinished);
        mIdleTimer->start(mLimits.idleTimeout);
        mTotalTimer->start(mLimits.totalTimeout);
    }
    updateCheckDate(kRetryDelay);
    if (!fetchable)
        connectionDidFailWithError(QStringLiteral("The address of the version document is not valid."));
}

void CVersionChecker::versionCheckTick()
{
    if (!mCheckingDisabled && !mPanelDisplayed && isLaterThanDate(kelmora::currentInstant(), mNextCheckDate))
        checkNowInteractive(false);
}

void CVersionChecker::checkReplyHeaders()
{
    if (!mURLConnection)
        return;
    mIdleTimer->start(mLimits.idleTimeout);
    const QVariant length = mURLConnection->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > mLimits.maximumBodyBytes)
        connectionDidFailWithError(QStringLiteral("The version document is too large."));
}

void CVersionChecker::connectionDidReceiveData()
{
    if (!mURLConnection)
        return;
    mIdleTimer->start(mLimits.idleTimeout);
    const qint64 room = mLimits.maximumBodyBytes - mURLData.size();
    mURLData += mURLConnection->read(room + 1);
    if (mURLData.size() > mLimits.maximumBodyBytes)
        connectionDidFailWithError(QStringLiteral("The version document is too large."));
}

void CVersionChecker::replyFinished()
{
    if (!mURLConnection)
        return;
    connectionDidReceiveData();
    if (!mURLConnection)
        return;
    const int status = mURLConnection->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (mURLConnection->error() != QNetworkReply::NoError)
        connectionDidFailWithError(mURLConnection->errorString());
    else if (status >= 300)
        connectionDidFailWithError(QStringLiteral("The server answered with status %1.").arg(status));
    else
        connectionDidFinishLoading();
}

void CVersionChecker::connectionDidFinishLoading()
{
    const QByteArray data = mURLData;
    const bool interactive = mInteractive;
    endConnection();
    updateCheckDate(kCheckedDelay);
    QVariantMap document;
    bool readable = false;
    if (!data.isEmpty() && platform::firstInvalidUtf8Offset(data) < 0) {
        const auto plist = platform::PropertyList::fromData(data);
        // A root that is not a dictionary counts as an empty reply.
        readable = plist && plist.value().typeId() == QMetaType::QVariantMap;
        if (readable)
            document = plist.value().toMap();
    }
    if (readable && intValue(document.value(QStringLiteral("VersionID"))) > mVersionID) {
        const QVariant remote = document.value(QStringLiteral("VersionString"));
        const QString versionString = remote.typeId() == QMetaType::QString
            ? plainLine(remote.toString(), kMaximumVersionStringLength)
            : QString();
        const bool shown = runNewVersionAlertPanelWithVersionString(versionString, [this](int tag) {
            answerPanel(tag);
            setCheckingInProgress(false);
        });
        if (shown)
            return;
    } else if (readable && interactive) {
        platform::runModalAlert(
            {.style = platform::AlertStyle::Informational,
             .title = kAlertTitle,
             .message = fill(QStringLiteral("Your copy of %@ is up to date."), {ApplicationName()})});
    }
    setCheckingInProgress(false);
}

void CVersionChecker::connectionDidFailWithError(const QString& reason)
{
    const bool interactive = mInteractive;
    endConnection();
    if (interactive) {
        platform::runModalAlert(
            {.style = platform::AlertStyle::Critical,
             .title = kAlertTitle,
             .message = fill(QStringLiteral("There was a problem while checking for a software update:\n\n\"%@\""),
                             {plainLine(reason, kMaximumReasonLength)})});
    } else {
        platform::Log::write(
            QStringLiteral("Software update check failed: %1").arg(plainLine(reason, kMaximumReasonLength)));
    }
    updateCheckDate(kRetryDelay);
    setCheckingInProgress(false);
}

void CVersionChecker::answerPanel(int tag)
{
    switch (tag) {
    case kGetNewVersion:
        platform::openUrl(mWebURL);
        updateCheckDate(kAnsweredDelay);
        break;
    case kStopChecking:
        setCheckingDisabled(true);
        break;
    default:
        updateCheckDate(kAnsweredDelay);
        setCheckingDisabled(false);
        break;
    }
}

bool CVersionChecker::loadPanel()
{
    if (mPanel)
        return true;
    const auto result =
        platform::NibLoader::loadNibNamed(kPanelNibName, this,
                                          {platform::outlet(QStringLiteral("mPanel"), mPanel),
                                           platform::outlet(QStringLiteral("mMessageTextField"), mMessageTextField)},
                                          &mBundle);
    if (!result) {
        platform::Log::write(QStringLiteral("Had trouble loading the nib named: %1").arg(kPanelNibName));
        platform::beep();
        return false;
    }
    mMessageTextField->setTextFormat(Qt::PlainText);
    mMessageFormat = mMessageTextField->text();
    mPanel->setWindowModality(Qt::ApplicationModal);
    connect(mPanel, &QDialog::finished, this, [this] {
        mPanelDisplayed = false;
        const int tag = mPanelAnswer.value_or(kRemindLater);
        mPanelAnswer.reset();
        // The answer may delete the checker's owner's interest in it; run it last.
        if (auto done = std::exchange(mPanelDone, nullptr))
            done(tag);
    });
    return true;
}

bool CVersionChecker::runNewVersionAlertPanelWithVersionString(const QString& versionString,
                                                               std::function<void(int)> done)
{
    if (!loadPanel())
        return false;
    QString message = fill(mMessageFormat, {ApplicationName()});
    if (!versionString.isNull())
        message += fill(QStringLiteral(" (%@)"), {versionString});
    mMessageTextField->setText(message);
    mPanelDone = std::move(done);
    mPanelAnswer.reset();
    mPanelDisplayed = true;
    mPanel->open();
    return true;
}

void CVersionChecker::panelButtonClicked(QObject* sender)
{
    if (!mPanel || !sender)
        return;
    bool ok = false;
    const int tag = sender->property("tag").toInt(&ok);
    mPanelAnswer = ok ? tag : kRemindLater;
    mPanel->done(QDialog::Accepted);
}

void CVersionChecker::endConnection()
{
    mIdleTimer->stop();
    mTotalTimer->stop();
    if (QNetworkReply* reply = mURLConnection.data()) {
        mURLConnection = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    mURLData.clear();
    mURLData.squeeze();
}

void CVersionChecker::notifySettingsChanged()
{
    platform::NotificationCenter::defaultCenter().post(CVersionCheckerSettingsChangedNotification, this);
}

QDateTime CVersionChecker::defaultsNextCheckDate() const
{
    const QDateTime earliest = kelmora::currentInstant().addSecs(static_cast<qint64>(kFirstCheckDelay));
    const auto stored =
        kelmora::dateWithString(platform::UserDefaults::standard().stringForKey(kNextVersionCheckDateKey));
    if (stored && isLaterThanOrEqualToDate(*stored, earliest))
        return *stored;
    return earliest;
}

void CVersionChecker::setDefaultsNextCheckDate(const QDateTime& date)
{
    platform::UserDefaults::standard().setObject(kelmora::dateDescription(date), kNextVersionCheckDateKey);
}

bool CVersionChecker::defaultsCheckingDisabled() const
{
    return platform::UserDefaults::standard().boolForKey(kVersionCheckingDisabledKey, false);
}

void CVersionChecker::setDefaultsCheckingDisabled(bool disabled)
{
    platform::UserDefaults::standard().setBool(disabled, kVersionCheckingDisabledKey);
}
