/*
 * Checks that help is offered once and that the offer is remembered in the user defaults. Scripted
 * answers stand in for the user, so they must be queued before OfferHelp() asks. One test passes a
 * function that counts how often help is shown; the other passes none and looks for the log entry
 * of the fallback.
 */
#include "kelmora_kit/cocoa/system/COfferHelp.h"

#include "kelmora_kit/cocoa/system/CSystemUtils.h"
#include "platform/services/Log.h"
#include "platform/services/ScriptedAlertPresenter.h"
#include "tests/kelmora_kit/TemporaryUserDefaults.h"
#include "tests/platform/StrictVariantEquality.h"

#include <gtest/gtest.h>

namespace {

using platform::AlertResponse;

TEST(COfferHelp, AsksOnceAndRecordsTheOfferWhateverTheAnswer)
{
    for (const AlertResponse answer : {AlertResponse::Default, AlertResponse::Alternate}) {
        // Made anew for each answer; otherwise the offer recorded in the first round would silence
        // the second.
        kittest::TemporaryUserDefaults defaults;
        platform::ScriptedAlertPresenter alerts;
        alerts.enqueue(answer);
        int helpShown = 0;
        OfferHelp([&] { ++helpShown; });

        // Fatal on failure, because last() below needs an alert to have been presented.
        ASSERT_EQ(alerts.presentationCount(), 1u);
        const platform::Alert& alert = alerts.last().alert;
        EXPECT_EQ(alert.style, platform::AlertStyle::Informational);
        EXPECT_EQ(alert.title, QStringLiteral("Help Available"));
        EXPECT_EQ(alert.message,
                  QStringLiteral("Online documentation for %1 is available in the Help menu. "
                                 "Would you like to display it now?")
                      .arg(ApplicationName()));
        EXPECT_EQ(alert.buttonTitles(), (QStringList{QStringLiteral("Yes"), QStringLiteral("No")}));
        EXPECT_EQ(helpShown, answer == AlertResponse::Default ? 1 : 0);
        // Recorded after "No" as well, so declining also ends the question for good.
        EXPECT_PRED_FORMAT2(plisttest::StrictlyEqual, QVariant(true), defaults.store().objectForKey(kHelpOfferedKey));

        // The next launch asks nothing.
        OfferHelp([&] { ++helpShown; });
        EXPECT_EQ(alerts.presentationCount(), 1u);
        EXPECT_EQ(helpShown, answer == AlertResponse::Default ? 1 : 0);
    }
}

TEST(COfferHelp, WithoutAHelpFunctionAsksTheApplicationObject)
{
    kittest::TemporaryUserDefaults defaults;
    platform::ScriptedAlertPresenter alerts;
    alerts.enqueue(AlertResponse::Default);
    // The capture has to exist before the call whose message it should hold.
    platform::ScopedLogCapture log;
    OfferHelp(); // the test application has no showHelp(): logged, and still recorded
    EXPECT_TRUE(log.contains(QStringLiteral("no showHelp()")));
    EXPECT_TRUE(defaults.store().boolForKey(kHelpOfferedKey));
}

} // namespace
