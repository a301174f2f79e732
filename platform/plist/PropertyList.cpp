/*
 * Picks the reader for a property list whose form is unknown. Both entry points set a leading byte
 * order mark aside, look at the first characters, and hand the input to fromXml or fromText. The
 * look works through an accessor, so the same test serves raw bytes and UTF-16 units.
 */
#include "platform/plist/PropertyList.h"

#include "platform/text/Utf8Validation.h"

#include <QString>

namespace platform {
namespace {

bool isLeadingSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

bool isAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// True when the text begins like the XML form: a declaration, a DOCTYPE or comment, or one of
// the form's elements. Every element name holds a letter that is no hex digit, so "<0fbd>" and
// "<dead beef>" stay data of the text form.
template <typename Text> bool looksLikeXml(const Text& text, qsizetype size)
{
    qsizetype i = 0;
    while (i < size && isLeadingSpace(char16_t(text(i))))
        ++i;
    if (i >= size || text(i) != u'<')
        return false;
    ++i;
    if (i < size && (text(i) == u'?' || text(i) == u'!'))
        return true;
    QString name;
    // Eight letters are enough, as the longest element name, "integer", has seven: "<integers>"
    // gives "integers" and matches nothing, while "<plist version" stops at the space with
    // "plist".
    while (i < size && isAsciiLetter(char16_t(text(i))) && name.size() < 8)
        name.append(QChar(char16_t(text(i++))));
    static const QStringList kElements = {QStringLiteral("plist"),   QStringLiteral("dict"), QStringLiteral("array"),
                                          QStringLiteral("string"),  QStringLiteral("data"), QStringLiteral("date"),
                                          QStringLiteral("integer"), QStringLiteral("real"), QStringLiteral("true"),
                                          QStringLiteral("false"),   QStringLiteral("key")};
    return kElements.contains(name);
}

} // namespace

Result<QVariant> PropertyList::fromData(QByteArrayView data)
{
    using Result = Result<QVariant>;
    if (data.isEmpty())
        return Result::failure(QStringLiteral("The data is empty."));
    if (data.startsWith("bplist"))
        return Result::failure(QStringLiteral("Binary property lists are not read."));
    QByteArrayView body = data.startsWith("\xEF\xBB\xBF") ? data.sliced(3) : data;
    // Going through uchar keeps bytes above 0x7F from sign-extending; the test compares only
    // ASCII, so nothing needs decoding yet.
    if (looksLikeXml([&](qsizetype i) { return char16_t(uchar(body[i])); }, body.size()))
        return fromXml(data);
    // Checked before decoding, since QString::fromUtf8 would silently put U+FFFD in place of bad
    // bytes. The offset counts from the start of data, byte order mark included.
    const qsizetype invalid = firstInvalidUtf8Offset(data);
    if (invalid >= 0)
        return Result::failure(QStringLiteral("The data is not UTF-8 text (byte 0x%1 at offset %2 is invalid).")
                                   .arg(uchar(data[invalid]), 2, 16, QLatin1Char('0'))
                                   .arg(invalid));
    return fromText(QString::fromUtf8(body));
}

Result<QVariant> PropertyList::fromString(QStringView text)
{
    if (text.isEmpty())
        return Result<QVariant>::failure(QStringLiteral("The text is empty."));
    QStringView body = text.startsWith(QChar(0xFEFF)) ? text.sliced(1) : text;
    if (looksLikeXml([&](qsizetype i) { return body[i].unicode(); }, body.size()))
        return fromXml(body.toUtf8());
    // The mark may still be there; the text reader skips it itself.
    return fromText(text);
}

} // namespace platform
