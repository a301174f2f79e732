// Feeds arbitrary bytes to the property-list readers. Whatever reads must write, and what is
// written must read back and write again to the same bytes. The XML reader must give the same
// answer with and without its pre-pass over <data> elements, which an internal DTD subset turns
// off.
#include "platform/plist/PropertyList.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fault(const char* what, const QString& detail)
{
    std::fprintf(stderr, "plist_fuzzer: %s: %s\n", what, detail.toUtf8().constData());
    std::abort();
}

void checkRoundTrip(const QVariant& value)
{
    using platform::PropertyList;
    const auto first = PropertyList::toXml(value);
    if (!first.ok())
        fault("a value read cannot be written", first.errorString());
    const auto back = PropertyList::fromXml(first.value());
    if (!back.ok())
        fault("written XML does not read back", back.errorString());
    const auto second = PropertyList::toXml(back.value());
    if (!second.ok())
        fault("a value read back cannot be written", second.errorString());
    if (second.value() != first.value())
        fault("writing what was read back gives other bytes", QString::fromUtf8(first.value()));
}

void checkNoInternalError(const platform::Result<QVariant>& result)
{
    if (!result.ok() && result.errorString().contains(QLatin1String("Internal error")))
        fault("internal error", result.errorString());
}

// The document with an empty internal DTD subset after its XML declaration.
QByteArray withInternalSubset(QByteArrayView bytes)
{
    QByteArray document = bytes.toByteArray();
    qsizetype at = 0;
    if (document.startsWith("\xEF\xBB\xBF"))
        at = 3;
    while (at < document.size()
           && (document[at] == ' ' || document[at] == '\t' || document[at] == '\n' || document[at] == '\r'))
        ++at;
    if (document.mid(at).startsWith("\xEF\xBB\xBF"))
        at += 3; // the stream reader takes a byte-order mark where fromXml leaves one
    if (document.mid(at).startsWith("<?xml")) {
        const qsizetype close = document.indexOf("?>", at);
        if (close >= 0)
            at = close + 2;
    }
    return document.insert(at, "<!DOCTYPE plist [ ]>");
}

void checkBothXmlPaths(QByteArrayView bytes, const platform::Result<QVariant>& fast)
{
    using platform::PropertyList;
    if (bytes.indexOf("<!DOCTYPE") >= 0)
        return; // a second DOCTYPE would be an error
    const auto slow = PropertyList::fromXml(withInternalSubset(bytes));
    checkNoInternalError(slow);
    if (fast.ok() != slow.ok())
        fault("the XML paths disagree on success", fast.ok() ? slow.errorString() : fast.errorString());
    if (fast.ok()) {
        const auto a = PropertyList::toXml(fast.value());
        const auto b = PropertyList::toXml(slow.value());
        if (a.ok() != b.ok() || (a.ok() && a.value() != b.value()))
            fault("the XML paths read different values", QString::fromUtf8(bytes.toByteArray()));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using platform::PropertyList;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    const auto any = PropertyList::fromData(bytes);
    checkNoInternalError(any);
    if (any.ok())
        checkRoundTrip(any.value());

    const auto xml = PropertyList::fromXml(bytes);
    checkNoInternalError(xml);
    checkBothXmlPaths(bytes, xml);
    if (xml.ok())
        checkRoundTrip(xml.value());

    const auto text = PropertyList::fromText(QString::fromUtf8(bytes));
    if (text.ok())
        checkRoundTrip(text.value());
    return 0;
}
