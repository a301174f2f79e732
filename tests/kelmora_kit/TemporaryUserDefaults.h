#pragma once

// A preference store in a temporary folder that stands in for the application's while it lives.
#include "platform/defaults/ScopedStandardUserDefaults.h"
#include "platform/defaults/UserDefaults.h"

#include <QTemporaryDir>

#include <memory>

namespace kittest {

class TemporaryUserDefaults {
public:
    TemporaryUserDefaults() : mStore(std::make_unique<platform::UserDefaults>(location())), mScope(*mStore) {}

    platform::UserDefaults& store() { return *mStore; }
    // Another store on the same folder, as another process has it.
    std::unique_ptr<platform::UserDefaults> otherProcess() const
    {
        return std::make_unique<platform::UserDefaults>(location());
    }
    platform::UserDefaults::Location location() const
    {
        return {mFolder.path(), QStringLiteral("com.zorvane.Trevance"), QStringLiteral("testhost")};
    }

private:
    QTemporaryDir mFolder;
    std::unique_ptr<platform::UserDefaults> mStore;
    platform::ScopedStandardUserDefaults mScope;
};

} // namespace kittest
