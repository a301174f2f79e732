#pragma once

#include <QColor>

class QAbstractButton;
class QAction;
class QButtonGroup;

// States of switches, menu items and radio groups as booleans and rows. A radio group's rows are
// its button ids. A null control reads as off (row 0) and ignores changes.

// On when the button is checked (a check box only when fully checked, not partly).
bool GetBoolSwitchState(const QAbstractButton* button);
// Checks or unchecks the button, making it checkable when it is to be on. Sends no action.
void SetBoolSwitchState(QAbstractButton* button, bool on);

// The same for menu items.
bool GetBoolMenuItemState(const QAction* item);
void SetBoolMenuItemState(QAction* item, bool on);

// The checked row; -1 when none is.
int GetRadioButton(const QButtonGroup* matrix);
// Checks the button of that row; a negative row unchecks them all, a row without a button does
// nothing.
void SetRadioButton(QButtonGroup* matrix, int row);
// True when the checked row is not 0, so also when none is checked.
bool GetBoolRadioButton(const QButtonGroup* matrix);
// Checks row 1 for true, row 0 for false.
void SetBoolRadioButton(QButtonGroup* matrix, bool on);

// Black when enabled, gray (a half white) when not.
QColor TextColorForEnabled(bool enabled);
