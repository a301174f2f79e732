#pragma once

#include <QLatin1String>

namespace platform {

// Names of the editing actions that the standard text widgets answer (TextEditingTarget).
namespace StandardActions {
inline constexpr QLatin1String undo{"undo"};
inline constexpr QLatin1String redo{"redo"};
inline constexpr QLatin1String cut{"cut"};
inline constexpr QLatin1String copy{"copy"};
inline constexpr QLatin1String paste{"paste"};
inline constexpr QLatin1String deleteSelection{"delete"};
inline constexpr QLatin1String selectAll{"selectAll"};
} // namespace StandardActions

} // namespace platform
