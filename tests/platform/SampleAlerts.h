/*
 * Builds sample alerts as plain values, a new one on each call, so a test can change its alert
 * without affecting another test.
 */
#pragma once

// Alerts the presenter tests show: a three-button question and a one-button notice.
#include "platform/services/Alert.h"

#include <QString>

namespace alerttest {

inline platform::Alert unsavedQuestion()
{
    return platform::Alert{.style = platform::AlertStyle::Warning,
                           .title = QStringLiteral("Do you want to save the changes?"),
                           .message = QStringLiteral("Your changes will be lost if you don't save them."),
                           .defaultButton = QStringLiteral("Save"),
                           .alternateButton = QStringLiteral("Cancel"),
                           .otherButton = QStringLiteral("Don't Save")};
}

inline platform::Alert versionAlert()
{
    // The button fields are not named here and keep the defaults that `Alert` gives them, unlike
    // the question above, which sets all three labels.
    return platform::Alert{.style = platform::AlertStyle::Critical,
                           .title = QStringLiteral("Incompatible File Version"),
                           .message = QStringLiteral("The format of this file is more recent.")};
}

} // namespace alerttest
