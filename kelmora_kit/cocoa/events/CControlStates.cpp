/*
 * Reads and writes the states of buttons, menu items and button groups as plain booleans and row
 * numbers, with the boolean radio functions built on the row ones.
 */
#include "kelmora_kit/cocoa/events/CControlStates.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>

bool GetBoolSwitchState(const QAbstractButton* button)
{
    // Tested first because isChecked() is also true for a partly checked box. The cast gives null
    // for a null button, which the last line handles.
    if (const auto* box = qobject_cast<const QCheckBox*>(button))
        return box->checkState() == Qt::Checked;
    return button && button->isChecked();
}

void SetBoolSwitchState(QAbstractButton* button, bool on)
{
    if (auto* box = qobject_cast<QCheckBox*>(button)) {
        box->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        return;
    }
    if (!button)
        return;
    // Qt ignores setChecked(true) on a button that is not checkable.
    if (on)
        button->setCheckable(true);
    button->setChecked(on);
}

bool GetBoolMenuItemState(const QAction* item)
{
    return item && item->isChecked();
}

void SetBoolMenuItemState(QAction* item, bool on)
{
    if (!item)
        return;
    if (on)
        item->setCheckable(true);
    item->setChecked(on);
}

int GetRadioButton(const QButtonGroup* matrix)
{
    return matrix ? matrix->checkedId() : 0;
}

void SetRadioButton(QButtonGroup* matrix, int row)
{
    if (!matrix)
        return;
    if (row < 0) {
        // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for
        // the loop and then put back as it was.
        const bool exclusive = matrix->exclusive();
        matrix->setExclusive(false);
        for (QAbstractButton* button : matrix->buttons())
            button->setChecked(false);
        matrix->setExclusive(exclusive);
        return;
    }
    // In an exclusive group, checking this button also unchecks the previous one.
    if (QAbstractButton* button = matrix->button(row))
        button->setChecked(true);
}

bool GetBoolRadioButton(const QButtonGroup* matrix)
{
    return GetRadioButton(matrix) != 0;
}

void SetBoolRadioButton(QButtonGroup* matrix, bool on)
{
    SetRadioButton(matrix, on ? 1 : 0);
}

QColor TextColorForEnabled(bool enabled)
{
    return enabled ? QColor::fromRgbF(0, 0, 0) : QColor::fromRgbF(0.5, 0.5, 0.5);
}
