#pragma once

#include <QString>

namespace trevance {

// A task name may be as long as a file holds; every place that shows one lays out a bounded form.
inline constexpr qsizetype kShownNameLength = 256;

// The name when it has at most maximumLength UTF-16 units; else its start, cut at the last
// character boundary within maximumLength (inside an overlong cluster of combining marks when
// there is no boundary), followed by U+2026. Costs O(maximumLength), whatever the name's length.
QString shownName(const QString& name, qsizetype maximumLength = kShownNameLength);

} // namespace trevance
