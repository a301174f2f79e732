/*
 * Loads .ui nibs through NibLoader and checks what the owner gets: filled outlets, connected
 * actions and wake-up calls in order, or an error that leaves it as it was. A load takes an owner
 * and a list of outlets bound to the caller's pointers; the test classes append what they see in
 * awakeFromNib to one shared list, which is compared as a string. The fixture clears that list and
 * makes a new owner before a test runs. The view's wake-up reads the global owner pointer, so a
 * test interested in its entry has to point that at the owner being loaded. The last test uses the
 * class registry directly.
 */
#include "platform/nib/NibLoader.h"

#include "platform/nib/NibClassRegistry.h"
#include "platform/nib/NibObject.h"
#include "platform/services/Beep.h"
#include "platform/services/Log.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>
#include <memory>
#include <string>

// Nibs of the test bundle (tests/platform/resources): Valid.ui is a TestNibWindow holding a
// TestNibView "mView", a button "mButton" (action buttonPressed), a switch "mSwitch" (action
// switchToggled on toggled) and an action "mAction" (action menuChosen); the other nibs each
// break one thing of it. Plain.ui is the window and its view alone.

class TestNibOwner;

namespace {
// What the nib objects saw when they were woken, in order.
QStringList gAwakenings;
// The owner whose outlets TestNibView inspects when it is woken; with null it reports them as
// unset. It owns nothing, so it has to be replaced or set to null before another view wakes once
// its owner is gone.
TestNibOwner* gOwner = nullptr;

// One string comparison checks the number, the order and the wording of the wake-ups together; no
// wake-ups give an empty string.
std::string awakenings()
{
    return gAwakenings.join(QStringLiteral(" | ")).toStdString();
}
} // namespace

class TestNibView : public QWidget, public platform::NibObject {
    Q_OBJECT
public:
    explicit TestNibView(QWidget* parent = nullptr) : QWidget(parent) {}
    // Defined after TestNibOwner, because the body calls a method of that class, which is only
    // declared at this point.
    void awakeFromNib() override;
};

class TestNibWindow : public QWidget, public platform::NibObject {
    Q_OBJECT
public:
    explicit TestNibWindow(QWidget* parent = nullptr) : QWidget(parent) {}
    // Binds the name in the nib to the window's own pointer. The owner has an outlet of the same
    // name, and after a load both point at the same view.
    platform::NibOutlets nibOutlets() override { return {platform::outlet(QStringLiteral("mView"), mView)}; }
    void awakeFromNib() override
    {
        // The text depends on mView at the moment of waking, so it shows whether the outlets were
        // connected before the call.
        gAwakenings.append(QStringLiteral("window, its view %1").arg(mView ? "set" : "unset"));
    }

    // Null until a load fills it. The view is a child of the window, which deletes it as its
    // parent.
    TestNibView* mView = nullptr;
};

class TestNibOwner : public QObject, public platform::NibObject {
    Q_OBJECT
public:
    // Q_INVOKABLE puts the method into the meta-object, where it can be found by the name that the
    // nib gives.
    Q_INVOKABLE void buttonPressed(QObject* sender) { senders.append(sender); }
    // Takes no argument, unlike the other two actions, so that both accepted signatures are
    // covered.
    Q_INVOKABLE void menuChosen() { ++menuChoices; }
    Q_INVOKABLE void switchToggled(QObject* sender) { senders.append(sender); }
    void awakeFromNib() override { gAwakenings.append(QStringLiteral("owner")); }

    bool outletsSet() const { return window && mView && mButton && mAction; }

    // The outlets refer to this object's members, so the owner must stay alive while a load uses
    // the list. It is no override: the tests pass it to loadNibNamed themselves.
    platform::NibOutlets outlets()
    {
        return {platform::outlet(QStringLiteral("window"), window), platform::outlet(QStringLiteral("mView"), mView),
                platform::outlet(QStringLiteral("mButton"), mButton),
                platform::outlet(QStringLiteral("mAction"), mAction)};
    }

    TestNibWindow* window = nullptr;
    TestNibView* mView = nullptr;
    QPushButton* mButton = nullptr;
    QAction* mAction = nullptr;
    // Filled by the button and the switch alike, in the order in which their actions arrive.
    QList<QObject*> senders;
    int menuChoices = 0;
};

void TestNibView::awakeFromNib()
{
    gAwakenings.append(
        QStringLiteral("view, the owner's outlets %1").arg(gOwner && gOwner->outletsSet() ? "set" : "unset"));
}

namespace {

using platform::NibLoader;

// Static objects, so both classes are registered under their names before a test runs and a nib
// can ask for them.
const platform::NibClassRegistration<TestNibWindow> kWindowClass;
const platform::NibClassRegistration<TestNibView> kViewClass;

class NibLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gAwakenings.clear();
        owner = std::make_unique<TestNibOwner>();
        gOwner = owner.get();
    }
    void TearDown() override
    {
        // Takes a loaded window along, so the tests need not delete it. Where a test has already
        // destroyed the owner, this does nothing.
        owner.reset();
        gOwner = nullptr;
    }

    platform::Result<QWidget*> load(const char* name)
    {
        // Reads the outlets from the owner, so it cannot be called after a test has reset it.
        return NibLoader::loadNibNamed(QString::fromLatin1(name), owner.get(), owner->outlets());
    }

    std::unique_ptr<TestNibOwner> owner;
};

TEST_F(NibLoaderTest, ConnectsOutletsBeforeWakingTheNibThenTheOwner)
{
    // Both watchers must exist before the load, since the end of the test checks that a successful
    // load neither logs nor beeps.
    platform::ScopedLogCapture log;
    platform::ScopedBeepCounter beeps;
    const platform::Result<QWidget*> result = load("Valid");
    ASSERT_TRUE(result.ok()) << result.errorString().toStdString();
    EXPECT_TRUE(result.errorString().isEmpty());
    EXPECT_EQ(result.value(), owner->window);
    ASSERT_TRUE(owner->outletsSet());
    EXPECT_EQ(owner->window->mView, owner->mView);
    EXPECT_EQ(owner->mView->parentWidget(), owner->window);
    EXPECT_EQ(owner->mButton->text(), QStringLiteral("Press"));
    EXPECT_EQ(owner->window->windowTitle(), QStringLiteral("Valid"));
    // The window wakes before its child view, and the owner last. The view already finds the
    // owner's outlets set, so connecting is finished before that wake-up.
    EXPECT_EQ(awakenings(), "window, its view set | view, the owner's outlets set | owner");
    EXPECT_TRUE(log.lines().isEmpty());
    EXPECT_EQ(beeps.count(), 0);
}

TEST_F(NibLoaderTest, ActionsCallTheOwnersMethodWithOrWithoutTheSender)
{
    ASSERT_TRUE(load("Valid").ok());
    owner->window->show();
    QTest::mouseClick(owner->mButton, Qt::LeftButton);
    // Comparing the whole list also shows that one click makes one call, with the button itself as
    // the argument.
    EXPECT_EQ(owner->senders, QList<QObject*>{owner->mButton});

    owner->mAction->trigger();
    owner->mAction->trigger();
    EXPECT_EQ(owner->menuChoices, 2);

    // The switch sends its action on the signal its actionSignal property names.
    auto* toggle = owner->window->findChild<QCheckBox*>(QStringLiteral("mSwitch"));
    ASSERT_NE(toggle, nullptr);
    // toggled is emitted only on a change, so this relies on the box being unchecked in the nib.
    toggle->setChecked(true);
    EXPECT_EQ(owner->senders, (QList<QObject*>{owner->mButton, toggle}));
}

TEST_F(NibLoaderTest, EachLoadMakesItsOwnObjects)
{
    ASSERT_TRUE(load("Valid").ok());
    QWidget* first = owner->window;
    TestNibOwner second;
    ASSERT_TRUE(NibLoader::loadNibNamed(QStringLiteral("Valid"), &second, second.outlets()).ok());
    EXPECT_NE(second.window, first);
    // Both windows come from the same nib and have actions of the same names; the click may reach
    // only the owner that its own load was given.
    QTest::mouseClick(second.mButton, Qt::LeftButton);
    EXPECT_TRUE(owner->senders.isEmpty());
    EXPECT_EQ(second.senders, QList<QObject*>{second.mButton});
}

TEST_F(NibLoaderTest, FailuresLeaveTheOwnerUntouchedAndTellWhy)
{
    struct Case {
        const char* nib;
        // A fragment to look for in the error text.
        const char* reason;
        // True where the nib does not exist, which has an error kind of its own and is not logged.
        bool missing;
    };
    const Case cases[] = {
        {"NoSuchNib", "no nib", true},
        {"Broken", "Premature end of document", false},
        {"WrongType", "the outlet mView is a QLabel, not a TestNibView", false},
        {"UnknownAction", "no action method noSuchMethod for mButton", false},
        {"UnknownClass", "no class CNotRegistered for the widget mView", false},
        {"NoActionSignal", "mView has no action signal", false},
        {"TwoNames", "two objects are named mButton", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nib);
        // SetUp runs once for the whole test, so each round of the loop clears the list itself and
        // makes its own owner.
        gAwakenings.clear();
        TestNibOwner failing;
        gOwner = &failing;
        platform::ScopedLogCapture log;
        platform::ScopedBeepCounter beeps;
        const platform::Result<QWidget*> result =
            NibLoader::loadNibNamed(QString::fromLatin1(c.nib), &failing, failing.outlets());
        EXPECT_FALSE(result.ok());
        EXPECT_FALSE(result.ok());
        // Compares two truth values, so it also fails when a broken nib is reported as missing.
        EXPECT_EQ(result.kind() == platform::ErrorKind::Missing, c.missing);
        EXPECT_TRUE(result.errorString().contains(QLatin1String(c.reason))) << result.errorString().toStdString();
        // A nib such as UnknownAction has faultless outlets and fails for another reason. Even
        // then no pointer may be set, or the owner would keep the address of a deleted object.
        EXPECT_EQ(failing.window, nullptr);
        EXPECT_EQ(failing.mButton, nullptr);
        EXPECT_EQ(failing.mView, nullptr);
        EXPECT_TRUE(gAwakenings.isEmpty());
        EXPECT_TRUE(failing.children().isEmpty()); // nothing kept for the owner
        // The platform layer logs why, but only the caller decides to beep.
        if (c.missing) {
            EXPECT_TRUE(log.lines().isEmpty());
        } else {
            // Stops the test if the log is empty, because front() below needs a line.
            ASSERT_EQ(log.lines().size(), 1);
            EXPECT_TRUE(
                log.lines().front().startsWith(QStringLiteral("Cannot load the nib %1: ").arg(QLatin1String(c.nib))));
        }
        EXPECT_EQ(beeps.count(), 0);
    }
}

TEST_F(NibLoaderTest, AMissingOrWronglyTypedOwnerOutletFailsTheLoad)
{
    // The nib has no object of this name. An outlet that finds nothing is an error, not a pointer
    // left at null.
    QLabel* missing = nullptr;
    EXPECT_FALSE(NibLoader::loadNibNamed(QStringLiteral("Valid"), owner.get(),
                                         {platform::outlet(QStringLiteral("mNothing"), missing)})
                     .ok());
    QLabel* wrong = nullptr;
    const platform::Result<QWidget*> result = NibLoader::loadNibNamed(
        QStringLiteral("Valid"), owner.get(), {platform::outlet(QStringLiteral("mButton"), wrong)});
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.errorString().contains(QStringLiteral("is a QPushButton, not a QLabel")));
    EXPECT_EQ(wrong, nullptr);
    // A base class of the object's class is fine.
    QWidget* anyWidget = nullptr;
    // A layout is no widget: an outlet can name other objects of the nib as well.
    QObject* anyObject = nullptr;
    EXPECT_TRUE(NibLoader::loadNibNamed(QStringLiteral("Valid"), owner.get(),
                                        {platform::outlet(QStringLiteral("mView"), anyWidget),
                                         platform::outlet(QStringLiteral("layout"), anyObject)})
                    .ok());
    EXPECT_TRUE(qobject_cast<TestNibView*>(anyWidget));
    EXPECT_TRUE(qobject_cast<QLayout*>(anyObject));
}

TEST_F(NibLoaderTest, ActionsNeedAnOwner)
{
    platform::ScopedLogCapture log;
    // Valid.ui has actions, and without an owner nothing can receive them, so the load fails as a
    // whole.
    const platform::Result<QWidget*> result = NibLoader::loadNibNamed(QStringLiteral("Valid"), nullptr);
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.errorString().contains(QStringLiteral("the owner has no action method buttonPressed")));
}

TEST_F(NibLoaderTest, TheTopLevelWidgetGoesWithItsOwnerUnlessReparented)
{
    ASSERT_TRUE(load("Valid").ok());
    // A QPointer turns null when its object is deleted, so the deletion can be checked without
    // touching freed memory.
    QPointer<QWidget> first = owner->window;
    QPointer<QPushButton> button = owner->mButton;
    owner.reset();
    gOwner = nullptr;
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(button.isNull());

    auto container = std::make_unique<QWidget>();
    {
        TestNibOwner shortLived;
        ASSERT_TRUE(NibLoader::loadNibNamed(QStringLiteral("Valid"), &shortLived, shortLived.outlets()).ok());
        first = shortLived.window;
        button = shortLived.mButton;
        // The new parent takes the window over before the owner's scope ends; otherwise it would
        // be deleted with the owner.
        first->setParent(container.get());
    }
    ASSERT_FALSE(first.isNull());
    // The owner is gone: its action method is no longer called.
    button->click();
    container.reset();
    EXPECT_TRUE(first.isNull());
}

TEST_F(NibLoaderTest, AnOwnerlessNibBelongsToTheCaller)
{
    const platform::Result<QWidget*> result = NibLoader::loadNibNamed(QStringLiteral("Plain"), nullptr);
    ASSERT_TRUE(result.ok()) << result.errorString().toStdString();
    // With no owner to keep it, the window is the caller's to delete.
    std::unique_ptr<QWidget> root(result.value());
    auto* window = qobject_cast<TestNibWindow*>(root.get());
    ASSERT_NE(window, nullptr);
    EXPECT_NE(window->mView, nullptr); // the nib's own outlets need no owner
    // gOwner is the fixture's owner, which was not given to this load, so its outlets are still
    // null. There is no third entry because no owner was there to wake.
    EXPECT_EQ(awakenings(), "window, its view set | view, the owner's outlets unset");
}

TEST(NibClassRegistry, MakesRegisteredClassesByName)
{
    EXPECT_TRUE(platform::NibClassRegistry::contains(QStringLiteral("TestNibView")));
    // The registry knows only what was registered, although nibs may contain a QLabel without
    // that.
    EXPECT_FALSE(platform::NibClassRegistry::contains(QStringLiteral("QLabel")));
    QWidget parent;
    QWidget* view = platform::NibClassRegistry::create(QStringLiteral("TestNibView"), &parent);
    EXPECT_TRUE(qobject_cast<TestNibView*>(view));
    EXPECT_EQ(view->parentWidget(), &parent);
    // An unknown name gives null, and the caller has to check for it.
    EXPECT_EQ(platform::NibClassRegistry::create(QStringLiteral("CNotRegistered"), &parent), nullptr);

    // The name is only a key: it need not match the class that the function makes.
    platform::NibClassRegistry::registerClass(QStringLiteral("TestNibAlias"),
                                              [](QWidget* p) -> QWidget* { return new QLabel(p); });
    EXPECT_TRUE(qobject_cast<QLabel*>(platform::NibClassRegistry::create(QStringLiteral("TestNibAlias"), &parent)));
}

} // namespace

#include "NibLoaderTest.moc"
