/*
 * Checks helpers that read and set the state of Qt buttons, menu actions and radio groups as plain
 * values. Setting a state from code must not look like a user's click, so signal spies are
 * attached before the first change and must still be empty at the end. Null controls are accepted
 * by getters and setters.
 */
#include "kelmora_kit/cocoa/events/CControlStates.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(CControlStates, SwitchStates)
{
    QCheckBox box;
    QSignalSpy clicks(&box, &QCheckBox::clicked);
    EXPECT_FALSE(GetBoolSwitchState(&box));
    SetBoolSwitchState(&box, true);
    EXPECT_TRUE(GetBoolSwitchState(&box));
    EXPECT_EQ(box.checkState(), Qt::Checked);
    SetBoolSwitchState(&box, false);
    EXPECT_FALSE(GetBoolSwitchState(&box));
    EXPECT_EQ(clicks.count(), 0); // setting a state sends no action

    // Qt's isChecked() is true for a partially checked box, so the getter has to tell the three
    // check states apart.
    box.setCheckState(Qt::PartiallyChecked); // mixed is not on
    EXPECT_FALSE(GetBoolSwitchState(&box));
    SetBoolSwitchState(&box, true);
    EXPECT_EQ(box.checkState(), Qt::Checked);

    QPushButton button;
    // A QPushButton is not checkable at first and ignores setChecked, so the setter has to make it
    // checkable.
    SetBoolSwitchState(&button, true);
    EXPECT_TRUE(GetBoolSwitchState(&button));
    SetBoolSwitchState(&button, false);
    EXPECT_FALSE(GetBoolSwitchState(&button));

    EXPECT_FALSE(GetBoolSwitchState(nullptr));
    SetBoolSwitchState(nullptr, true);
}

TEST(CControlStates, MenuItemStates)
{
    QAction item(QStringLiteral("Show Countdown"));
    QSignalSpy triggers(&item, &QAction::triggered);
    EXPECT_FALSE(GetBoolMenuItemState(&item));
    SetBoolMenuItemState(&item, true);
    EXPECT_TRUE(GetBoolMenuItemState(&item));
    EXPECT_TRUE(item.isCheckable());
    SetBoolMenuItemState(&item, false);
    EXPECT_FALSE(GetBoolMenuItemState(&item));
    EXPECT_EQ(triggers.count(), 0);
    EXPECT_FALSE(GetBoolMenuItemState(nullptr));
    SetBoolMenuItemState(nullptr, true);
}

TEST(CControlStates, RadioRows)
{
    QWidget form;
    QButtonGroup matrix;
    // The button id is the row number. The form owns the buttons; the group only refers to them.
    for (int row = 0; row < 3; ++row)
        matrix.addButton(new QRadioButton(&form), row);
    QSignalSpy clicks(&matrix, &QButtonGroup::idClicked);

    EXPECT_EQ(GetRadioButton(&matrix), -1);
    // The bool is "row is not 0", and -1 passes that test.
    EXPECT_TRUE(GetBoolRadioButton(&matrix)); // no selection is not row 0
    SetRadioButton(&matrix, 2);
    EXPECT_EQ(GetRadioButton(&matrix), 2);
    EXPECT_TRUE(GetBoolRadioButton(&matrix));
    SetBoolRadioButton(&matrix, false);
    EXPECT_EQ(GetRadioButton(&matrix), 0);
    EXPECT_FALSE(GetBoolRadioButton(&matrix));
    SetBoolRadioButton(&matrix, true);
    EXPECT_EQ(GetRadioButton(&matrix), 1);
    SetRadioButton(&matrix, 7); // no such row: nothing changes
    EXPECT_EQ(GetRadioButton(&matrix), 1);
    // An exclusive group does not let its checked button be unchecked, so clearing has to lift
    // exclusivity for a moment; the check below makes sure it is put back.
    SetRadioButton(&matrix, -1);
    EXPECT_EQ(GetRadioButton(&matrix), -1);
    EXPECT_TRUE(matrix.exclusive());
    SetRadioButton(&matrix, 0);
    EXPECT_EQ(GetRadioButton(&matrix), 0);
    EXPECT_EQ(clicks.count(), 0);

    // A null group reads as row 0, unlike a group without a selection, which reads as -1.
    EXPECT_EQ(GetRadioButton(nullptr), 0);
    EXPECT_FALSE(GetBoolRadioButton(nullptr));
    SetRadioButton(nullptr, 1);
}

TEST(CControlStates, TextColorForEnabled)
{
    EXPECT_EQ(TextColorForEnabled(true), QColor(0, 0, 0));
    const QColor gray = TextColorForEnabled(false);
    EXPECT_NEAR(gray.redF(), 0.5, 1e-4); // QColor keeps 16 bits a component
    EXPECT_NEAR(gray.greenF(), 0.5, 1e-4);
    EXPECT_NEAR(gray.blueF(), 0.5, 1e-4);
    EXPECT_EQ(gray.alpha(), 255);
}

} // namespace
