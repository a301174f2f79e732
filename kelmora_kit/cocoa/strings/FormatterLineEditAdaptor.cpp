/*
 * Routes text changes of a line edit through a formatter and repairs the text and selection when
 * one is refused. The validator hands the edited text to judge, which rewrites text and caret in
 * place and always answers Acceptable, so that the line edit goes on to emit textEdited. That slot
 * applies the selection judge left pending and then emits textAccepted. mLastText is the base that
 * edits are compared with, and mApplying marks the adaptor's own changes, which pass unjudged.
 */
#include "kelmora_kit/cocoa/strings/FormatterLineEditAdaptor.h"

#include "platform/services/Beep.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QValidator>

#include <algorithm>
#include <utility>

namespace kelmora {

namespace {

// The range of `original` that an edit replaced to give `edited` with the caret at `caret`: the
// text after the caret is what followed the replaced range, the text before the range is common
// to both, and a selection the edit began with was replaced whole.
NSRange replacedRange(const QString& original, const QString& edited, qsizetype caret, NSRange selection)
{
    // Typing "X" in the middle of "abcd" gives "abXcd" with the caret at 3: the tail is 2, so end
    // is 2, the common prefix is 2 and the range is {2, 0}. Deleting "bc" gives "ad" with the
    // caret at 1: end is 3, start is 1 and the range is {1, 2}.
    const qsizetype tail = edited.size() - caret;
    qsizetype end = std::clamp<qsizetype>(original.size() - tail, 0, original.size());
    qsizetype prefix = 0;
    const qsizetype shorter = std::min(original.size(), edited.size());
    while (prefix < shorter && original.at(prefix) == edited.at(prefix))
        ++prefix;
    // Repeated letters can carry the common prefix too far. Typing "a" in the middle of "aa" gives
    // a prefix of 2 but an end of 1; without the minimum the length would be negative.
    qsizetype start = std::min({prefix, caret, end});
    // Typing "a" over the selected "ab" of "abc" looks like a change of {1, 1}, because the new
    // letter equals the old one; the selection widens it to {0, 2}. A selection reaching past the
    // original text is ignored.
    if (selection.length > 0 && static_cast<qsizetype>(NSMaxRange(selection)) <= original.size()) {
        start = std::min(start, static_cast<qsizetype>(selection.location));
        end = std::max(end, static_cast<qsizetype>(NSMaxRange(selection)));
    }
    return NSMakeRange(static_cast<NSUInteger>(start), static_cast<NSUInteger>(end - start));
}

} // namespace

// Judges every change of the line edit's text before the line edit takes it or tells anyone.
class FormatterLineEditAdaptor::Validator : public QValidator {
public:
    explicit Validator(FormatterLineEditAdaptor* adaptor) : QValidator(adaptor), mAdaptor(adaptor) {}
    // Qt declares validate const, yet judge changes the adaptor's state; the pointer to the
    // adaptor makes that possible.
    State validate(QString& input, int& pos) const override { return mAdaptor->judge(input, pos); }

private:
    FormatterLineEditAdaptor* mAdaptor;
};

FormatterLineEditAdaptor::FormatterLineEditAdaptor(QLineEdit* lineEdit, Formatter* formatter)
    : QObject(lineEdit), mLineEdit(lineEdit), mFormatter(formatter), mLastText(lineEdit->text())
{
    // Takes effect because mLastText already equals the line edit's text; this gives the kept
    // selection its first value before an edit can be judged.
    recordSelection();
    lineEdit->setValidator(new Validator(this));
    connect(lineEdit, &QLineEdit::textEdited, this, &FormatterLineEditAdaptor::textEdited);
    connect(lineEdit, &QLineEdit::selectionChanged, this, &FormatterLineEditAdaptor::recordSelection);
    connect(lineEdit, &QLineEdit::cursorPositionChanged, this, &FormatterLineEditAdaptor::recordSelection);
    lineEdit->installEventFilter(this);
}

FormatterLineEditAdaptor::~FormatterLineEditAdaptor() = default;

QLineEdit* FormatterLineEditAdaptor::lineEdit() const
{
    return mLineEdit;
}

void FormatterLineEditAdaptor::setFormatter(Formatter* formatter)
{
    mFormatter = formatter;
}

NSRange FormatterLineEditAdaptor::selectedRange() const
{
    if (mLineEdit->hasSelectedText())
        return NSMakeRange(static_cast<NSUInteger>(mLineEdit->selectionStart()),
                           static_cast<NSUInteger>(mLineEdit->selectionLength()));
    return NSMakeRange(static_cast<NSUInteger>(mLineEdit->cursorPosition()), 0);
}

void FormatterLineEditAdaptor::recordSelection()
{
    // Only a selection of the text that stands; the line edit moves its caret in the middle of
    // an edit that is about to be judged.
    if (mApplying || !mLineEdit || mLineEdit->text() != mLastText)
        return;
    mLastSelection = selectedRange();
    mLastCaret = mLineEdit->cursorPosition();
}

void FormatterLineEditAdaptor::show(const QString& text, NSRange selection, int caret)
{
    // While this is set, judge lets setText through and recordSelection ignores the caret moves it
    // causes. The flag must be cleared before the final recordSelection, which would otherwise
    // return early.
    mApplying = true;
    // setText clears the undo history, so a text that already stands is not set again.
    if (mLineEdit->text() != text)
        mLineEdit->setText(text);
    const int start = static_cast<int>(std::min<NSUInteger>(selection.location, text.size()));
    const int length = static_cast<int>(std::min<NSUInteger>(selection.length, text.size() - start));
    if (length == 0)
        mLineEdit->setCursorPosition(start);
    else if (caret == start)
        mLineEdit->setSelection(start + length, -length);
    else
        mLineEdit->setSelection(start, length);
    mLastText = text;
    mApplying = false;
    recordSelection();
}

QValidator::State FormatterLineEditAdaptor::judge(QString& text, int& caret)
{
    // The kept text follows even when no formatter is asked, so that the next judged edit is
    // compared with what the field really held.
    if (mApplying || !mFormatter || text == mLastText) {
        mLastText = text;
        return QValidator::Acceptable;
    }
    const QString original = mLastText;
    const NSRange replaced = replacedRange(original, text, caret, mLastSelection);
    // An insertion leaves the caret beyond the start of the replaced range (3 against 2 for
    // "abXcd"), while a deletion leaves it at the start (1 against 1 for "ad").
    const bool typed = caret > static_cast<int>(replaced.location);
    NSRange proposed = NSMakeRange(static_cast<NSUInteger>(caret), 0);
    std::optional<QString> replacement;
    // A selection left over from an earlier judgement must not be applied to this edit.
    mPendingSelection.reset();
    if (mFormatter->isPartialStringValidProposedSelectedRangeOriginalStringOriginalSelectedRange(
            text, proposed, original, replaced, replacement)) {
        mLastText = text;
        mLastEditInserted = typed;
        return QValidator::Acceptable;
    }
    if (!replacement) {
        // Refused without a replacement: the text and selection that stood come back.
        text = original;
        mPendingSelection = mLastSelection;
        mPendingCaret = mLastCaret;
        mLastEditInserted = false;
    } else {
        text = *replacement;
        mPendingSelection = proposed;
        mPendingCaret = static_cast<int>(NSMaxRange(proposed));
        mLastEditInserted = typed;
    }
    // A validator can hand back a caret but no selection, so the line edit gets the start of the
    // range now and textEdited applies the whole range later.
    caret = static_cast<int>(std::min<NSUInteger>(mPendingSelection->location, text.size()));
    // Must match the text handed back, or recordSelection would skip it and a second validation of
    // the same text would be judged as a new edit.
    mLastText = text;
    return QValidator::Acceptable;
}

void FormatterLineEditAdaptor::textEdited(const QString&)
{
    if (mApplying)
        return;
    if (const std::optional<NSRange> selection = std::exchange(mPendingSelection, std::nullopt)) {
        // A new undo history, so that undo cannot bring back what was refused.
        mApplying = true;
        mLineEdit->setText(mLastText);
        mApplying = false;
        // The text already matches, so this call sets just the selection and caret, which setText
        // has moved.
        show(mLastText, *selection, mPendingCaret);
    }
    recordSelection();
    emit textAccepted(mLastEditInserted);
}

void FormatterLineEditAdaptor::setStringValue(const QString& string)
{
    QString shown = string;
    if (mFormatter) {
        // If either conversion yields nothing, the given string is shown as it is.
        if (const std::optional<QVariant> value = mFormatter->getObjectValue(string))
            if (const std::optional<QString> text = mFormatter->stringForObjectValue(*value))
                shown = *text;
    }
    show(shown, NSMakeRange(0, static_cast<NSUInteger>(shown.size())), static_cast<int>(shown.size()));
}

void FormatterLineEditAdaptor::setObjectValue(const QVariant& value)
{
    QString shown;
    if (mFormatter)
        shown = mFormatter->stringForObjectValue(value).value_or(QString());
    show(shown, NSMakeRange(0, static_cast<NSUInteger>(shown.size())), static_cast<int>(shown.size()));
}

void FormatterLineEditAdaptor::setTextAndSelection(const QString& text, NSRange selection)
{
    show(text, selection, static_cast<int>(NSMaxRange(selection)));
}

std::optional<QVariant> FormatterLineEditAdaptor::objectValue()
{
    if (!mFormatter)
        return QVariant(mLineEdit->text());
    return mFormatter->getObjectValue(mLineEdit->text());
}

std::optional<QVariant> FormatterLineEditAdaptor::endEditing()
{
    const std::optional<QVariant> value = objectValue();
    if (!value) {
        platform::beep();
        return std::nullopt;
    }
    if (mFormatter) {
        if (const std::optional<QString> text = mFormatter->stringForObjectValue(*value))
            if (*text != mLineEdit->text())
                show(*text, NSMakeRange(static_cast<NSUInteger>(text->size()), 0), static_cast<int>(text->size()));
    }
    return value;
}

void FormatterLineEditAdaptor::keepFocus()
{
    QPointer<QLineEdit> lineEdit = mLineEdit;
    // Setting the focus inside the focus-out event would compete with the change in progress, so
    // it waits for the event loop. The line edit may be deleted or hidden by then, hence the
    // checks.
    QTimer::singleShot(0, lineEdit, [lineEdit] {
        if (lineEdit && lineEdit->isVisible())
            lineEdit->setFocus(Qt::OtherFocusReason);
    });
}

bool FormatterLineEditAdaptor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != mLineEdit || !mEndsEditing)
        return false;
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A refused text swallows the key, so the line edit does not act on Return; an accepted
        // one lets the key through.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !endEditing())
            return true;
    } else if (event->type() == QEvent::FocusOut) {
        const auto* focus = static_cast<QFocusEvent*>(event);
        // A popup (the context menu) or another window does not end the editing.
        if (focus->reason() != Qt::PopupFocusReason && focus->reason() != Qt::ActiveWindowFocusReason && !endEditing())
            keepFocus();
    }
    // Focus-out events are passed on even after a refusal, so the line edit still handles its loss
    // of focus.
    return false;
}

} // namespace kelmora
