#pragma once

#include "platform/actions/ActionTarget.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace platform {

// Puts the standard text widgets (QLineEdit, QTextEdit, QPlainTextEdit) into the responder chain
// with the editing actions of StandardActions, so that a menu's Copy, Paste or Undo reach the
// text field being edited, as its keys do. Items are enabled by the field's state: a selection for
// cut, copy and delete, an editable field for cut, paste and delete, text on the clipboard for
// paste (ClipboardState), the field's own undo history for undo and redo. A password field never
// gives its text away. Undo and redo show their plain table titles while a field answers them.
class TextEditingTarget : public QObject, public ActionTarget {
    Q_OBJECT
public:
    // The target of a standard text widget, made on first use and living as its child; null for
    // any other widget.
    static TextEditingTarget* forWidget(QWidget* widget);

    bool respondsToAction(const QString& action) const override;
    void performAction(const QString& action, QObject* sender) override;
    bool validateAction(const QString& action, MenuItemState& item) override;

private:
    explicit TextEditingTarget(QWidget* widget);

    QPointer<QWidget> mWidget;
};

} // namespace platform
