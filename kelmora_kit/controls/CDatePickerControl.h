#pragma once

#include <QDateTime>
#include <QRect>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <memory>
#include <vector>

class QLineEdit;

namespace kelmora {
class Formatter;
class FormatterLineEditAdaptor;
} // namespace kelmora

// The kind of a date picker cell (the conversion of its format that made it).
using CDatePickerCellRole = int;

namespace kelmora {
enum DatePickerRole : CDatePickerCellRole {
    kDatePickerLiteralRole = 1, // literal text, the label, "%%"
    kDatePickerStepperRole = 2,
    kDatePickerYearRole = 3,          // %Y
    kDatePickerYearInCenturyRole = 4, // %y
    kDatePickerMonthRole = 5,         // %m, %B, %b
    kDatePickerDayRole = 6,           // %d, %e
    kDatePickerWeekdayRole = 7,       // %A, %a
    kDatePickerHour12Role = 8,        // %I
    kDatePickerHour24Role = 9,        // %H
    kDatePickerMinuteRole = 10,       // %M
    kDatePickerSecondRole = 11,       // %S
    kDatePickerAMPMRole = 12,         // %p
    kDatePickerDurationDaysRole = 13, // %D
    kDatePickerDurationHoursRole = 14 // %J
};
inline constexpr int kDatePickerNoField = -1;
} // namespace kelmora

// A control for a date, a time or a duration: a row of cells laid out from a calendar format
// (numeric and named fields between literal separators, an optional label), a bezel round the
// fields and a stepper at the right. One child line edit edits a field at a time through the
// field's formatter; Up and Down, and the stepper, step a field by calendar arithmetic in local
// time (the day of the month clamped to the target month's length, as the calendar does). A caret
// mark under the fields shows the field the stepper steps; a click in the strip under a field
// moves it there.
//
// The formats and names come from the user's defaults (the locale layer), or from
// setLocaleDictionary() before the setup.
class CDatePickerControl : public QWidget {
    Q_OBJECT
public:
    explicit CDatePickerControl(QWidget* parent = nullptr);
    ~CDatePickerControl() override;

    // The formats and names to build from (keys of LocaleDefaults.h); the user's by default.
    void setLocaleDictionary(const QVariantMap& locale);

    // Date mode. includingDate 1 the long date, 2 the long date abbreviated, 3 the short date
    // (its first "%y" as "%Y" with century), 0 or another value no date fields.
    void setupWithDate(const QDateTime& date, int includingDate, bool includingCenturyInDate, bool includingTime,
                       bool includingSecondsInTime, const QString& label);
    // Duration mode: days, hours and minutes with days, else hours (up to 99) and minutes.
    void setupWithDuration(double seconds, bool includingDays, bool includingSeconds, const QString& label);
    void setupWithFormat(const QString& format, bool abbreviatingDate, const QString& label);
    // The format setupWithDate builds.
    QString formatForDate(int includingDate, bool includingCenturyInDate, bool includingTime,
                          bool includingSecondsInTime) const;

    // Date mode only (else the assertion handler); the date is an instant.
    QDateTime date() const;
    void setDate(const QDateTime& date);
    // Duration mode only, in seconds.
    double duration() const;
    void setDuration(double duration);
    bool isDuration() const { return mIsDuration; }

    // The cells, left to right. Rectangles are in the widget's coordinates.
    int cellCount() const { return static_cast<int>(mCells.size()); }
    CDatePickerCellRole getCellRoleAtIndex(int index) const;
    bool getCellEditableAtIndex(int index) const;
    QRect cellRectAtIndex(int index) const;
    // The text a cell shows; a field's places (0 for other cells).
    QString cellTextAtIndex(int index) const;
    int cellPlacesAtIndex(int index) const;
    int cellIntValueAtIndex(int index) const;
    QRect bezelRect() const;
    // The strip under the fields in which a click moves the caret.
    QRect caretStripRect() const;

    int editingFieldIndex() const { return mEditingFieldIndex; }
    int caretFieldIndex() const { return mCaretFieldIndex; }
    int firstEditableFieldIndex() const;
    QLineEdit* fieldEditor() const { return mFieldEditor; }

    void syncDateToFields();
    void syncFieldsToDate();
    void offsetFieldAtIndex(int index, int by);
    void editField(int index);
    void editFirstField();
    void editLastField();
    // Ends the editing of a field; false (with a beep, the field still edited) when its
    // formatter refuses the text.
    bool finishEditing();
    void setCaretToIndex(int index, bool finishEditing);
    // Ends editing and steps the caret field by value (+1 or -1).
    void stepperAction(int value);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Cell;
    // A rectangle of the layout (y up from the control's bottom) in the widget's coordinates.
    QRect flipped(const QRect& layoutRect) const;
    QRect addCell(std::unique_ptr<Cell> cell, QRect& cursor);
    void addIntCell(QRect& cursor, int places, int min, int max, bool leadingZero, CDatePickerCellRole role);
    void addStringCell(QRect& cursor, const QStringList& choices, int min, bool editable, CDatePickerCellRole role);
    void addSeparatorCell(QRect& cursor, const QString& text);
    void setupStepperCell(int x);
    void setupCaret();
    void sizeToFit();
    void fieldEdited(bool inserted);
    int nextEditableFieldIndex(int from, int step) const;
    void paintCell(QPainter& painter, const Cell& cell) const;
    void drawCaret(QPainter& painter) const;

    int mEditingFieldIndex = kelmora::kDatePickerNoField;
    int mCaretFieldIndex = 0;
    std::vector<std::unique_ptr<Cell>> mCells;
    int mStepperIndex = kelmora::kDatePickerNoField;
    QLineEdit* mFieldEditor = nullptr;
    kelmora::FormatterLineEditAdaptor* mAdaptor = nullptr;
    QDateTime mDate;
    double mDuration = 0;
    QRect mBezelRect; // layout coordinates
    int mLayoutHeight = 0;
    QSize mSize;
    bool mIsDuration = false;
    bool mDurationIncludesDays = false;
    bool mIneligibleForAutocomplete = false;
    QVariantMap mLocale;
    bool mHasLocale = false;
};
