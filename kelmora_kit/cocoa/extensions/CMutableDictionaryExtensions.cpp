/*
 * Merges one map into another in place.
 */
#include "kelmora_kit/cocoa/extensions/CMutableDictionaryExtensions.h"

void addEntriesFromDictionaryReplacing(QVariantMap& dictionary, const QVariantMap& entries, bool replacing)
{
    // Without replacing, merging {a: 2, b: 3} into {a: 1} gives {a: 1, b: 3}.
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        if (replacing || !dictionary.contains(it.key()))
            dictionary.insert(it.key(), it.value());
}
