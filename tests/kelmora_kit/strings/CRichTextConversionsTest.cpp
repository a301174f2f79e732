/*
 * Sends formatted text to bytes and back, then checks that the characters and the bold run survive
 * and that the plain-text conversions agree with each other. Empty and malformed input goes
 * through the same reading functions.
 */
#include "kelmora_kit/cocoa/strings/CRichTextConversions.h"

#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

QTextDocumentFragment boldAndPlain()
{
    // The fragment takes its own copy of the content, so it stays valid after this local document
    // is destroyed.
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("Bold"), bold);
    cursor.insertText(QStringLiteral(" plain \u00e9"), QTextCharFormat());
    return QTextDocumentFragment(&document);
}

TEST(CRichTextConversions, RoundTripKeepsTextAndFormats)
{
    const std::string bytes = ToStdAttributed(boldAndPlain());
    const QTextDocumentFragment back = ToCocoaAttributed(bytes);
    EXPECT_EQ(back.toPlainText(), QStringLiteral("Bold plain \u00e9"));

    QTextDocument document;
    QTextCursor(&document).insertFragment(back);
    QTextCursor cursor(&document);
    // A cursor reports the format of the character before it: position 2 looks at the "o" of
    // "Bold", position 8 at the "a" of "plain".
    cursor.setPosition(2);
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
    cursor.setPosition(8);
    EXPECT_NE(cursor.charFormat().fontWeight(), QFont::Bold);

    EXPECT_EQ(ToStdPlain(back), "Bold plain \xc3\xa9");
    EXPECT_EQ(AttributedToPlain(bytes), "Bold plain \xc3\xa9");
    EXPECT_EQ(ToCocoaAttributed(QByteArray::fromStdString(bytes)).toPlainText(), back.toPlainText());
}

TEST(CRichTextConversions, NoBytesGiveEmptyText)
{
    EXPECT_TRUE(ToCocoaAttributed(QByteArray()).isEmpty());
    EXPECT_TRUE(ToCocoaAttributed(std::string()).isEmpty());
    EXPECT_EQ(AttributedToPlain(std::string()), std::string());
}

TEST(CRichTextConversions, ArbitraryBytesGiveTextNotACrash)
{
    // The explicit length of 11, four raw bytes plus seven letters, keeps the zero byte from
    // ending the third input early.
    const QByteArray inputs[] = {
        QByteArray("{\\rtf1\\ansi hello}"),
        QByteArray("<b><i><table><tr><td>unclosed"),
        QByteArray("\xff\xfe\x00\x01garbage", 11),
        QByteArray(10000, '<'),
    };
    for (const QByteArray& input : inputs)
        (void)ToCocoaAttributed(input).toPlainText();
}

} // namespace
