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
// paste (ClipboardState). A password field never gives its text away. A field answers undo and
// redo only while its own history has a step to take, and the document's undo is reached
// otherwise; the items then show their plain table titles.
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
