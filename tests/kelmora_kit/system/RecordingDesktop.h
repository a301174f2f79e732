#pragma once

#include "platform/desktop/DesktopSettings.h"

#include <QStringList>

namespace kittest {

// A desktop backend that records what it is asked and answers `outcome`.
class RecordingDesktop final : public platform::DesktopSettings {
public:
    Outcome setDesktopPicture(const QString& path) override
    {
        calls.append(QStringLiteral("picture ") + path);
        return outcome;
    }
    Outcome setScreenSaverModule(const QString& name, const QString& path) override
    {
        calls.append(QStringLiteral("saver ") + name + QLatin1Char(' ') + path);
        return outcome;
    }
    QStringList calls;
    Outcome outcome = Outcome::Done;
};

} // namespace kittest
