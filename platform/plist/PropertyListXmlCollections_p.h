#pragma once

// The array and dictionary loops of the two XML property-list readers. A reader provides:
// - bool nextArrayElement(bool& end): moves to the next element of an array, or sets end at its
//   end tag;
// - bool nextDictionaryKey(bool& end, QString& key): reads the next key of a dictionary and moves
//   to its value, or sets end at its end tag;
// - bool readValue(QVariant& value, int depth).
// Each answers false on an error, which ends the loop.
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <utility>

namespace platform::plistxml {

template <typename Reader> bool readArrayElements(Reader& reader, QVariant& value, int depth)
{
    QVariantList list;
    for (;;) {
        bool end = false;
        if (!reader.nextArrayElement(end))
            return false;
        if (end)
            break;
        QVariant element;
        if (!reader.readValue(element, depth + 1))
            return false;
        list.append(std::move(element));
    }
    value = QVariant(std::move(list));
    return true;
}

template <typename Reader> bool readDictionaryEntries(Reader& reader, QVariant& value, int depth)
{
    QVariantMap map;
    for (;;) {
        bool end = false;
        QString key;
        if (!reader.nextDictionaryKey(end, key))
            return false;
        if (end)
            break;
        QVariant element;
        if (!reader.readValue(element, depth + 1))
            return false;
        // Writers sort the keys, so the end is the place; a later equal key wins.
        map.insert(map.cend(), key, element);
    }
    value = QVariant(std::move(map));
    return true;
}

} // namespace platform::plistxml
