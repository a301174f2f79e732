/*
 * Keeps one process-wide table of widget factories by class name, behind a mutex.
 */
#include "platform/nib/NibClassRegistry.h"

#include <QHash>

#include <mutex>

namespace platform {
namespace {

struct Registry {
    std::mutex mutex;
    QHash<QString, NibClassRegistry::Factory> factories;
};

Registry& registry()
{
    // Made on first use, so registrations from static objects in other source files find it
    // whatever their order.
    static Registry instance;
    return instance;
}

} // namespace

void NibClassRegistry::registerClass(const QString& className, Factory factory)
{
    Registry& r = registry();
    const std::lock_guard lock(r.mutex);
    r.factories.insert(className, std::move(factory));
}

bool NibClassRegistry::contains(const QString& className)
{
    Registry& r = registry();
    const std::lock_guard lock(r.mutex);
    return r.factories.contains(className);
}

QWidget* NibClassRegistry::create(const QString& className, QWidget* parent)
{
    Factory factory;
    {
        Registry& r = registry();
        const std::lock_guard lock(r.mutex);
        // The factory is copied and called after the lock is gone, so a constructor that itself
        // loads a nib can use the registry.
        factory = r.factories.value(className);
    }
    return factory ? factory(parent) : nullptr;
}

} // namespace platform
