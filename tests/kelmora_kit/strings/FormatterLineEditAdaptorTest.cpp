/*
 * Drives a QLineEdit with simulated keys, pastes and focus changes, and checks what the attached
 * formatter lets through. A test makes its formatter, calls attach() once the fixture has given
 * the field the focus, sends input, and then compares the field's text, cursor or selection with
 * the value the formatter holds. Texts the field signals are gathered in shownTexts, so the typing
 * and password tests can also prove that refused or plain text did not appear even for a moment.
 * Where the end of editing matters, beeps are counted as well.
 */
#include "kelmora_kit/cocoa/strings/FormatterLineEditAdaptor.h"

#include "kelmora_kit/cocoa/strings/CFixedIntFormatter.h"
#include "kelmora_kit/cocoa/strings/CPasswordFormatter.h"
#include "platform/services/Beep.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>
#include <memory>

namespace {

// A window with the formatted line edit and a plain one to move the focus to.
class AdaptorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        // The layout hands both line edits to the window as children, so deleting the window
        // deletes them and these raw pointers own nothing.
        field = new QLineEdit;
        other = new QLineEdit;
        layout->addWidget(field);
        layout->addWidget(other);
        window->show();
        window->activateWindow();
        // Qt gives keyboard focus only within the active window, so this wait must come before
        // setFocus(). A fatal failure here makes Google Test skip the test body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        field->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(field->hasFocus());
    }

    void attach(kelmora::Formatter* formatter)
    {
        adaptor = new kelmora::FormatterLineEditAdaptor(field, formatter);
        // Connected after the adaptor is built, so a text set by its constructor is not recorded.
        QObject::connect(field, &QLineEdit::textChanged, [this](const QString& text) { shownTexts << text; });
    }

    void paste(const QString& text)
    {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    }

    std::unique_ptr<QWidget> window;
    QLineEdit* field = nullptr;
    QLineEdit* other = nullptr;
    kelmora::FormatterLineEditAdaptor* adaptor = nullptr;
    QStringList shownTexts;
};

TEST_F(AdaptorTest, TypingPasteAndBackspacePassTheFormatter)
{
    CFixedIntFormatter formatter(2, 0, 59, true, true);
    attach(&formatter);
    platform::ScopedBeepCounter beeps;

    // Partial text is judged by its characters and length, not its range: the letter is dropped,
    // 75 passes although the maximum is 59, and the 1 is refused as a third digit.
    QTest::keyClicks(field, "7a");
    EXPECT_EQ(field->text(), QStringLiteral("7"));
    EXPECT_EQ(field->cursorPosition(), 1);
    QTest::keyClicks(field, "51");
    EXPECT_EQ(field->text(), QStringLiteral("75"));

    // A refused edit brings back the selection it replaced.
    field->setSelection(0, 1);
    QTest::keyClick(field, Qt::Key_X);
    EXPECT_EQ(field->text(), QStringLiteral("75"));
    EXPECT_EQ(field->selectedText(), QStringLiteral("7"));

    // A paste is taken or refused as a whole, so "1a" does not leave its 1 behind. The 4 then
    // replaces the selected 7 of 75, giving 45 with the cursor behind the 4.
    paste(QStringLiteral("1a"));
    EXPECT_EQ(field->text(), QStringLiteral("75"));
    EXPECT_EQ(field->selectedText(), QStringLiteral("7"));
    paste(QStringLiteral("4"));
    EXPECT_EQ(field->text(), QStringLiteral("45"));
    EXPECT_EQ(field->cursorPosition(), 1);

    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->text(), QString());
    QTest::keyClicks(field, "75");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(field->text(), QStringLiteral("59")); // clamped at the end of editing
    // Refused keys and pastes are silent, and clamping leaves nothing to refuse when editing ends.
    EXPECT_EQ(beeps.count(), 0);
    for (const QString& shown : shownTexts)
        EXPECT_TRUE(shown.size() <= 2 && std::all_of(shown.begin(), shown.end(), [](QChar c) { return c.isDigit(); }))
            << shown.toStdString();
}

TEST_F(AdaptorTest, UndoPassesTheFormatter)
{
    CFixedIntFormatter formatter(2, 0, 59, true, true);
    attach(&formatter);
    QTest::keyClicks(field, "12");
    // One undo takes back both typed digits, and one redo restores both.
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QString());
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(field->text(), QStringLiteral("12"));
    // The undone text is judged like any edit: after the refused third digit, undo still works.
    QTest::keyClick(field, Qt::Key_3);
    EXPECT_EQ(field->text(), QStringLiteral("12"));
    EXPECT_EQ(adaptor->objectValue(), QVariant(12));
}

TEST_F(AdaptorTest, RefusedTextAtTheEndOfEditingBeepsAndKeepsTheFocus)
{
    // With the last argument false, 75 is refused at the end of editing instead of becoming 59.
    // Return beeps once; trying to leave beeps again and brings the focus back.
    CFixedIntFormatter formatter(2, 0, 59, true, false);
    attach(&formatter);
    platform::ScopedBeepCounter beeps;
    QTest::keyClicks(field, "75");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(beeps.count(), 1);
    EXPECT_EQ(field->text(), QStringLiteral("75"));

    other->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(beeps.count(), 2);
    EXPECT_TRUE(field->hasFocus());

    // Backspace leaves 7, which is in range, so the focus may move without another beep and the
    // text is padded to two digits.
    QTest::keyClick(field, Qt::Key_Backspace);
    other->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(beeps.count(), 2);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(field->text(), QStringLiteral("07"));
}

TEST_F(AdaptorTest, PasswordShowsOnlyBullets)
{
    CPasswordFormatter formatter;
    attach(&formatter);
    const QString three(3, QChar(0x2022));

    QTest::keyClicks(field, "abc");
    EXPECT_EQ(field->text(), three);
    EXPECT_EQ(formatter.stringValue(), QStringLiteral("abc"));
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(formatter.stringValue(), QStringLiteral("ab"));
    paste(QStringLiteral("xyz"));
    EXPECT_EQ(formatter.stringValue(), QStringLiteral("abxyz"));
    EXPECT_EQ(field->cursorPosition(), 5);
    // Two steps left from position 5 reach position 3, so Delete removes the y of "abxyz".
    QTest::keyClick(field, Qt::Key_Left);
    QTest::keyClick(field, Qt::Key_Left);
    QTest::keyClick(field, Qt::Key_Delete);
    EXPECT_EQ(formatter.stringValue(), QStringLiteral("abxz"));

    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QString(4, QChar(0x2022)));
    // Undo must not bring back an earlier password: two attempts leave the value as it was.
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(formatter.stringValue(), QStringLiteral("abxz"));

    adaptor->setStringValue(QStringLiteral("outside"));
    EXPECT_EQ(field->text(), QString(7, QChar(0x2022)));
    QTest::keyClick(field, Qt::Key_End);
    // Typing does not extend a value set from outside. Even with the cursor at its end, the q
    // replaces the whole of "outside".
    QTest::keyClick(field, Qt::Key_Q);
    EXPECT_EQ(formatter.stringValue(), QStringLiteral("q"));

    for (const QString& shown : shownTexts)
        EXPECT_TRUE(std::all_of(shown.begin(), shown.end(), [](QChar c) { return c == QChar(0x2022); }))
            << shown.toStdString();
}

} // namespace
