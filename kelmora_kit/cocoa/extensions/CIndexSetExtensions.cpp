/*
 * Copies the set's range, which std::set already keeps ascending and free of duplicates.
 */
#include "kelmora_kit/cocoa/extensions/CIndexSetExtensions.h"

QList<unsigned> allIndexes(const std::set<unsigned>& indexes)
{
    return QList<unsigned>(indexes.begin(), indexes.end());
}
