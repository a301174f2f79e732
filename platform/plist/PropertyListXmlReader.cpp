// The XML form: UTF-8 only, and no entity declarations (refused before the stream reader could
// expand any). Documents in the form the writers produce go through the direct reader, every
// other one through the full reader on QXmlStreamReader.
#include "platform/plist/PropertyList.h"
#include "platform/plist/PropertyListXmlDirectReader_p.h"
#include "platform/plist/PropertyListXmlScalars_p.h"
#include "platform/plist/PropertyListXmlStreamReader_p.h"
#include "platform/text/Utf8Validation.h"

#include <optional>

namespace platform {
namespace {

// True when the prolog (before the root element) declares an entity. Checked on the raw bytes
// because the stream reader expands parameter entities while it reads the DTD.
bool prologDeclaresEntity(QByteArrayView bytes)
{
    const char* data = bytes.data();
    const qsizetype size = bytes.size();
    auto startsWithAt = [&](qsizetype i, QByteArrayView what) {
        return i + what.size() <= size && QByteArrayView(data + i, what.size()) == what;
    };
    for (qsizetype i = 0; i < size; ++i) {
        if (data[i] != '<')
            continue;
        if (startsWithAt(i, "<!ENTITY"))
            return true;
        if (startsWithAt(i, "<!--")) {
            const qsizetype end = bytes.indexOf("-->", i + 4);
            if (end < 0)
                return false;
            i = end + 2;
        } else if (startsWithAt(i, "<?")) {
            const qsizetype end = bytes.indexOf("?>", i + 2);
            if (end < 0)
                return false;
            i = end + 1;
        } else if (i + 1 < size && data[i + 1] != '!') {
            return false; // the root element
        }
    }
    return false;
}

} // namespace

Result<QVariant> PropertyList::fromXml(QByteArrayView data)
{
    using Result = Result<QVariant>;
    if (data.isEmpty())
        return Result::failure(QStringLiteral("The data is empty."));
    const qsizetype invalid = firstInvalidUtf8Offset(data);
    if (invalid >= 0)
        return Result::failure(QStringLiteral("The data is not UTF-8 text (byte 0x%1 at offset %2 is invalid).")
                                   .arg(uchar(data[invalid]), 2, 16, QLatin1Char('0'))
                                   .arg(invalid));
    // A byte-order mark and white space before the declaration are let pass, as the platform does.
    if (data.startsWith("\xEF\xBB\xBF"))
        data = data.sliced(3);
    qint64 lineOffset = 0;
    qsizetype start = 0;
    while (start < data.size() && plistxml::isXmlSpace(char16_t(uchar(data[start])))) {
        if (data[start] == '\n')
            ++lineOffset;
        ++start;
    }
    data = data.sliced(start);
    if (prologDeclaresEntity(data))
        return Result::failure(QStringLiteral("Entity declarations are not allowed."));
    if (std::optional<QVariant> value = plistxml::readDirectly(data))
        return Result::success(std::move(*value));
    return plistxml::readWithStreamReader(data, lineOffset);
}

} // namespace platform
