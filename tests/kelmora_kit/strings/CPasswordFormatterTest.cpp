/*
 * Drives a formatter that shows bullets while it keeps the real text, passing it the same
 * arguments a text field would pass on each edit. The formatter has state: an edit is understood
 * against the text left by the edits before it, so every test starts with a new object and first
 * builds up the text it needs. A helper performs one edit and hands back the replacement, and the
 * tests then compare the shown text, the stored text and, in most cases, the selection.
 */
#include "kelmora_kit/cocoa/strings/CPasswordFormatter.h"

#include "kelmora_kit/cocoa/strings/CStringUtilities.h"

#include <gtest/gtest.h>

namespace {

QString bullets(int count)
{
    return QString(count, QChar(0x2022));
}

// One edit; `partial` becomes the replacement the formatter answers (it always answers one).
bool edit(CPasswordFormatter& formatter, QString& partial, NSRange& selection, const QString& original,
          NSRange replaced)
{
    // The fallback word keeps the helper from reading an empty optional: the expectation above it
    // records the failure, and later comparisons then fail with a readable value.
    std::optional<QString> replacement;
    const bool valid = formatter.isPartialStringValidProposedSelectedRangeOriginalStringOriginalSelectedRange(
        partial, selection, original, replaced, replacement);
    EXPECT_TRUE(replacement.has_value());
    partial = replacement.value_or(QStringLiteral("none"));
    return valid;
}

// Types `text` into an empty field, one character at a time.
void typeInto(CPasswordFormatter& formatter, const QString& text)
{
    // For "ab", the second step starts from one bullet, proposes a bullet plus "b" with the caret
    // at 2, and replaces the empty range {1, 0}. The field must then show two bullets. The
    // formatter has to be empty at the start.
    for (int i = 0; i < text.size(); ++i) {
        QString next = bullets(i) + text.at(i);
        NSRange caret = NSMakeRange(static_cast<NSUInteger>(i + 1), 0);
        // False is the expected answer even for ordinary typing, since the proposed text holds a
        // readable character and has to be swapped for bullets. A failed assertion leaves only
        // this helper, so callers check the stored text afterwards.
        ASSERT_FALSE(edit(formatter, next, caret, bullets(i), NSMakeRange(static_cast<NSUInteger>(i), 0)));
        ASSERT_EQ(next, bullets(i + 1));
    }
}

// One edit of a field whose real text is `before`: the replaced range, the text and caret the
// edit proposes, and then what the field shows, the real text and the selection.
struct PasswordEdit {
    const char* name;
    QString before;
    NSRange replaced;
    QString proposed;
    NSUInteger caret;
    QString shown;
    QString real;
    NSRange selection;
};

TEST(CPasswordFormatter, EditsAsRows)
{
    // The inserted length follows from the lengths alone. In "replace a selection", the proposal
    // has 2 characters and 3 - 2 = 1 old one remains, so 1 was inserted: "Z" takes the place of
    // "ab" and gives "Zc". In the bullet row the proposal equals the old display, so only the
    // replaced range tells that "b" changed.
    const PasswordEdit rows[] = {
        {"type into empty", "", {0, 0}, "a", 1, bullets(1), "a", {1, 0}},
        {"type at the end", "ab", {2, 0}, bullets(2) + "c", 3, bullets(3), "abc", {3, 0}},
        {"backspace at the end", "abc", {2, 1}, bullets(2), 2, bullets(2), "ab", {2, 0}},
        {"type in the middle", "abc", {1, 0}, bullets(1) + "X" + bullets(2), 2, bullets(4), "aXbc", {2, 0}},
        {"replace a selection", "abc", {0, 2}, "Z" + bullets(1), 1, bullets(2), "Zc", {1, 0}},
        {"paste over a selection", "abc", {1, 1}, bullets(1) + "pq" + bullets(1), 3, bullets(4), "apqc", {3, 0}},
        {"delete forward", "abc", {0, 1}, bullets(2), 0, bullets(2), "bc", {0, 0}},
        {"type a bullet itself", "abc", {1, 1}, bullets(3), 2, bullets(3), QString("a") + QChar(0x2022) + "c", {2, 0}},
    };
    for (const PasswordEdit& row : rows) {
        SCOPED_TRACE(row.name);
        CPasswordFormatter formatter;
        typeInto(formatter, row.before);
        ASSERT_EQ(formatter.stringValue(), row.before);
        QString partial = row.proposed;
        NSRange selection = NSMakeRange(row.caret, 0);
        EXPECT_FALSE(edit(formatter, partial, selection, bullets(static_cast<int>(row.before.size())), row.replaced));
        EXPECT_EQ(partial, row.shown);
        EXPECT_EQ(formatter.stringValue(), row.real);
        EXPECT_EQ(selection, row.selection);
    }
}

TEST(CPasswordFormatter, TextSetFromOutsideIsReplacedByTheFirstEdit)
{
    CPasswordFormatter formatter;
    EXPECT_EQ(formatter.getObjectValue(QStringLiteral("secret")), QVariant(QStringLiteral("secret")));
    EXPECT_EQ(formatter.stringValue(), QStringLiteral("secret"));
    EXPECT_EQ(formatter.stringForObjectValue(QStringLiteral("secret")), bullets(6));
    // The bullets the field shows are not a new text.
    formatter.getObjectValue(bullets(6));
    EXPECT_EQ(formatter.stringValue(), QStringLiteral("secret"));

    // The same edit after typed text would append. Here the six stored characters are dropped
    // along with their bullets, so the caret moves from 7 to 1.
    QString partial = bullets(6) + "x";
    NSRange selection = NSMakeRange(7, 0);
    EXPECT_FALSE(edit(formatter, partial, selection, bullets(6), NSMakeRange(6, 0)));
    EXPECT_EQ(formatter.stringValue(), QStringLiteral("x"));
    EXPECT_EQ(partial, bullets(1));
    EXPECT_EQ(selection, NSMakeRange(1, 0));
}

TEST(CPasswordFormatter, RangesBeyondTheTextsAreClamped)
{
    CPasswordFormatter formatter;
    QString partial = QStringLiteral("ab");
    NSRange selection = NSMakeRange(2, 0);
    edit(formatter, partial, selection, QString(), NSMakeRange(0, 0));
    ASSERT_EQ(formatter.stringValue(), QStringLiteral("ab"));
    partial = bullets(2);
    // With the location held to the end of the two characters, no replaced length remains, and 2 -
    // 2 = 0 characters were inserted, so the text must stay as it was.
    selection = NSMakeRange(NSNotFound, 0);
    edit(formatter, partial, selection, bullets(2), NSMakeRange(NSNotFound, 5));
    EXPECT_EQ(formatter.stringValue(), QStringLiteral("ab"));
    EXPECT_EQ(partial, bullets(2));
}

} // namespace
