#pragma once

#include "platform/desktop/DesktopSettings.h"

namespace platform {

// The backend of a desktop that lets programs change none of its settings.
class NoDesktopSettings final : public DesktopSettings {
public:
    Outcome setDesktopPicture(const QString&) override { return Outcome::Unsupported; }
    Outcome setScreenSaverModule(const QString&, const QString&) override { return Outcome::Unsupported; }
};

} // namespace platform
