#pragma once

#include "platform/services/Result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>
#include <QVariant>

namespace platform {

// Property lists: trees of QVariant holding QString, any integer type, double (or float), bool,
// QDateTime, QByteArray, QVariantList and QVariantMap.
//
// The writer produces the published XML form byte for byte as the platform writes it. The
// readers take the XML form and the old text form ({ key = value; }, ( a, b ), <0fbd>, quoted
// and bare strings), and give back the whole tree or an error message, never a partial tree.
// Values read from XML: integers as qlonglong (qulonglong above its range), reals as double,
// dates as UTC QDateTime; the text form has only QString, QByteArray, lists and maps.
class PropertyList {
public:
    // Arrays and dictionaries nest at most this deep, in reading and in writing.
    static constexpr int kMaximumDepth = 512;

    // The XML form of the property list, or an error for a value no property list can hold
    // (an unsupported type, an invalid date or one outside the years 1 to 9999, nesting too deep).
    static Result<QByteArray> toXml(const QVariant& plist);

    // Reads UTF-8 bytes in the XML form.
    static Result<QVariant> fromXml(QByteArrayView data);
    // Reads text in the old text form.
    static Result<QVariant> fromText(QStringView text);
    // Reads UTF-8 bytes in either text form, telling them apart by their first characters.
    static Result<QVariant> fromData(QByteArrayView data);
    // Reads decoded text in either text form.
    static Result<QVariant> fromString(QStringView text);
};

} // namespace platform
