/*
 * Carries rich text between HTML bytes and QTextDocumentFragment; the plain text of HTML is
 * reached by parsing it into a fragment first and then dropping the formats.
 */
#include "kelmora_kit/cocoa/strings/CRichTextConversions.h"

#include "kelmora_kit/cocoa/strings/CStdStringConversions.h"

QTextDocumentFragment ToCocoaAttributed(const QByteArray& richText)
{
    // Empty bytes skip the HTML parser and give an empty fragment.
    if (richText.isEmpty())
        return QTextDocumentFragment();
    return QTextDocumentFragment::fromHtml(QString::fromUtf8(richText));
}

QTextDocumentFragment ToCocoaAttributed(const std::string& richText)
{
    return ToCocoaAttributed(QByteArray::fromStdString(richText));
}

std::string ToStdAttributed(const QTextDocumentFragment& text)
{
    return text.toHtml().toStdString();
}

std::string ToStdPlain(const QTextDocumentFragment& text)
{
    return ToStd(text.toPlainText());
}

std::string AttributedToPlain(const std::string& richText)
{
    return ToStdPlain(ToCocoaAttributed(richText));
}
