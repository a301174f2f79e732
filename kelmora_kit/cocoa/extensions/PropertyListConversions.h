#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

// The property list in the platform's XML form. A null QByteArray when the value holds something
// no property list can hold; the reason then goes to outError when it is not null.
QByteArray XMLDataFromPropertyList(const QVariant& plist, QString* outError = nullptr);

// The property list in data, in the XML form or the old text form; an invalid QVariant when the
// data is no property list (empty or null data included). The reader's message, or a null
// QString on success, goes to outError when it is not null.
QVariant PropertyListFromXMLData(const QByteArray& data, QString* outError = nullptr);
