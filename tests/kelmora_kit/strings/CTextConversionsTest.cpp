/*
 * Checks conversions between UTF-8 byte strings and QString, and between formatted text fragments
 * and their stored bytes. The plain conversions must carry each character across, including
 * byte-order marks, and put a replacement character where a byte is not valid UTF-8. The rich text
 * tests build a fragment, turn it into bytes and back, then compare both characters and formats.
 * Empty and malformed input must still give a usable fragment.
 */
#include "kelmora_kit/cocoa/strings/CRichTextConversions.h"
#include "kelmora_kit/cocoa/strings/CStdStringConversions.h"

#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

TEST(CStdStringConversions, Utf8BothWays)
{
    const std::string utf8 = "caf\xc3\xa9 \xf0\x9f\x98\x80";
    EXPECT_EQ(ToCocoa(utf8), QStringLiteral("caf\u00e9 \U0001F600"));
    EXPECT_EQ(ToStd(QStringLiteral("caf\u00e9 \U0001F600")), utf8);
    EXPECT_EQ(ToStd(QString()), std::string());
    // Decoding is lenient: the bad byte becomes U+FFFD and its neighbours survive. The literals
    // are split because b is a hex digit and would otherwise be read as part of the escape.
    EXPECT_EQ(ToCocoa(std::string("a\xff"
                                  "b")),
              QStringLiteral("a\ufffd"
                             "b"));

    const std::string text = "text";
    EXPECT_EQ(ToCocoa(&text, QStringLiteral("fallback")), QStringLiteral("text"));
    // A null pointer selects the fallback; a non-null one is decoded and the fallback ignored.
    EXPECT_EQ(ToCocoa(nullptr, QStringLiteral("fallback")), QStringLiteral("fallback"));
}

TEST(CStdStringConversions, ByteOrderMarksAreKept)
{
    // Qt's UTF-8 decoding drops a leading mark by default, so the first two rows need special
    // handling. The last row checks that keeping the mark does not turn off the replacement of bad
    // bytes.
    const std::pair<std::string, QString> cases[] = {
        {"\xEF\xBB\xBF", QStringLiteral("\uFEFF")},
        {"\xEF\xBB\xBF"
         "a",
         QStringLiteral("\uFEFFa")},
        {"a\xEF\xBB\xBF"
         "b",
         QStringLiteral("a\uFEFFb")},
        {"a\xEF\xBB\xBF", QStringLiteral("a\uFEFF")},
        {"\xEF\xBB\xBF\xFF", QStringLiteral("\uFEFF\uFFFD")},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(ToCocoa(bytes), text) << bytes;
        EXPECT_EQ(ToCocoa(&bytes, QString()), text) << bytes;
    }
}

QTextDocumentFragment boldAndPlain()
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("Bold"), bold);
    cursor.insertText(QStringLiteral(" plain \u00e9"), QTextCharFormat());
    // The fragment holds its own copy of the content, so it stays valid after the local document
    // is destroyed.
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
    // charFormat() describes the character before the cursor: position 2 looks at the "o" of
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
    // The third input needs its explicit length of 11, because it contains a NUL that would
    // otherwise end it after two bytes. Results are not compared; it is enough that each
    // conversion returns.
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
