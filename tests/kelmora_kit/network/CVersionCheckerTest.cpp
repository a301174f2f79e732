/*
 * Checks a version checker from end to end: it asks a local HTTP or HTTPS server for a property
 * list, compares version numbers, then stays silent, shows an alert or opens a panel. The
 * CVersionCheckerTest fixture puts a manual clock, temporary defaults and recorders for alerts and
 * opened addresses around the checker, so dates can be compared exactly. Derived fixtures add
 * reply tables, TLS redirects and the panel. The usual order is makeChecker, start a check, run
 * the event loop with waitForCheck, then inspect the state.
 */
#include "kelmora_kit/cocoa/network/CVersionChecker.h"

#include "kelmora_kit/cocoa/dates/CurrentInstant.h"
#include "kelmora_kit/cocoa/dates/DateDescription.h"
#include "platform/bundle/Bundle.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/plist/PropertyList.h"
#include "platform/services/Beep.h"
#include "platform/services/ScriptedAlertPresenter.h"
#include "platform/services/UrlOpener.h"
#include "tests/kelmora_kit/TemporaryUserDefaults.h"
#include "tests/kelmora_kit/network/LocalHttpServer.h"
#include "tests/kelmora_kit/network/TestCertificate.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QTimerEvent>

#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace std::chrono_literals;
using platform::AlertStyle;

// A fixed UTC start, so expected dates do not depend on the day or time zone of the test run.
const QDateTime kStart(QDate(2026, 12, 21), QTime(13, 30), QTimeZone::utc());
// Written to the test bundle as its own version; replies are built relative to it, with + 1 for an
// update and - 1 for an older version.
constexpr int kRunningVersion = 10;

// Builds the reply body. An invalid versionString leaves the key out altogether, which differs
// from sending an empty or wrongly typed one. Both parameters are QVariant so that tests can send
// values of other types.
QByteArray versionDocument(const QVariant& id, const QVariant& versionString = QStringLiteral("1.1"))
{
    QVariantMap map{{QStringLiteral("VersionID"), id}};
    if (versionString.isValid())
        map.insert(QStringLiteral("VersionString"), versionString);
    return platform::PropertyList::toXml(map).value();
}

// A bundle in a temporary folder: the panel nib and a version list that points at the server.
class CheckerBundle {
public:
    // Writes the resources before the bundle object is made on the same folder. The given address
    // becomes VersionURL, while WebURL is the fixed page that the panel tests expect to see
    // opened.
    explicit CheckerBundle(const QString& versionURL)
    {
        QFile::copy(QStringLiteral(":/resources/CVersionChecker Panel.ui"),
                    mFolder.filePath(QStringLiteral("CVersionChecker Panel.ui")));
        QFile plist(mFolder.filePath(QStringLiteral("CVersionChecker.plist")));
        plist.open(QIODevice::WriteOnly);
        plist.write(platform::PropertyList::toXml(
                        QVariantMap{{QStringLiteral("VersionURL"), versionURL},
                                    {QStringLiteral("WebURL"), QStringLiteral("https://example.org/download/")},
                                    {QStringLiteral("VersionID"), kRunningVersion}})
                        .value());
        // Closing flushes the list to disk, so it is complete when the checker reads it through
        // the bundle.
        plist.close();
        mBundle = std::make_unique<platform::Bundle>(mFolder.path(), mFolder.filePath(QStringLiteral("Info.plist")));
    }
    const platform::Bundle& bundle() const { return *mBundle; }

private:
    // Declared before mBundle and therefore destroyed after it, so the folder still exists for as
    // long as the bundle object does.
    QTemporaryDir mFolder;
    std::unique_ptr<platform::Bundle> mBundle;
};

class CVersionCheckerTest : public ::testing::Test {
protected:
    void SetUp() override { QCoreApplication::setApplicationName(QStringLiteral("Trevance")); }

    // A checker on the server's address (or another one), with short deadlines.
    void makeChecker(const QString& versionURL)
    {
        mBundle = std::make_unique<CheckerBundle>(versionURL);
        mChecker = std::make_unique<CVersionChecker>(mBundle->bundle());
        // These deadlines keep the timeout tests short. The idle one is well below the total one,
        // so a silent server and a slowly dripping server run into different limits.
        CVersionChecker::Limits limits;
        limits.idleTimeout = 400ms;
        limits.totalTimeout = 1500ms;
        mChecker->setLimits(limits);
        // The count starts at zero and the observer is added after construction and setLimits, so
        // notifications sent during those steps are not counted. The observer is bound to this
        // checker object.
        mNotifications = 0;
        mToken = platform::NotificationCenter::defaultCenter().addObserver(
            CVersionCheckerSettingsChangedNotification, mChecker.get(),
            [this](const platform::Notification&) { ++mNotifications; });
    }
    // Takes the address from the running server, so the server has to be created first.
    void makeChecker(kittest::LocalHttpServer& server) { makeChecker(server.url().toString()); }

    // Runs the event loop until the check ends or the panel shows.
    void waitForCheck()
    {
        // A backstop well above the checker's 1.5 second limit: it is reached only when a check
        // fails to end by itself.
        QDeadlineTimer deadline(10s);
        // The panel has to be watched as well, because a check stays in progress while the panel
        // waits for an answer. Both the checker and the local server need this event loop, and
        // each round handles events for at most 20 ms.
        while ((mChecker->checkingInProgress() && !mChecker->panelDisplayed()) && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_FALSE(mChecker->checkingInProgress() && !mChecker->panelDisplayed()) << "the check did not end";
    }

    // With interactive true the check behaves as if the user had asked for it and reports its
    // outcome; with false it is an automatic check, which raises no alert.
    void checkAndWait(bool interactive)
    {
        mChecker->checkNowInteractive(interactive);
        waitForCheck();
    }

    // Counts from the manual clock's present time, so the expectation moves along when a test
    // advances the clock.
    QDateTime inSeconds(qint64 seconds) const { return mClock.now().addSecs(seconds); }
    QString storedDate() const
    {
        return platform::UserDefaults::standard().stringForKey(QStringLiteral("NextVersionCheckDate"));
    }

    // Finds a panel button by its tag property, or returns null if none has it. An untagged button
    // reads as tag 0, because an absent property converts to 0.
    QPushButton* button(int tag) const
    {
        for (QPushButton* b : mChecker->panel()->findChildren<QPushButton*>())
            if (b->property("tag").toInt() == tag)
                return b;
        return nullptr;
    }

    kittest::TemporaryUserDefaults mDefaults;
    // Time stands still unless a test advances it, so dates set during a check can be compared
    // with equality even though the event loop runs in real time.
    kelmora::ManualClock mClock{kStart};
    platform::ScriptedAlertPresenter mAlerts;
    platform::ScopedUrlRecorder mUrls;
    std::unique_ptr<CheckerBundle> mBundle;
    // Declared after the bundle, clock, defaults and recorders, so the checker is destroyed before
    // them.
    std::unique_ptr<CVersionChecker> mChecker;
    platform::ObserverToken mToken;
    int mNotifications = 0;
};

TEST_F(CVersionCheckerTest, ReadsTheBundleAndDelaysTheFirstCheckFiveMinutes)
{
    // Stored before the checker is made: a date three days in the past must not cause a check at
    // once.
    platform::UserDefaults::standard().setObject(kelmora::dateDescription(kStart.addDays(-3)),
                                                 QStringLiteral("NextVersionCheckDate"));
    makeChecker(QStringLiteral("https://example.org/version.plist"));
    EXPECT_EQ(mChecker->runningVersionID(), kRunningVersion);
    EXPECT_EQ(mChecker->versionURL(), QUrl(QStringLiteral("https://example.org/version.plist")));
    // The overdue date is replaced by now plus 300 seconds, 13:35 on the manual clock.
    EXPECT_EQ(mChecker->nextCheckDate(), inSeconds(300));
    EXPECT_FALSE(mChecker->checkingDisabled());
    // In milliseconds: the timer ticks once a minute, and it is the tick that compares the date
    // with the clock.
    EXPECT_EQ(mChecker->timer()->interval(), 60000);
    EXPECT_TRUE(mChecker->timer()->isActive());

    // A stored date far enough ahead is kept; garbage is not.
    platform::UserDefaults::standard().setObject(kelmora::dateDescription(inSeconds(7200)),
                                                 QStringLiteral("NextVersionCheckDate"));
    // The checker already exists, so this shows that the defaults are read again at the call. 7200
    // seconds lies beyond the 300 second minimum and is returned unchanged.
    EXPECT_EQ(mChecker->defaultsNextCheckDate(), inSeconds(7200));
    platform::UserDefaults::standard().setObject(QStringLiteral("soon"), QStringLiteral("NextVersionCheckDate"));
    EXPECT_EQ(mChecker->defaultsNextCheckDate(), inSeconds(300));
}

TEST_F(CVersionCheckerTest, TicksCheckOnlyOnceTheDateHasPassedAndNotWhenDisabled)
{
    // Answers with the running version, so the check ends without a panel.
    kittest::LocalHttpServer server([](QTcpSocket* s, const QByteArray&) {
        kittest::LocalHttpServer::answer(s, 200, versionDocument(kRunningVersion));
    });
    makeChecker(server);
    // Delivers the timer's own event directly, so a tick happens at once instead of after a
    // minute. The event must carry the timer's current id, or QTimer ignores it.
    const auto fire = [this] {
        QTimerEvent event(mChecker->timer()->timerId());
        QCoreApplication::sendEvent(mChecker->timer(), &event);
    };
    // One second short of the 300 second delay, so the tick must do nothing.
    mClock.advance(299);
    fire();
    EXPECT_FALSE(mChecker->checkingInProgress());
    mChecker->setCheckingDisabled(true);
    // Now 301 seconds have passed and the date is due; only the disabled setting holds the check
    // back.
    mClock.advance(2);
    fire();
    EXPECT_FALSE(mChecker->checkingInProgress());
    EXPECT_TRUE(platform::UserDefaults::standard().boolForKey(QStringLiteral("VersionCheckingDisabled")));
    mChecker->setCheckingDisabled(false);
    fire();
    EXPECT_TRUE(mChecker->checkingInProgress());
    // The provisional date, one hour ahead, is stored as soon as the check starts, before any
    // reply has arrived.
    EXPECT_EQ(storedDate(), kelmora::dateDescription(inSeconds(3600)));
    waitForCheck();
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_EQ(mAlerts.presentationCount(), 0u); // automatic and up to date: silent
    // A completed check moves the date to a day from now, replacing the provisional hour.
    EXPECT_EQ(mChecker->nextCheckDate(), inSeconds(86400));
}

TEST_F(CVersionCheckerTest, AnInteractiveCheckWhileOneRunsOnlyBeeps)
{
    // The server accepts the request and never answers, which keeps the first check running while
    // the second is asked for.
    kittest::LocalHttpServer server([](QTcpSocket*, const QByteArray&) {});
    makeChecker(server);
    platform::ScopedBeepCounter beeps;
    mChecker->checkNowInteractive(false);
    // Taken after the first check has started, so that its own notifications are not mistaken for
    // effects of the second call.
    const int before = mNotifications;
    mChecker->checkNowInteractive(true);
    EXPECT_EQ(beeps.count(), 1);
    EXPECT_EQ(mNotifications, before);
    waitForCheck(); // the silent server times out
    // The refused interactive request does not turn the running check into an interactive one: its
    // timeout still passes without an alert.
    EXPECT_EQ(mAlerts.presentationCount(), 0u);
}

// One server behaviour and its expected outcome. When failure and upToDateAlert are both false,
// the reply came through but gave no usable version: even an interactive check stays silent, and
// the next one is due in a day.
struct ReplyCase {
    const char* name;
    std::function<void(QTcpSocket*, const QByteArray&)> serve;
    bool failure;                 // a critical alert for an interactive check, retry in an hour
    bool upToDateAlert;           // the informational alert for an interactive check
    const char* reason = nullptr; // part of the failure alert's message
};

class CVersionCheckerReplyTest : public CVersionCheckerTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(CVersionCheckerReplyTest, RepliesThatOfferNoNewVersion)
{
    const ReplyCase& c = GetParam();
    kittest::LocalHttpServer server(c.serve);
    ASSERT_TRUE(server.isListening());
    // Both passes use the same server but a new checker, which sets the notification count back to
    // zero. The alert recorder belongs to the fixture and has to be cleared by hand.
    for (bool interactive : {true, false}) {
        SCOPED_TRACE(interactive ? "interactive" : "automatic");
        makeChecker(server);
        mAlerts.clearPresentations();
        checkAndWait(interactive);
        EXPECT_FALSE(mChecker->checkingInProgress());
        EXPECT_FALSE(mChecker->panelDisplayed());
        // Start: in progress and the provisional date; end: the final date and not in progress.
        EXPECT_EQ(mNotifications, 4);
        // A failure is retried after an hour, 3600 seconds; any other outcome here waits a day,
        // 86400 seconds.
        EXPECT_EQ(mChecker->nextCheckDate(), inSeconds(c.failure ? 3600 : 86400));
        EXPECT_EQ(storedDate(), kelmora::dateDescription(mChecker->nextCheckDate()));
        const std::size_t expectedAlerts = interactive && (c.failure || c.upToDateAlert) ? 1 : 0;
        // Fatal on a mismatch, because the lines below read the last recorded alert.
        ASSERT_EQ(mAlerts.presentationCount(), expectedAlerts);
        if (expectedAlerts) {
            const platform::Alert& alert = mAlerts.last().alert;
            EXPECT_EQ(alert.title, QStringLiteral("Software Update"));
            EXPECT_EQ(alert.style, c.failure ? AlertStyle::Critical : AlertStyle::Informational);
            if (c.failure) {
                EXPECT_TRUE(alert.message.startsWith(
                    QStringLiteral("There was a problem while checking for a software update:\n\n\"")));
                // The quoted reason can come from long input, such as the growing address of the
                // redirect loop, so the length of the whole message is bounded.
                EXPECT_LE(alert.message.size(), 400);
                if (c.reason) {
                    EXPECT_TRUE(alert.message.contains(QString::fromLatin1(c.reason))) << alert.message.toStdString();
                }
            } else {
                EXPECT_EQ(alert.message, QStringLiteral("Your copy of Trevance is up to date."));
            }
        }
        EXPECT_TRUE(mUrls.urls().isEmpty());
    }
}

void serveBody(QTcpSocket* s, const QByteArray& body)
{
    kittest::LocalHttpServer::answer(s, 200, body);
}

// Writes chunks of a megabyte for as long as the client reads.
void serveEndless(QTcpSocket* s, qint64 contentLength)
{
    // contentLength only decides whether the header announces a size. The writing below does not
    // count towards it and goes on until the client stops; with 0 there is no header, so just the
    // closing of the connection could mark the end of the body.
    QByteArray head = "HTTP/1.1 200 OK\r\nConnection: close\r\n";
    if (contentLength > 0)
        head += "Content-Length: " + QByteArray::number(contentLength) + "\r\n";
    s->write(head + "\r\n");
    const QByteArray chunk(1024 * 1024, 'x');
    // The socket is both sender and context, so the connection goes away with it. Each written
    // block triggers the next.
    QObject::connect(s, &QTcpSocket::bytesWritten, s, [s, chunk] {
        // Another chunk is added only when less than one is waiting, which keeps the buffer below
        // two megabytes however slowly the client reads.
        if (s->bytesToWrite() < chunk.size())
            s->write(chunk);
    });
    // This first write has to come after the connection above, as its bytesWritten signals start
    // the cycle.
    s->write(chunk);
}

// The table covers answers without a newer version, bodies that hold no version, HTTP errors, and
// replies that have to be cut off by size or time. The 404 case carries version 99 in its body, so
// it also shows that the body of an error reply is not used. The names become parts of test names
// and must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Replies, CVersionCheckerReplyTest,
    ::testing::Values(
        ReplyCase{"Equal", [](QTcpSocket* s, const QByteArray&) { serveBody(s, versionDocument(kRunningVersion)); },
                  false, true},
        ReplyCase{"Older", [](QTcpSocket* s, const QByteArray&) { serveBody(s, versionDocument(kRunningVersion - 1)); },
                  false, true},
        ReplyCase{"TextForm", [](QTcpSocket* s, const QByteArray&) { serveBody(s, "{ VersionID = 10; }"); }, false,
                  true},
        ReplyCase{"Empty", [](QTcpSocket* s, const QByteArray&) { serveBody(s, {}); }, false, false},
        ReplyCase{"NotUtf8", [](QTcpSocket* s, const QByteArray&) { serveBody(s, "\xff\xfe<plist>"); }, false, false},
        ReplyCase{"NotAPlist", [](QTcpSocket* s, const QByteArray&) { serveBody(s, "<html>hello</html>"); }, false,
                  false},
        ReplyCase{"RootArray",
                  [](QTcpSocket* s, const QByteArray&) {
                      // A well-formed list whose root is an array, so there is no VersionID to
                      // look up.
                      serveBody(s, platform::PropertyList::toXml(QVariantList{11, 12}).value());
                  },
                  false, false},
        ReplyCase{
            "NotFound",
            [](QTcpSocket* s, const QByteArray&) { kittest::LocalHttpServer::answer(s, 404, versionDocument(99)); },
            true, false},
        ReplyCase{"ServerError", [](QTcpSocket* s, const QByteArray&) { kittest::LocalHttpServer::answer(s, 500, {}); },
                  true, false},
        ReplyCase{"RedirectLoop",
                  [](QTcpSocket* s, const QByteArray& path) {
                      // Adds an x to the path each time, so no address repeats: /version.plist,
                      // /version.plistx and so on. Looking for an address seen before would not
                      // end this loop.
                      kittest::LocalHttpServer::answer(s, 302, {}, "Location: " + path + "x\r\n");
                  },
                  true, false},
        ReplyCase{"HundredMegabytes", [](QTcpSocket* s, const QByteArray&) { serveEndless(s, 100 * 1024 * 1024); },
                  true, false, "too large"},
        ReplyCase{"Endless", [](QTcpSocket* s, const QByteArray&) { serveEndless(s, 0); }, true, false, "too large"},
        ReplyCase{"OneByteAtATime",
                  [](QTcpSocket* s, const QByteArray&) {
                      // Sends the head and a first byte at once, so the reply has begun and only
                      // its body is slow.
                      s->write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n<");
                      auto* drip = new QTimer(s);
                      QObject::connect(drip, &QTimer::timeout, s, [s] { s->write("!"); });
                      // A byte every 100 ms always arrives within the 400 ms idle limit, so that
                      // one never fires and the 1500 ms total limit has to end the check.
                      drip->start(100);
                  },
                  true, false, "timed out"},
        ReplyCase{"Silent", [](QTcpSocket*, const QByteArray&) {}, true, false, "timed out"}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

TEST_F(CVersionCheckerTest, ARedirectIsFollowed)
{
    kittest::LocalHttpServer server([](QTcpSocket* s, const QByteArray& path) {
        // The first address sends a relative redirect and the new path gets the document, which
        // makes two requests in total.
        if (path == "/version.plist")
            kittest::LocalHttpServer::answer(s, 301, {}, "Location: /moved.plist\r\n");
        else
            serveBody(s, versionDocument(kRunningVersion));
    });
    makeChecker(server);
    checkAndWait(true);
    EXPECT_EQ(server.requestCount(), 2);
    ASSERT_EQ(mAlerts.presentationCount(), 1u);
    EXPECT_EQ(mAlerts.last().alert.style, AlertStyle::Informational);
}

// An https server of the test's own, trusted through the checker's TLS settings; a redirect from it
// to plain http is refused before any connection to the http server.
struct TlsCase {
    const char* name;
    // Whether the checker is given the TLS configuration that accepts the test certificate.
    bool trusted;
    enum class Redirect { kNone, kHttps, kHttp } redirect;
    // Requests expected to reach the https server. It is 2 when a redirect is followed there, and
    // 0 when the handshake fails before any request can be sent.
    int tlsRequests;
    const char* failure; // part of the failure alert's message; null for a check that succeeds
};

class CVersionCheckerTlsTest : public CVersionCheckerTest, public ::testing::WithParamInterface<TlsCase> {};

TEST_P(CVersionCheckerTlsTest, RedirectsNeverLeadFromHttpsToHttp)
{
    const TlsCase& c = GetParam();
    // Static, so the certificate is made once and shared by the cases of this test that run in the
    // same process.
    static const kittest::TestCertificate certificate;
    ASSERT_TRUE(certificate.server().has_value()) << "the openssl tool made no certificate";
    // Were the plain server reached, it would offer a new version.
    kittest::LocalHttpServer plain(
        [](QTcpSocket* s, const QByteArray&) { serveBody(s, versionDocument(kRunningVersion + 1)); });
    // Made after plain because its handler refers to plain's address; being destroyed first, it
    // cannot outlive what it refers to.
    kittest::LocalHttpServer secure(
        [&](QTcpSocket* s, const QByteArray& path) {
            if (path != "/version.plist" || c.redirect == TlsCase::Redirect::kNone)
                serveBody(s, versionDocument(kRunningVersion));
            else if (c.redirect == TlsCase::Redirect::kHttps)
                kittest::LocalHttpServer::answer(s, 302, {}, "Location: /moved.plist\r\n");
            else
                kittest::LocalHttpServer::answer(s, 302, {}, "Location: " + plain.url().toEncoded() + "\r\n");
        },
        certificate.server());
    ASSERT_TRUE(secure.isListening() && plain.isListening());
    ASSERT_EQ(secure.url().scheme(), QStringLiteral("https"));
    makeChecker(secure);
    // Has to happen before the check starts. Without it the certificate is unknown and the check
    // must fail.
    if (c.trusted)
        mChecker->setSslConfiguration(*certificate.client());
    checkAndWait(true);

    EXPECT_EQ(secure.requestCount(), c.tlsRequests);
    // Counts connections as well as requests: a refused redirect must not even open a connection
    // to the plain server.
    EXPECT_EQ(plain.connectionCount(), 0);
    EXPECT_EQ(plain.requestCount(), 0);
    EXPECT_FALSE(mChecker->checkingInProgress());
    EXPECT_FALSE(mChecker->panelDisplayed());
    EXPECT_EQ(mChecker->nextCheckDate(), inSeconds(c.failure ? 3600 : 86400));
    ASSERT_EQ(mAlerts.presentationCount(), 1u);
    const platform::Alert& alert = mAlerts.last().alert;
    if (c.failure) {
        EXPECT_EQ(alert.style, AlertStyle::Critical);
        EXPECT_TRUE(alert.message.contains(QString::fromLatin1(c.failure), Qt::CaseInsensitive))
            << alert.message.toStdString();
    } else {
        EXPECT_EQ(alert.style, AlertStyle::Informational);
        EXPECT_EQ(alert.message, QStringLiteral("Your copy of Trevance is up to date."));
    }
    EXPECT_TRUE(mUrls.urls().isEmpty());
}

// The third case is the refused downgrade: one request reaches the https server, and the alert
// mentions the redirect. The fourth fails during the handshake, so no request is counted.
INSTANTIATE_TEST_SUITE_P(Tls, CVersionCheckerTlsTest,
                         ::testing::Values(TlsCase{"Trusted", true, TlsCase::Redirect::kNone, 1, nullptr},
                                           TlsCase{"RedirectToHttps", true, TlsCase::Redirect::kHttps, 2, nullptr},
                                           TlsCase{"RedirectToHttp", true, TlsCase::Redirect::kHttp, 1, "redirect"},
                                           TlsCase{"UntrustedCertificate", false, TlsCase::Redirect::kNone, 0,
                                                   "certificate"}),
                         [](const ::testing::TestParamInfo<TlsCase>& info) { return std::string(info.param.name); });

TEST_F(CVersionCheckerTest, BadAddressesFailInsteadOfCheckingForEver)
{
    // An empty address, one without a scheme, and two with schemes other than http and https.
    for (const char* address : {"", "not a url", "file:///etc/passwd", "ftp://example.org/v.plist"}) {
        SCOPED_TRACE(address);
        makeChecker(QString::fromLatin1(address));
        mAlerts.clearPresentations();
        mChecker->checkNowInteractive(true);
        // Tested straight after the call without running the event loop: such an address fails
        // immediately, and the check must not stay in progress.
        EXPECT_FALSE(mChecker->checkingInProgress());
        EXPECT_EQ(mChecker->nextCheckDate(), inSeconds(3600));
        ASSERT_EQ(mAlerts.presentationCount(), 1u);
        EXPECT_EQ(mAlerts.last().alert.style, AlertStyle::Critical);
    }
}

class CVersionCheckerPanelTest : public CVersionCheckerTest {
protected:
    void SetUp() override
    {
        // The base step sets the application name, which the panel's message contains.
        CVersionCheckerTest::SetUp();
        // The handler reads mVersionString when a request arrives, so a test can change it between
        // checks without a new server. Version 11 against the running 10 makes the panel appear.
        mServer = std::make_unique<kittest::LocalHttpServer>([this](QTcpSocket* s, const QByteArray&) {
            serveBody(s, versionDocument(kRunningVersion + 1, mVersionString));
        });
        makeChecker(*mServer);
    }

    // Checks, and answers the panel with answer once it shows.
    void checkAndAnswer(const std::function<void(QDialog*)>& answer)
    {
        // An automatic check: a new version brings up the panel even when the user did not ask,
        // and it does so without an alert.
        checkAndWait(false);
        ASSERT_TRUE(mChecker->panelDisplayed());
        EXPECT_TRUE(mChecker->checkingInProgress());
        EXPECT_EQ(mAlerts.presentationCount(), 0u);
        // The answer has to close the panel before it returns, because the state is tested right
        // after it without running the event loop. The check counts as finished only then.
        answer(mChecker->panel());
        EXPECT_FALSE(mChecker->panelDisplayed());
        EXPECT_FALSE(mChecker->checkingInProgress());
    }

    QVariant mVersionString = QStringLiteral("1.1");
    // Declared after mVersionString and so destroyed before it, which keeps the value alive for as
    // long as the handler can run.
    std::unique_ptr<kittest::LocalHttpServer> mServer;
};

TEST_F(CVersionCheckerPanelTest, GetTheNewVersionOpensTheDownloadPage)
{
    checkAndAnswer([this](QDialog*) { button(CVersionChecker::kGetNewVersion)->click(); });
    ASSERT_EQ(mUrls.urls().size(), 1);
    EXPECT_EQ(mUrls.urls().first(), QUrl(QStringLiteral("https://example.org/download/")));
    // Three days, 3 * 86400 seconds, in place of the usual one.
    EXPECT_EQ(mChecker->nextCheckDate(), inSeconds(259200));
    EXPECT_FALSE(mChecker->checkingDisabled());
    EXPECT_EQ(mChecker->messageTextField()->text(), QStringLiteral("A new version of Trevance is available. (1.1)"));
}

TEST_F(CVersionCheckerPanelTest, RemindLaterReenablesAndStopCheckingDisables)
{
    checkAndAnswer([this](QDialog*) { button(CVersionChecker::kStopChecking)->click(); });
    EXPECT_TRUE(mChecker->checkingDisabled());
    // Stopping leaves the ordinary date of one day; the three-day delay belongs to the other two
    // answers.
    EXPECT_EQ(mChecker->nextCheckDate(), inSeconds(86400));
    // This check runs although checking is disabled, since that setting holds back timer ticks and
    // not direct calls. The answer then turns checking on again.
    checkAndAnswer([this](QDialog*) { button(CVersionChecker::kRemindLater)->click(); });
    EXPECT_FALSE(mChecker->checkingDisabled());
    EXPECT_EQ(mChecker->nextCheckDate(), inSeconds(259200));
    EXPECT_TRUE(mUrls.urls().isEmpty());
}

TEST_F(CVersionCheckerPanelTest, EscapeAndClosingMeanRemindLater)
{
    const std::function<void(QDialog*)> dismissals[] = {
        [](QDialog* panel) { QTest::keyClick(panel, Qt::Key_Escape); },
        [](QDialog* panel) { panel->close(); },
    };
    for (const auto& dismiss : dismissals) {
        // Disabled beforehand, so that finding it enabled afterwards proves the dismissal had the
        // effect of the remind button.
        mChecker->setCheckingDisabled(true);
        checkAndAnswer(dismiss);
        EXPECT_TRUE(mUrls.urls().isEmpty()); // never button 0
        EXPECT_FALSE(mChecker->checkingDisabled());
        EXPECT_EQ(mChecker->nextCheckDate(), inSeconds(259200));
    }
}

TEST_F(CVersionCheckerPanelTest, TheVersionStringIsOnePlainLineFilledOnce)
{
    // The version string comes from the server and is shown as it is: markup and placeholders stay
    // literal. A newline and tab together become one space and the control character at the end
    // disappears. 200 digits are cut to 79 plus an ellipsis, 80 characters in all. An absent value
    // and one that is not a string both drop the parentheses.
    const struct {
        QVariant versionString;
        QString expected;
    } cases[] = {
        {QStringLiteral("<b>2.0</b> %@ %1 %%"),
         QStringLiteral("A new version of Trevance is available. (<b>2.0</b> %@ %1 %%)")},
        {QStringLiteral("2.0\n\tbeta\x7f"), QStringLiteral("A new version of Trevance is available. (2.0 beta)")},
        {QString(200, u'9'),
         QStringLiteral("A new version of Trevance is available. (") + QString(79, u'9') + QChar(0x2026) + u')'},
        {QVariant(), QStringLiteral("A new version of Trevance is available.")},
        {QVariant(42), QStringLiteral("A new version of Trevance is available.")},
    };
    for (const auto& c : cases) {
        // Set before the check, since the server builds its document from this member at request
        // time.
        mVersionString = c.versionString;
        checkAndAnswer([this](QDialog*) { button(CVersionChecker::kRemindLater)->click(); });
        EXPECT_EQ(mChecker->messageTextField()->text(), c.expected);
        // Plain text format makes the label show <b> as characters instead of turning the text
        // bold.
        EXPECT_EQ(mChecker->messageTextField()->textFormat(), Qt::PlainText);
    }
}

TEST_F(CVersionCheckerPanelTest, TicksDoNothingWhileThePanelShows)
{
    checkAndWait(false);
    ASSERT_TRUE(mChecker->panelDisplayed());
    // More than a day ahead, so the stored date has passed and only the open panel can hold back
    // the tick.
    mClock.advance(100000);
    mChecker->versionCheckTick();
    // Still just the request that brought up the panel.
    EXPECT_EQ(mServer->requestCount(), 1);
    // Answers the panel, so that the check is finished before the fixture is taken down.
    button(CVersionChecker::kRemindLater)->click();
}

} // namespace
