/*
 * Runs the preferences panel inside a real application controller and compares what its controls
 * show and write with the version checker, the stored preferences and the posted notifications.
 * The fixture launches the controller first and then takes the panel and the checker from it.
 * Tests open the panel before touching it, because it follows the checker only while it is open.
 * From there, control runs both ways: checker changes must reach the controls, and clicks must
 * reach the settings.
 */
#include "trevance/app/CPreferencesPanelController.h"

#include "kelmora_kit/cocoa/dates/CFormatDate.h"
#include "kelmora_kit/cocoa/dates/CurrentInstant.h"
#include "kelmora_kit/cocoa/network/CVersionChecker.h"
#include "kelmora_kit/cocoa/system/COfferHelp.h"
#include "tests/trevance/TrevanceDocumentFixture.h"
#include "trevance/app/CAppController.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeZone>

namespace {

// The darkest grey level among the pixels of the widget's grab (0 black, 255 white).
int darkestLevel(QWidget* widget)
{
    const QImage image = widget->grab().toImage();
    // Starts at white, so an empty image gives 255. On a light background the result is the level
    // of the text's darkest core, whatever its antialiased edges are.
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    return darkest;
}

class CPreferencesPanelControllerTest : public doctest::TrevanceDocumentFixture {
protected:
    void SetUp() override
    {
        doctest::TrevanceDocumentFixture::SetUp();
        // Stored before the launch below, so that the launch finds the help offer already made.
        preferences.setBool(true, kHelpOfferedKey);
        app = std::make_unique<CAppController>(controller);
        app->applicationDidFinishLaunching({});
        panel = app->preferences();
        ASSERT_TRUE(panel->isLoaded());
        checker = app->versionChecker();
        ASSERT_NE(checker, nullptr);
    }
    void TearDown() override
    {
        // The application controller was built on the fixture's controller, so it goes before the
        // base class tears that down.
        app.reset();
        doctest::TrevanceDocumentFixture::TearDown();
    }

    // Constructed before SetUp runs and, being declared before app, destroyed after it.
    kelmora::ManualClock clock{QDateTime(QDate(2007, 1, 10), QTime(9, 0), QTimeZone::utc())};
    std::unique_ptr<CAppController> app;
    // Borrowed from app, like checker below; neither is used once TearDown has reset app.
    CPreferencesPanelController* panel = nullptr;
    CVersionChecker* checker = nullptr;
};

TEST_F(CPreferencesPanelControllerTest, TheUpdateControlsFollowTheChecker)
{
    app->orderFrontPreferencesPanel();
    ASSERT_TRUE(panel->observersAdded());
    // The button depends on inProgress alone, and the text turns grey only when checking is
    // disabled and idle. Row two, for instance, expects an enabled button, an unticked switch, the
    // next check date and grey text.
    const struct {
        bool inProgress, disabled;
        bool buttonEnabled;
        bool checkingText;
        bool black;
    } cases[] = {
        {false, false, true, false, true},
        {false, true, true, false, false},
        {true, false, false, true, true},
        {true, true, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.inProgress << c.disabled);
        // No sync call follows the setters: the panel has to update through its observers. The
        // rows share one panel, so each also starts from the state the last one left.
        checker->setCheckingDisabled(c.disabled);
        checker->setCheckingInProgress(c.inProgress);
        EXPECT_EQ(panel->checkNowButton()->isEnabled(), c.buttonEnabled);
        EXPECT_EQ(panel->checkAutomaticallySwitch()->isChecked(), !c.disabled);
        EXPECT_EQ(panel->checkDateField()->text(),
                  c.checkingText ? QStringLiteral("Checking now...")
                                 : FormatDate(checker->nextCheckDate(), true, true, false, false));
        const int title = darkestLevel(panel->checkDateTitle());
        const int date = darkestLevel(panel->checkDateField());
        // Black must stay below 60 and grey above 90, with a gap between for font rendering. The
        // title's upper bound of 200 also shows that something was drawn at all.
        if (c.black) {
            EXPECT_LT(title, 60);
            EXPECT_LT(date, 60);
        } else {
            EXPECT_GT(title, 90);
            EXPECT_LT(title, 200);
            EXPECT_GT(date, 90);
        }
    }
    // Takes "Checking now..." off the field before the panel closes; otherwise the check after
    // closing would find it there already.
    checker->setCheckingInProgress(false);
    checker->setCheckingDisabled(false);

    // Closed, it stops listening.
    panel->closePanel();
    EXPECT_FALSE(panel->observersAdded());
    checker->setCheckingInProgress(true);
    EXPECT_NE(panel->checkDateField()->text(), QStringLiteral("Checking now..."));
    checker->setCheckingInProgress(false);
}

TEST_F(CPreferencesPanelControllerTest, SwitchesWriteTheirPreferences)
{
    app->orderFrontPreferencesPanel();
    EXPECT_TRUE(panel->startupCreateNewDocumentSwitch()->isChecked());
    EXPECT_TRUE(panel->startupOpenLastDocumentsSwitch()->isChecked());
    EXPECT_FALSE(panel->autosaveSwitch()->isChecked());
    // One click on each inverts the defaults just checked, so every value read below differs from
    // its starting one.
    panel->startupCreateNewDocumentSwitch()->click();
    panel->startupOpenLastDocumentsSwitch()->click();
    panel->autosaveSwitch()->click();
    EXPECT_FALSE(CPreferencesPanelController::shouldCreateNewDocumentAtStartup());
    EXPECT_FALSE(CPreferencesPanelController::shouldOpenLastDocumentsAtStartup());
    EXPECT_TRUE(CPreferencesPanelController::shouldAutosave());
    // The switch is the inverse of the stored flag: unticking it stores true.
    panel->checkAutomaticallySwitch()->click();
    EXPECT_TRUE(checker->checkingDisabled());
    EXPECT_TRUE(preferences.boolForKey(QStringLiteral("VersionCheckingDisabled")));
}

TEST_F(CPreferencesPanelControllerTest, TheBulletWritesOneAndPostsOnce)
{
    app->orderFrontPreferencesPanel();
    EXPECT_TRUE(panel->completionStarButtonCell()->isChecked());
    int posts = 0;
    const void* sender = nullptr;
    const platform::ObserverToken token = platform::NotificationCenter::defaultCenter().addObserver(
        CompletionMarkerChangedNotification, nullptr, [&](const platform::Notification& n) {
            ++posts;
            sender = n.object;
        });
    panel->completionBulletButtonCell()->click();
    EXPECT_EQ(preferences.integerForKey(CAppController::kCompletionMarkerKey), 1);
    EXPECT_EQ(CPreferencesPanelController::completionMarker(), 1);
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(sender, panel);
    // Reloads the controls from the stored 1, which must select the bullet again.
    panel->syncControlsToSettings();
    EXPECT_TRUE(panel->completionBulletButtonCell()->isChecked());
}

} // namespace
