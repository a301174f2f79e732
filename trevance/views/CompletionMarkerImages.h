#pragma once

#include "platform/graphics/Image.h"

#include <QLatin1StringView>

namespace trevance {

// The preference that chooses the marker of completed days: 1 bullets, any other value stars.
inline constexpr QLatin1StringView kCompletionMarkerPreferenceKey{"CompletionMarker"};
inline constexpr int kBulletCompletionMarker = 1;

// The marker images of completed days, each loaded once from the main bundle.
struct CompletionMarkerImages {
    platform::Image normal;
    platform::Image gray; // for days that lie in the future

    // The pair the preference names.
    static const CompletionMarkerImages& forPreference();
    static const CompletionMarkerImages& forMarker(int marker);
    // The image resource of that name, empty when it is missing.
    static platform::Image imageNamed(const QString& name);
};

} // namespace trevance
