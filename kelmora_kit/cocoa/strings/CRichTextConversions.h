#pragma once

#include <QByteArray>
#include <QTextDocumentFragment>

#include <string>

// Rich text as bytes. The bytes are the UTF-8 HTML that Qt's rich-text engine writes for a
// fragment (text with character and block formats; no document attributes, no attachments).

// The rich text of the bytes; empty for no bytes.
QTextDocumentFragment ToCocoaAttributed(const QByteArray& richText);
QTextDocumentFragment ToCocoaAttributed(const std::string& richText);
// The bytes of the whole rich text.
std::string ToStdAttributed(const QTextDocumentFragment& text);
// The UTF-8 bytes of its plain text.
std::string ToStdPlain(const QTextDocumentFragment& text);
std::string AttributedToPlain(const std::string& richText);
