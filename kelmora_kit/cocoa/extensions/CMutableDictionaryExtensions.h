#pragma once

#include <QVariantMap>

// Adds the entries of `entries` to `dictionary`: all of them, replacing existing values, when
// `replacing`; else only those whose keys `dictionary` lacks.
void addEntriesFromDictionaryReplacing(QVariantMap& dictionary, const QVariantMap& entries, bool replacing);
