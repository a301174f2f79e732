/*
 * Loads dialogs by name through LoadNib and checks its outlets, its button connection, its reports
 * of failure and the lifetime of what it loads. An owner object receives the widgets through its
 * outlet pointers and the button's click through a method found at run time. Scoped log and beep
 * recorders are set up before the calls whose output they observe. Success has to be silent, while
 * a failure gives one closing log line and one beep and leaves the outlets null.
 */
#include "kelmora_kit/cocoa/events/CNibUtils.h"

#include "platform/services/Beep.h"
#include "platform/services/Log.h"

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

// Panel.ui (tests/kelmora_kit/resources): a dialog "panel" with a line edit "mField" and a
// button "mOKButton" whose action is ok.

namespace {

class PanelOwner : public QObject {
    Q_OBJECT
public:
    // Q_INVOKABLE puts the method in the class's meta-object, where it can be found by its name;
    // an ordinary member function would not be listed there.
    Q_INVOKABLE void ok() { ++okCount; }

    QDialog* panel = nullptr;
    QLineEdit* mField = nullptr;
    QPushButton* mOKButton = nullptr;
    int okCount = 0;
};

// An owner without the panel's action method.
class SilentOwner : public QObject {
    Q_OBJECT
};

TEST(LoadNib, LoadsTheNibQuietlyAndConnectsIt)
{
    platform::ScopedLogCapture log;
    platform::ScopedBeepCounter beeps;
    PanelOwner owner;
    ASSERT_TRUE(LoadNib(QStringLiteral("Panel"), &owner,
                        {platform::outlet(QStringLiteral("panel"), owner.panel),
                         platform::outlet(QStringLiteral("mField"), owner.mField),
                         platform::outlet(QStringLiteral("mOKButton"), owner.mOKButton)}));
    ASSERT_NE(owner.panel, nullptr);
    // The field's window being the panel shows that both outlets point into one loaded widget
    // tree.
    EXPECT_EQ(owner.mField->window(), owner.panel);
    owner.mOKButton->click();
    EXPECT_EQ(owner.okCount, 1);
    EXPECT_TRUE(log.lines().isEmpty());
    EXPECT_EQ(beeps.count(), 0);
}

TEST(LoadNib, AFailureIsLoggedWithTheNameAndBeepsOnce)
{
    struct Case {
        const char* nib;
        bool silentOwner;
        bool wrongOutlet;
    };
    // The first two rows fail on the nib itself; the last two use the nib that loads in the test
    // above and change just the outlet or the owner.
    const Case cases[] = {
        {"Missing", false, false},
        {"Broken", false, false},
        {"Panel", false, true}, // an outlet of the wrong class
        {"Panel", true, false}, // no method for the button's action
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.nib) + (c.silentOwner ? " silent owner" : "")
                     + (c.wrongOutlet ? " wrong outlet" : ""));
        platform::ScopedLogCapture log;
        platform::ScopedBeepCounter beeps;
        PanelOwner owner;
        SilentOwner silent;
        QLineEdit* wrong = nullptr;
        // The panel outlet is valid and comes first, so a later outlet that fails shows whether
        // the earlier one was already filled in.
        platform::NibOutlets outlets{platform::outlet(QStringLiteral("panel"), owner.panel)};
        if (c.wrongOutlet)
            outlets.append(platform::outlet(QStringLiteral("mOKButton"), wrong));
        // The two owners are of unrelated classes, so one branch is cast to QObject* to give the
        // conditional expression a common type.
        QObject* target = c.silentOwner ? static_cast<QObject*>(&silent) : &owner;
        EXPECT_FALSE(LoadNib(QString::fromLatin1(c.nib), target, outlets));
        const QString expected = QStringLiteral("Had trouble loading the nib named: %1").arg(QLatin1String(c.nib));
        ASSERT_FALSE(log.lines().isEmpty());
        // The general message has to be the last line, which leaves room for more specific lines
        // before it; the count below makes sure it is not repeated.
        EXPECT_EQ(log.lines().back().toStdString(), expected.toStdString());
        EXPECT_EQ(log.lines().count(expected), 1);
        EXPECT_EQ(beeps.count(), 1);
        // Filling the outlets is all or nothing: even the panel outlet, which fits, stays null
        // when another outlet or the action fails.
        EXPECT_EQ(owner.panel, nullptr);
        EXPECT_EQ(wrong, nullptr);
    }
    // A missing nib has nothing more to tell than that line.
    platform::ScopedLogCapture log;
    PanelOwner owner;
    EXPECT_FALSE(LoadNib(QStringLiteral("Missing"), &owner));
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("Had trouble loading the nib named: Missing")});
}

TEST(LoadNib, TheNibGoesWithItsOwner)
{
    // QPointer becomes null when the dialog is deleted, so it can be examined after the owner has
    // gone. The inner block ends the owner's life before that check.
    QPointer<QDialog> panel;
    {
        PanelOwner owner;
        ASSERT_TRUE(LoadNib(QStringLiteral("Panel"), &owner, {platform::outlet(QStringLiteral("panel"), owner.panel)}));
        panel = owner.panel;
        ASSERT_FALSE(panel.isNull());
    }
    EXPECT_TRUE(panel.isNull());
}

} // namespace

#include "CNibUtilsTest.moc"
