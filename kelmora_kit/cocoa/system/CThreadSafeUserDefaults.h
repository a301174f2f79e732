#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace platform {
class UserDefaults;
} // namespace platform

// A gateway to the preference domains of any application (the current one, "loginwindow",
// "com.apple.screensaver" ...) that threads other than the main thread may use. Every method
// holds the preference store's one lock for its whole work.
//
// An empty application name means the current application's domain. A missing key reads as an
// invalid QVariant; setting an invalid QVariant removes the key. Writes report nothing (a
// refused domain name changes nothing). hostSpecific chooses this host's values instead of any
// host's; synchronizing makes a read first, and a write afterwards, synchronise the domain with
// its file.
class CThreadSafeUserDefaults {
public:
    // The process-wide instance, made at the first call (also when two threads make that call
    // at once) and never destroyed. It works on platform::UserDefaults::standard().
    static CThreadSafeUserDefaults& sharedInstance();

    // A gateway to `store`, or to whatever store is the standard one at each call.
    explicit CThreadSafeUserDefaults(platform::UserDefaults* store = nullptr);

    QVariant objectForKeyForApplicationSynchronizingHostSpecific(const QString& key, const QString& application,
                                                                 bool synchronizing, bool hostSpecific) const;
    void setObjectForKeyForApplicationSynchronizingHostSpecific(const QVariant& object, const QString& key,
                                                                const QString& application, bool synchronizing,
                                                                bool hostSpecific) const;
    void removeObjectForKeyForApplicationSynchronizingHostSpecific(const QString& key, const QString& application,
                                                                   bool synchronizing, bool hostSpecific) const;
    QVariantMap domainForApplicationSynchronizingHostSpecific(const QString& application, bool synchronizing,
                                                              bool hostSpecific) const;
    // Synchronises the application's values for any host and for this host; true when their
    // changes could be written.
    bool synchronizeDomainForApplication(const QString& application) const;

    // Any host.
    QVariant objectForKeyForApplicationSynchronizing(const QString& key, const QString& application,
                                                     bool synchronizing) const;
    void setObjectForKeyForApplicationSynchronizing(const QVariant& object, const QString& key,
                                                    const QString& application, bool synchronizing) const;
    void removeObjectForKeyForApplicationSynchronizing(const QString& key, const QString& application,
                                                       bool synchronizing) const;
    QVariantMap domainForApplicationSynchronizing(const QString& application, bool synchronizing) const;

    // The current application, any host, no synchronisation.
    QVariant objectForKey(const QString& key) const;
    void setObjectForKey(const QVariant& object, const QString& key) const;
    void removeObjectForKey(const QString& key) const;

private:
    platform::UserDefaults& store() const;

    platform::UserDefaults* mStore;
};
