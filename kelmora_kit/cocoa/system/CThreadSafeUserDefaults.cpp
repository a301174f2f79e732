/*
 * Reads and writes values in the preference domain of a named application, holding the store's
 * mutex from the synchronisation to the access. The shorter forms fill in any host, the current
 * application or no synchronisation and end in the HostSpecific methods, which take the lock.
 * Removing a key is storing an invalid QVariant. The class keeps no data but the store pointer, so
 * what threads share is the store itself, guarded by its own mutex.
 */
#include "kelmora_kit/cocoa/system/CThreadSafeUserDefaults.h"

#include "platform/defaults/UserDefaults.h"

#include <mutex>

namespace {

platform::UserDefaults::Host hostOf(bool hostSpecific)
{
    return hostSpecific ? platform::UserDefaults::Host::Current : platform::UserDefaults::Host::Any;
}

// The whole application's domain: its values for any host and for this host.
bool synchronizeApplication(platform::UserDefaults& defaults, const QString& application)
{
    // Both are tried before the results are combined, so a failure for any host does not keep this
    // host's values from being synchronised.
    const bool anyHost = defaults.synchronizeDomain(application, platform::UserDefaults::Host::Any);
    const bool thisHost = defaults.synchronizeDomain(application, platform::UserDefaults::Host::Current);
    return anyHost && thisHost;
}

} // namespace

CThreadSafeUserDefaults& CThreadSafeUserDefaults::sharedInstance()
{
    // Made once even when two threads come first together; never destroyed.
    static CThreadSafeUserDefaults* const instance = new CThreadSafeUserDefaults();
    return *instance;
}

// The pointer is borrowed: a store given here must live as long as the gateway is used.
CThreadSafeUserDefaults::CThreadSafeUserDefaults(platform::UserDefaults* store) : mStore(store)
{
}

platform::UserDefaults& CThreadSafeUserDefaults::store() const
{
    // Asked again at each call, so with a null pointer a change of the standard store takes effect
    // at the next call.
    return mStore ? *mStore : platform::UserDefaults::standard();
}

// The lock covers the synchronisation and the read, so no other user of this mutex can change the
// value between them. A failed synchronisation is not reported: the value the store then holds is
// returned.
QVariant CThreadSafeUserDefaults::objectForKeyForApplicationSynchronizingHostSpecific(const QString& key,
                                                                                      const QString& application,
                                                                                      bool synchronizing,
                                                                                      bool hostSpecific) const
{
    platform::UserDefaults& defaults = store();
    const std::lock_guard lock(defaults.mutex());
    if (synchronizing)
        synchronizeApplication(defaults, application);
    return defaults.valueForKeyInDomain(key, application, hostOf(hostSpecific));
}

// The store is changed first and synchronised second, both under one lock. When the store answers
// false, the synchronisation is left out and the caller is not told. The remove methods come here
// with an invalid QVariant as the object.
void CThreadSafeUserDefaults::setObjectForKeyForApplicationSynchronizingHostSpecific(
    const QVariant& object, const QString& key, const QString& application, bool synchronizing, bool hostSpecific) const
{
    platform::UserDefaults& defaults = store();
    const std::lock_guard lock(defaults.mutex());
    if (defaults.setValueForKeyInDomain(object, key, application, hostOf(hostSpecific)) && synchronizing)
        synchronizeApplication(defaults, application);
}

// Takes no lock itself; the set method it calls does.
void CThreadSafeUserDefaults::removeObjectForKeyForApplicationSynchronizingHostSpecific(const QString& key,
                                                                                        const QString& application,
                                                                                        bool synchronizing,
                                                                                        bool hostSpecific) const
{
    setObjectForKeyForApplicationSynchronizingHostSpecific(QVariant(), key, application, synchronizing, hostSpecific);
}

// The domain is read under one lock, so the map cannot mix states from before and after another
// write that takes the same lock.
QVariantMap CThreadSafeUserDefaults::domainForApplicationSynchronizingHostSpecific(const QString& application,
                                                                                   bool synchronizing,
                                                                                   bool hostSpecific) const
{
    platform::UserDefaults& defaults = store();
    const std::lock_guard lock(defaults.mutex());
    if (synchronizing)
        synchronizeApplication(defaults, application);
    return defaults.valuesInDomain(application, hostOf(hostSpecific));
}

// Takes the lock like the reads and writes; false when the part for either host fails.
bool CThreadSafeUserDefaults::synchronizeDomainForApplication(const QString& application) const
{
    platform::UserDefaults& defaults = store();
    const std::lock_guard lock(defaults.mutex());
    return synchronizeApplication(defaults, application);
}

QVariant CThreadSafeUserDefaults::objectForKeyForApplicationSynchronizing(const QString& key,
                                                                          const QString& application,
                                                                          bool synchronizing) const
{
    return objectForKeyForApplicationSynchronizingHostSpecific(key, application, synchronizing, false);
}

void CThreadSafeUserDefaults::setObjectForKeyForApplicationSynchronizing(const QVariant& object, const QString& key,
                                                                         const QString& application,
                                                                         bool synchronizing) const
{
    setObjectForKeyForApplicationSynchronizingHostSpecific(object, key, application, synchronizing, false);
}

void CThreadSafeUserDefaults::removeObjectForKeyForApplicationSynchronizing(const QString& key,
                                                                            const QString& application,
                                                                            bool synchronizing) const
{
    setObjectForKeyForApplicationSynchronizingHostSpecific(QVariant(), key, application, synchronizing, false);
}

QVariantMap CThreadSafeUserDefaults::domainForApplicationSynchronizing(const QString& application,
                                                                       bool synchronizing) const
{
    return domainForApplicationSynchronizingHostSpecific(application, synchronizing, false);
}

// The empty name stands for the current application, and the two false arguments for no
// synchronisation and any host.
QVariant CThreadSafeUserDefaults::objectForKey(const QString& key) const
{
    return objectForKeyForApplicationSynchronizingHostSpecific(key, QString(), false, false);
}

void CThreadSafeUserDefaults::setObjectForKey(const QVariant& object, const QString& key) const
{
    setObjectForKeyForApplicationSynchronizingHostSpecific(object, key, QString(), false, false);
}

void CThreadSafeUserDefaults::removeObjectForKey(const QString& key) const
{
    setObjectForKeyForApplicationSynchronizingHostSpecific(QVariant(), key, QString(), false, false);
}
