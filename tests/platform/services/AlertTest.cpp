/*
 * Checks how an alert's three button slots become a list of titles, a cancel response and a lookup
 * from title back to response. The first test runs a table: each row fills the slots of a fresh
 * Alert and compares every answer with the row's expectations. The second builds an Alert with
 * designated initializers and no button names, then compares it with a changed copy.
 */
#include "platform/services/Alert.h"

#include <gtest/gtest.h>

namespace {

using platform::Alert;
using platform::AlertResponse;

// A null string stands for a slot left unset. The titles are listed in slot order: default,
// alternate, other.
struct ButtonCase {
    const char* name;
    QString defaultButton;
    QString alternateButton;
    QString otherButton;
    QStringList titles;
    AlertResponse cancel;
};

TEST(Alert, ButtonsAndCancelResponse)
{
    // A button titled Cancel decides the cancel response whatever its slot, so Save, Don't Save,
    // Cancel gives Other. Without one, a filled alternate slot wins, as Yes and No give Alternate;
    // Open with Show has neither, so Default.
    const ButtonCase cases[] = {
        {"plain", {}, {}, {}, {"OK"}, AlertResponse::Default},
        {"named default", "Yes", {}, {}, {"Yes"}, AlertResponse::Default},
        {"yes no", "Yes", "No", {}, {"Yes", "No"}, AlertResponse::Alternate},
        {"unsaved", "Save", "Cancel", "Don't Save", {"Save", "Cancel", "Don't Save"}, AlertResponse::Alternate},
        {"cancel as other", "Save", "Don't Save", "Cancel", {"Save", "Don't Save", "Cancel"}, AlertResponse::Other},
        {"cancel as default", "Cancel", "Replace", {}, {"Cancel", "Replace"}, AlertResponse::Default},
        {"default and other", "Open", {}, "Show", {"Open", "Show"}, AlertResponse::Default},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        Alert alert;
        alert.defaultButton = c.defaultButton;
        alert.alternateButton = c.alternateButton;
        alert.otherButton = c.otherButton;
        EXPECT_EQ(alert.buttonTitles(), c.titles);
        EXPECT_EQ(alert.cancelResponse(), c.cancel);
        EXPECT_TRUE(alert.hasButton(AlertResponse::Default));
        EXPECT_EQ(alert.hasButton(AlertResponse::Alternate), !c.alternateButton.isEmpty());
        EXPECT_EQ(alert.hasButton(AlertResponse::Other), !c.otherButton.isEmpty());
        for (AlertResponse response : {AlertResponse::Default, AlertResponse::Alternate, AlertResponse::Other}) {
            if (alert.hasButton(response)) {
                EXPECT_EQ(alert.responseForButton(alert.buttonTitle(response)), response);
            }
        }
        EXPECT_FALSE(alert.responseForButton(QStringLiteral("Nonexistent")).has_value());
        // A null title must not match an unset slot, which the plain row has two of.
        EXPECT_FALSE(alert.responseForButton(QString()).has_value());
    }
}

TEST(Alert, DesignatedFormDefaultsToOneOkButton)
{
    const Alert alert{.style = platform::AlertStyle::Critical,
                      .title = QStringLiteral("Incompatible File Version"),
                      .message = QStringLiteral("Too new.")};
    EXPECT_EQ(alert.buttonTitles(), QStringList{QStringLiteral("OK")});
    EXPECT_EQ(alert, alert);
    Alert other = alert;
    other.message = QStringLiteral("Different.");
    EXPECT_NE(alert, other);
}

} // namespace
