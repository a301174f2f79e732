/*
 * Drives the date picker with key and mouse events in a shown window and checks focus, text, the
 * resulting date and the rendered pixels. The fixture puts the control between two line edits,
 * starts at Sunday, July 5, 2026 and leaves the focus in the left edit, so one Tab enters the
 * control from the left. Key presses go to whichever widget has the focus at that moment, so the
 * tests follow the control's own focus handling from field to field. The pixel tests reuse this
 * window and compare grabbed images at positions taken from the control's cell, bezel and strip
 * rectangles.
 */
#include "kelmora_kit/cocoa/dates/LocaleDefaults.h"
#include "kelmora_kit/controls/CDatePickerControl.h"
#include "platform/services/Beep.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>
#include <memory>

using namespace kelmora;

namespace {

// A window with a line edit, a date picker of the long English date and another line edit.
class DatePickerWidgetTest : public ::testing::Test {
protected:
    // The C locale gives English month and weekday names on any machine, so texts such as "July"
    // and "Friday" can be compared literally.
    void SetUp() override { build(localeDefaultsFromCLibrary(QStringLiteral("C.UTF-8"))); }

    // May run twice in a test: GermanMonthNames calls it again after SetUp. The new window
    // replaces the old one, which deletes its three children, so pointers fetched from the earlier
    // control must not be used afterwards.
    void build(const QVariantMap& dictionary)
    {
        window = std::make_unique<QWidget>();
        auto* layout = new QHBoxLayout(window.get());
        before = new QLineEdit;
        control = new CDatePickerControl;
        after = new QLineEdit;
        layout->addWidget(before);
        layout->addWidget(control);
        layout->addWidget(after);
        control->setLocaleDictionary(dictionary);
        // Sunday, July 5, 2026: weekday, ", ", month, " ", day, ", ", year, stepper.
        control->setupWithDate(QDateTime(QDate(2026, 7, 5), QTime(0, 0)), 1, false, false, false, QString());
        window->show();
        window->activateWindow();
        // Qt reports a focus widget only while a window of the application is active. Without this
        // wait setFocus() would have no visible effect and key() would find no widget to send to.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        before->setFocus();
        QApplication::processEvents();
        QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(1, 1));
    }

    QWidget* focused() const { return QApplication::focusWidget(); }
    // Asks the control each time instead of keeping a pointer, since build() replaces the control.
    QLineEdit* editor() const { return control->fieldEditor(); }
    // Looks up the focus widget at every call, so a run of Tabs moves on from where the last one
    // landed. Some widget must have the focus when this is called.
    void key(int k, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(k), modifiers);
    }

    // Cell indices of the English layout. The separators are cells too and take 1, 3 and 5, which
    // is why the fields lie two apart. Another locale may order its fields differently, so
    // GermanMonthNames finds the month by role instead.
    static constexpr int kMonth = 2, kDay = 4, kYear = 6, kStepper = 7;
    std::unique_ptr<QWidget> window;
    QLineEdit* before = nullptr;
    CDatePickerControl* control = nullptr;
    QLineEdit* after = nullptr;
};

// The weekday cell at 0 is passed over: the first Tab lands on the month at 2. Tab on the last
// field moves the focus out to the next widget and hides the editor.
TEST_F(DatePickerWidgetTest, TabAndBacktabWalkTheFieldsAndLeave)
{
    ASSERT_EQ(control->cellCount(), 8);
    EXPECT_EQ(control->getCellRoleAtIndex(0), kDatePickerWeekdayRole);
    key(Qt::Key_Tab);
    EXPECT_EQ(control->editingFieldIndex(), kMonth);
    EXPECT_EQ(focused(), editor());
    EXPECT_EQ(editor()->selectedText(), QStringLiteral("July"));
    key(Qt::Key_Tab);
    EXPECT_EQ(control->editingFieldIndex(), kDay);
    key(Qt::Key_Tab);
    EXPECT_EQ(control->editingFieldIndex(), kYear);
    key(Qt::Key_Tab);
    EXPECT_EQ(focused(), after);
    EXPECT_EQ(control->editingFieldIndex(), kDatePickerNoField);
    EXPECT_FALSE(editor()->isVisible());

    // Entering backwards starts at the last field, the year, and a Backtab on the month leaves to
    // the left.
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(control->editingFieldIndex(), kYear);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(control->editingFieldIndex(), kMonth);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), before);
    // Each field was entered and left without typing, which must leave the date as it was.
    EXPECT_EQ(control->date(), QDateTime(QDate(2026, 7, 5), QTime(0, 0)));
}

// Completion takes the first month that fits the typed letters and selects the part it added, so
// that the next key replaces it. Backspace removes only that selected part and must not trigger a
// new completion, or the user could never shorten the text.
TEST_F(DatePickerWidgetTest, MonthNamesCompleteUntilABackspace)
{
    platform::ScopedBeepCounter beeps;
    // Entering the field selects the whole of "July", so the "J" typed next replaces it.
    key(Qt::Key_Tab);
    QTest::keyClicks(editor(), "J");
    EXPECT_EQ(editor()->text(), QStringLiteral("January"));
    EXPECT_EQ(editor()->selectedText(), QStringLiteral("anuary"));
    key(Qt::Key_Backspace);
    EXPECT_EQ(editor()->text(), QStringLiteral("J"));
    // "J" is no month: the field keeps the focus with a beep.
    key(Qt::Key_Tab);
    EXPECT_EQ(beeps.count(), 1);
    EXPECT_EQ(control->editingFieldIndex(), kMonth);
    // "Ju" fits June and July; the earlier month wins. The refused Tab must have left the text "J"
    // in place for this to work.
    QTest::keyClicks(editor(), "u");
    EXPECT_EQ(editor()->text(), QStringLiteral("June"));
    EXPECT_EQ(editor()->selectedText(), QStringLiteral("ne"));
    key(Qt::Key_Tab);
    EXPECT_EQ(control->editingFieldIndex(), kDay);
    // Leaving the field stores the month and keeps day and year. The weekday cell follows the new
    // date: June 5, 2026 is a Friday.
    EXPECT_EQ(control->date().date(), QDate(2026, 6, 5));
    EXPECT_EQ(control->cellTextAtIndex(0), QStringLiteral("Friday"));
}

TEST_F(DatePickerWidgetTest, TypedDigitsAreBoundedAndClamped)
{
    control->editField(kYear);
    QTest::keyClicks(editor(), "12345");
    // The year holds four digits, so the fifth is dropped while typing and 1234 remains.
    EXPECT_EQ(editor()->text(), QStringLiteral("1234"));
    key(Qt::Key_Tab);
    EXPECT_EQ(control->date().date(), QDate(1234, 7, 5));

    control->editField(kDay);
    QTest::keyClicks(editor(), "45");
    // A number out of range is not refused like the incomplete month "J": finishEditing() succeeds
    // and the nearest allowed value is stored.
    EXPECT_TRUE(control->finishEditing());
    EXPECT_EQ(control->date().date(), QDate(1234, 7, 31)); // 45 clamped to 31
    control->editField(kYear);
    QTest::keyClicks(editor(), "12");
    EXPECT_TRUE(control->finishEditing());
    EXPECT_EQ(control->date().date(), QDate(1000, 7, 31)); // clamped into 1000 ... 9999
}

// A step changes the date at once, without leaving the field, and selects the new text again. From
// day 5, one Up gives 6 and two Downs give 4, a Saturday.
TEST_F(DatePickerWidgetTest, ArrowKeysStepTheEditedField)
{
    control->editField(kDay);
    key(Qt::Key_Up);
    EXPECT_EQ(editor()->text(), QStringLiteral("6"));
    EXPECT_EQ(editor()->selectedText(), QStringLiteral("6"));
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(control->date().date(), QDate(2026, 7, 4));
    EXPECT_EQ(control->cellTextAtIndex(0), QStringLiteral("Saturday"));
}

TEST_F(DatePickerWidgetTest, StripMovesTheCaretAndTheStepperStepsIt)
{
    const QRect year = control->cellRectAtIndex(kYear);
    const QRect strip = control->caretStripRect();
    // The x of the click picks the field and the y keeps it inside the strip. This moves the caret
    // without opening the editor.
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(year.center().x(), strip.center().y()));
    EXPECT_EQ(control->caretFieldIndex(), kYear);
    EXPECT_EQ(control->editingFieldIndex(), kDatePickerNoField);
    const QRect stepper = control->cellRectAtIndex(kStepper);
    // The stepper works on the caret's field even when nothing is being edited. Its upper part
    // adds one, 2026 to 2027; the two clicks near its lower edge take that back to 2025.
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(stepper.center().x(), stepper.top() + 3));
    EXPECT_EQ(control->date().date(), QDate(2027, 7, 5));
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(stepper.center().x(), stepper.bottom() - 3));
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(stepper.center().x(), stepper.bottom() - 3));
    EXPECT_EQ(control->date().date(), QDate(2025, 7, 5));

    // A click in a field edits it and moves the caret there.
    const QRect day = control->cellRectAtIndex(kDay);
    QTest::mouseClick(control, Qt::LeftButton, {}, day.center());
    EXPECT_EQ(control->editingFieldIndex(), kDay);
    EXPECT_EQ(control->caretFieldIndex(), kDay);
}

TEST_F(DatePickerWidgetTest, GermanMonthNames)
{
    const QVariantMap german = localeDefaultsFromCLibrary(QStringLiteral("de_DE.UTF-8"));
    // An empty dictionary means the C library lacks the locale, so the test is skipped rather than
    // failed.
    if (german.isEmpty())
        GTEST_SKIP() << "de_DE.UTF-8 is not installed (scripts/bootstrap installs it)";
    build(german);
    int month = kDatePickerNoField;
    for (int i = 0; i < control->cellCount(); ++i)
        if (control->getCellRoleAtIndex(i) == kDatePickerMonthRole)
            month = i;
    // Stops here if no cell has the month role, since the index is used for cell access below.
    ASSERT_NE(month, kDatePickerNoField);
    EXPECT_EQ(control->cellTextAtIndex(month), QStringLiteral("Juli"));
    EXPECT_EQ(control->cellTextAtIndex(0), QStringLiteral("Sonntag"));
    control->editField(month);
    // A small "m" also matches: März comes before Mai in the calendar, so it is the completion,
    // written with its capital letter.
    QTest::keyClicks(editor(), "m");
    EXPECT_EQ(editor()->text(), QString::fromUtf8("März"));
    ASSERT_TRUE(control->finishEditing());
    EXPECT_EQ(control->date().date(), QDate(2026, 3, 5));
}

// Pixels of the rendered control.
class DatePickerPixelsTest : public DatePickerWidgetTest {
protected:
    // Pixels are read at widget coordinates, which holds at a device pixel ratio of 1. The fixed
    // format makes pixel values comparable whatever format the grab has.
    QImage image() const { return control->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    static bool isRed(QRgb c) { return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80; }
    // The three channels must nearly agree, and the limit of 235 on red keeps a light background
    // from counting as gray.
    static bool isGray(QRgb c)
    {
        return std::abs(qRed(c) - qGreen(c)) < 12 && std::abs(qGreen(c) - qBlue(c)) < 12 && qRed(c) < 235;
    }
    // Takes the least gray value in the rectangle, edges included, so one dark pixel of a glyph or
    // chevron is enough to find it. An empty rectangle gives 255.
    static int darkest(const QImage& image, const QRect& r)
    {
        int least = 255;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                least = std::min(least, qGray(image.pixel(x, y)));
        return least;
    }
};

TEST_F(DatePickerPixelsTest, CellsBezelOutlineCaretAndGrayWeekday)
{
    // Cells left to right without overlap, the fields inside the bezel, the stepper beside it.
    const QRect bezel = control->bezelRect();
    for (int i = 1; i < control->cellCount(); ++i)
        EXPECT_GE(control->cellRectAtIndex(i).left(), control->cellRectAtIndex(i - 1).right()) << i;
    for (int i = 0; i < kStepper; ++i)
        EXPECT_TRUE(bezel.contains(control->cellRectAtIndex(i))) << i;
    EXPECT_GT(control->cellRectAtIndex(kStepper).left(), bezel.right());
    EXPECT_EQ(bezel.height(), 22);
    EXPECT_EQ(bezel.top(), 0);
    const QRect strip = control->caretStripRect();
    EXPECT_EQ(strip.height(), 9);
    EXPECT_EQ(strip.bottom(), control->height() - 1);
    EXPECT_GT(strip.top(), control->cellRectAtIndex(kMonth).bottom());

    // SetUp left the focus in the line edit, so this image shows the control without its outline.
    QImage unfocused = image();
    // The bezel: a white field with a darker top line.
    const QPoint inside(bezel.right() - 3, bezel.center().y());
    EXPECT_GT(qGray(unfocused.pixel(inside)), 240);
    EXPECT_LT(qGray(unfocused.pixel(bezel.center().x(), bezel.top())), qGray(unfocused.pixel(inside)));
    EXPECT_FALSE(isRed(unfocused.pixel(bezel.center().x(), bezel.top())));

    // Gray weekday text, dark month text.
    const QRect weekday = control->cellRectAtIndex(0);
    const int weekdayDarkest = darkest(unfocused, weekday);
    // Both limits are needed: below 200 there is text at all, above 90 it is not drawn as dark as
    // the month, which must reach below 60.
    EXPECT_LT(weekdayDarkest, 200);
    EXPECT_GT(weekdayDarkest, 90);
    EXPECT_LT(darkest(unfocused, control->cellRectAtIndex(kMonth)), 60);

    // The chevron under the caret field (the month), none under the year.
    const auto stripUnder = [&](int index) {
        // QRect::bottom() is the last row inside, so the difference of the two bottoms is the
        // number of rows below the bezel.
        const QRect cell = control->cellRectAtIndex(index);
        // The rows of the strip below the bezel.
        return QRect(cell.left(), bezel.bottom() + 1, cell.width(), strip.bottom() - bezel.bottom());
    };
    // No click has been made yet, so the month is where the caret starts.
    EXPECT_LT(darkest(unfocused, stripUnder(kMonth)), 200);
    EXPECT_TRUE(isGray(unfocused.pixel(control->cellRectAtIndex(kMonth).center().x(), strip.bottom() - 3)));
    EXPECT_GT(darkest(unfocused, stripUnder(kYear)), 230); // the window background

    // Focused (a click in the strip), the bezel is outlined in red; the caret moved to the year.
    QTest::mouseClick(control, Qt::LeftButton, {},
                      QPoint(control->cellRectAtIndex(kYear).center().x(), strip.center().y()));
    // The strip click must also give the control the focus, though no field editor opens; the red
    // outline below depends on it.
    ASSERT_TRUE(control->hasFocus());
    QImage focusedImage = image();
    EXPECT_TRUE(isRed(focusedImage.pixel(bezel.center().x(), bezel.top())));
    EXPECT_TRUE(isRed(focusedImage.pixel(bezel.left(), bezel.center().y())));
    EXPECT_LT(darkest(focusedImage, stripUnder(kYear)), 200);
    EXPECT_GT(darkest(focusedImage, stripUnder(kMonth)), 230);

    after->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(isRed(image().pixel(bezel.center().x(), bezel.top())));
}

} // namespace
