#pragma once

#include "kelmora_kit/cocoa/strings/Formatter.h"

#include <QObject>
#include <QPointer>
#include <QValidator>

class QLineEdit;

namespace kelmora {

// Puts a Formatter on a QLineEdit. The line edit applies an edit before it validates it, so the
// adaptor keeps the last text and selection that stood; every change (typing, paste, cut, drop,
// the line edit's undo and redo, and text set from code) is put, as the line edit's validator
// and before any signal tells of it, to the formatter's long partial-string test as (new text,
// caret) against (that text, the range the edit replaced). A refused edit brings back the kept
// text and selection, or shows the formatter's replacement; either starts a new undo history,
// so undo never brings back a text the formatter did not let stand.
//
// Ending the editing (focus leaving, Return or Enter, or endEditing()) asks the formatter for the
// value of the text: a refused text beeps and the line edit keeps (or takes back) the focus; an
// accepted one is shown as the formatter shows its value.
//
// Set the text only through the adaptor. Neither the line edit nor the formatter is owned; the
// adaptor is a child of the line edit.
class FormatterLineEditAdaptor : public QObject {
    Q_OBJECT
public:
    FormatterLineEditAdaptor(QLineEdit* lineEdit, Formatter* formatter);
    ~FormatterLineEditAdaptor() override;

    QLineEdit* lineEdit() const;
    Formatter* formatter() const { return mFormatter; }
    // Another formatter for the text that follows (the text is set afresh by the caller).
    void setFormatter(Formatter* formatter);

    // A text set from outside: the formatter's value of it, shown as the formatter shows it (the
    // text itself when the formatter refuses it). The whole text is selected.
    void setStringValue(const QString& string);
    // A value, shown as the formatter shows it (empty for a value of the wrong kind).
    void setObjectValue(const QVariant& value);
    // The text and selection as they stand, taken as accepted (a completion, say).
    void setTextAndSelection(const QString& text, NSRange selection);

    // Whether Return, Enter and the focus leaving end the editing here (the default); an owner
    // that ends it itself turns this off.
    void setEndsEditing(bool endsEditing) { mEndsEditing = endsEditing; }

    // The current selection; the caret is an empty range.
    NSRange selectedRange() const;
    // The formatter's value of the current text, or nothing when it refuses it.
    std::optional<QVariant> objectValue();
    // Ends the editing: the value of the text, which the line edit then shows as the formatter
    // shows it; nothing when the formatter refuses the text, with a beep.
    std::optional<QVariant> endEditing();

    // Gives the focus back to the line edit once the focus change in progress is done (a refused
    // text keeps it).
    void keepFocus();

signals:
    // A user edit stood (as made or as the formatter replaced it); `inserted` when it put typed or
    // pasted characters into the text (a deletion or a refused edit did not).
    void textAccepted(bool inserted);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Validator;
    QValidator::State judge(QString& text, int& caret);
    void textEdited(const QString& text);
    void recordSelection();
    void show(const QString& text, NSRange selection, int caret);

    QPointer<QLineEdit> mLineEdit;
    Formatter* mFormatter;
    QString mLastText;
    NSRange mLastSelection;
    int mLastCaret = 0;
    std::optional<NSRange> mPendingSelection;
    int mPendingCaret = 0;
    bool mLastEditInserted = false;
    bool mApplying = false;
    bool mEndsEditing = true;
};

} // namespace kelmora
