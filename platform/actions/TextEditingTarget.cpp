/*
 * Answers menu actions on behalf of a text widget. An action name is first mapped to an Edit
 * value, and an unknown name is declined; the widget's type then selects how its condition is read
 * into a FieldState and how the edit is carried out. Enabling is decided from the FieldState
 * alone, apart from the clipboard test for paste, so the rules are the same for the three widget
 * classes. The state is read anew on each question and nothing is cached.
 */
#include "platform/actions/TextEditingTarget.h"

#include "platform/actions/ClipboardState.h"
#include "platform/actions/MenuItemState.h"
#include "platform/actions/StandardActions.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <optional>

namespace platform {
namespace {

enum class Edit { Undo, Redo, Cut, Copy, Paste, Delete, SelectAll };

// Names are compared exactly, including case; no value means that the action is not an editing
// action and belongs to some other target.
std::optional<Edit> editForAction(const QString& action)
{
    if (action == StandardActions::undo)
        return Edit::Undo;
    if (action == StandardActions::redo)
        return Edit::Redo;
    if (action == StandardActions::cut)
        return Edit::Cut;
    if (action == StandardActions::copy)
        return Edit::Copy;
    if (action == StandardActions::paste)
        return Edit::Paste;
    if (action == StandardActions::deleteSelection)
        return Edit::Delete;
    if (action == StandardActions::selectAll)
        return Edit::SelectAll;
    return std::nullopt;
}

// What an edit needs of a field, answered the same way for every kind of text widget.
struct FieldState {
    bool hasSelection = false;
    bool editable = false;
    bool revealsText = true; // not a password field
    bool canUndo = false;
    bool canRedo = false;
};

// A selected text in an editable password field gives hasSelection and editable true but
// revealsText false: cut and copy are disabled, while delete stays enabled because it puts nothing
// on the clipboard.
bool isEnabled(Edit edit, const FieldState& field)
{
    switch (edit) {
    case Edit::Undo:
        return field.canUndo;
    case Edit::Redo:
        return field.canRedo;
    case Edit::Cut:
        return field.hasSelection && field.editable && field.revealsText;
    case Edit::Copy:
        return field.hasSelection && field.revealsText;
    case Edit::Paste:
        return field.editable && ClipboardState::shared().hasText();
    case Edit::Delete:
        return field.hasSelection && field.editable;
    case Edit::SelectAll:
        // Select all stays enabled even in an empty or read-only field.
        return true;
    }
    return false;
}

FieldState stateOf(const QLineEdit& field)
{
    // The values follow the order of FieldState's members. Any echo mode but Normal counts as
    // hiding the text, including the one that shows it only during editing.
    return FieldState{field.hasSelectedText(), !field.isReadOnly(), field.echoMode() == QLineEdit::Normal,
                      field.isUndoAvailable(), field.isRedoAvailable()};
}

template <typename TextWidget> FieldState stateOfTextWidget(const TextWidget& field)
{
    // The document keeps its own history whatever the widget allows, so its undo steps count only
    // while the widget is editable and has undo enabled.
    const bool undoable = field.isUndoRedoEnabled() && !field.isReadOnly();
    const QTextDocument* document = field.document();
    return FieldState{field.textCursor().hasSelection(), !field.isReadOnly(), true,
                      undoable && document->isUndoAvailable(), undoable && document->isRedoAvailable()};
}

void deleteSelection(QLineEdit& field)
{
    // Without a selection del() would remove the character to the right of the cursor.
    if (field.hasSelectedText())
        field.del();
}

template <typename TextWidget> void deleteSelection(TextWidget& field)
{
    // A cursor edits the document directly and passes by the widget's read-only flag, so the flag
    // is tested here.
    if (!field.isReadOnly()) {
        // textCursor() returns a copy; setting it back afterwards moves the widget's own cursor to
        // where the text was removed.
        QTextCursor cursor = field.textCursor();
        cursor.removeSelectedText();
        field.setTextCursor(cursor);
    }
}

// The edit on any kind of text widget; only deleting the selection differs between them.
template <typename TextWidget> void perform(Edit edit, TextWidget& field)
{
    switch (edit) {
    case Edit::Undo:
        field.undo();
        break;
    case Edit::Redo:
        field.redo();
        break;
    case Edit::Cut:
        field.cut();
        break;
    case Edit::Copy:
        field.copy();
        break;
    case Edit::Paste:
        field.paste();
        break;
    case Edit::Delete:
        // Overload resolution prefers the plain QLineEdit function to the template, which serves
        // the two multi-line widgets.
        deleteSelection(field);
        break;
    case Edit::SelectAll:
        field.selectAll();
        break;
    }
}

FieldState stateOfWidget(const QWidget* widget)
{
    if (auto* line = qobject_cast<const QLineEdit*>(widget))
        return stateOf(*line);
    if (auto* text = qobject_cast<const QTextEdit*>(widget))
        return stateOfTextWidget(*text);
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return stateOfTextWidget(*plain);
    // Any other widget, or null, reports no selection, no editing and no history.
    return {};
}

bool isTextWidget(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget)
        || qobject_cast<const QPlainTextEdit*>(widget);
}

} // namespace

// The target is a child of its widget and is deleted with it; the guarded pointer reads as null
// once the widget is being destroyed.
TextEditingTarget::TextEditingTarget(QWidget* widget) : QObject(widget), mWidget(widget)
{
}

TextEditingTarget* TextEditingTarget::forWidget(QWidget* widget)
{
    if (!isTextWidget(widget))
        return nullptr;
    // The empty name matches any object name, and the search stops at direct children so that a
    // target of a nested text widget is not taken for this one's.
    if (auto* existing = widget->findChild<TextEditingTarget*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new TextEditingTarget(widget);
}

bool TextEditingTarget::respondsToAction(const QString& action) const
{
    const std::optional<Edit> edit = editForAction(action);
    if (!edit || !mWidget)
        return false;
    // With nothing of its own to undo or redo, the field leaves undo and redo to the document.
    if (*edit == Edit::Undo)
        return stateOfWidget(mWidget).canUndo;
    if (*edit == Edit::Redo)
        return stateOfWidget(mWidget).canRedo;
    // The other edits are claimed even when they cannot run now: copy without a selection stays
    // with this field and is shown disabled, not passed along the chain.
    return true;
}

void TextEditingTarget::performAction(const QString& action, QObject*)
{
    const std::optional<Edit> edit = editForAction(action);
    if (!edit || !mWidget)
        return;
    // Each cast fixes the widget type for which perform() is instantiated.
    if (auto* line = qobject_cast<QLineEdit*>(mWidget))
        perform(*edit, *line);
    else if (auto* text = qobject_cast<QTextEdit*>(mWidget))
        perform(*edit, *text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(mWidget))
        perform(*edit, *plain);
}

bool TextEditingTarget::validateAction(const QString& action, MenuItemState& item)
{
    const std::optional<Edit> edit = editForAction(action);
    if (!edit || !mWidget)
        return false;
    // The title may still be one set by another target in an earlier validation, so it is put
    // back; an item without a default title keeps what it has.
    if ((*edit == Edit::Undo || *edit == Edit::Redo) && !item.defaultTitle.isEmpty())
        item.title = item.defaultTitle;
    return isEnabled(*edit, stateOfWidget(mWidget));
}

} // namespace platform
