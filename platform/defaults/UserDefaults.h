#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <map>
#include <memory>
#include <mutex>
#include <utility>

class QTimer;

namespace platform {

// The preference store: property-list files, one per domain, in the application's folder.
//
// A domain is the application's own (named by its desktop file name, "com.zorvane.Trevance")
// or any other name; each has values for any host ("<domain>.plist") and values for this host
// only ("<domain>.<host>.plist"). Keys are free text: "DocumentFrame /tmp/a b//c.trevance" is
// one key. Values are property-list values and keep their types; a value is stored as it reads
// back from the file (integers as qlonglong, or qulonglong above its range; reals as double;
// dates in UTC to the second).
//
// A domain is read on first use and kept. A change marks its domain for writing: one second
// later a timer on the store's thread writes every changed domain; synchronize() writes at once.
// A write re-reads the file under a lock and applies only this store's changes (removals
// included), so stores of other processes keep theirs; it also picks up their values.
//
// Every member may be called from any thread: all of them take mutex(), which callers may hold
// around several calls to make them one step.
class UserDefaults : public QObject {
    Q_OBJECT
public:
    enum class Host { Any, Current };

    struct Location {
        QString folder;            // where the domain files are
        QString applicationDomain; // the application's own domain
        QString hostName;          // names the host-specific files

        // $XDG_CONFIG_HOME/<application name in lower case>, the desktop file name (without
        // ".desktop"; the application name when there is none) and the machine's host name.
        static Location forApplication();
    };

    explicit UserDefaults(Location location, QObject* parent = nullptr);
    // Writes what is still unwritten.
    ~UserDefaults() override;

    // The process-wide store, made at the first call, which must come after the application
    // object exists; it lives on the application's thread, writes when the application is about
    // to quit and is never destroyed.
    static UserDefaults& standard();
    // The location the standard store uses when it is made later; false once it exists.
    static bool setStandardLocation(const Location& location);

    const Location& location() const { return mLocation; }
    std::recursive_mutex& mutex() const { return mMutex; }

    // The registration domain: values answered for keys that the application's domain lacks.
    // It lives in memory only and is never written.
    void registerDefaults(const QVariantMap& defaults);
    QVariantMap registeredDefaults() const;

    // The application's domain, searched in this host's values, then any host's, then the
    // registered values; an invalid QVariant when the key is in none of them.
    QVariant objectForKey(const QString& key) const;
    // Typed reads; the given fallback when the value is missing or of another kind. Numbers
    // convert among themselves and to bool; strings "YES"/"true"/"NO"/"false" and numerals
    // convert to bool and numbers.
    bool boolForKey(const QString& key, bool fallback = false) const;
    qlonglong integerForKey(const QString& key, qlonglong fallback = 0) const;
    double doubleForKey(const QString& key, double fallback = 0.0) const;
    QString stringForKey(const QString& key) const;
    QVariantList arrayForKey(const QString& key) const;
    QVariantMap dictionaryForKey(const QString& key) const;
    QByteArray dataForKey(const QString& key) const;

    // Writes the application's domain for any host; an invalid QVariant removes the key. A value
    // no property list can hold is a programming error, reported to the assertion handler.
    void setObject(const QVariant& value, const QString& key);
    void setBool(bool value, const QString& key) { setObject(QVariant(value), key); }
    void setInteger(qlonglong value, const QString& key) { setObject(QVariant(value), key); }
    void setDouble(double value, const QString& key) { setObject(QVariant(value), key); }
    void removeObjectForKey(const QString& key) { setObject(QVariant(), key); }

    // Any domain (empty: the application's), without the registered values. Refused domain
    // names (see isValidPreferenceDomainName) answer nothing and change nothing, and the
    // setters then answer false.
    QVariant valueForKeyInDomain(const QString& key, const QString& domain, Host host) const;
    bool setValueForKeyInDomain(const QVariant& value, const QString& key, const QString& domain, Host host);
    bool removeValueForKeyInDomain(const QString& key, const QString& domain, Host host)
    {
        return setValueForKeyInDomain(QVariant(), key, domain, host);
    }
    QVariantMap valuesInDomain(const QString& domain, Host host) const;

    // Writes the domain's changes now and reads what others wrote meanwhile; false when the
    // name is refused or the file could not be written (its changes stay for a later try).
    bool synchronizeDomain(const QString& domain, Host host);
    // synchronizeDomain() of every domain this store has read.
    bool synchronize();

    // The file of a domain; empty for a refused name.
    QString filePath(const QString& domain, Host host) const;

    // Whether changes wait to be written, and (asked on the store's thread) whether the timer
    // that writes them is running.
    bool hasUnwrittenChanges() const;
    bool isWriteScheduled() const;
    // What the timer runs: writes every changed domain.
    void writeChanges();

signals:
    // Values of a domain changed, here or (found by a synchronisation) in the file.
    void valuesChanged(const QString& domain, bool currentHost, const QStringList& keys);

private:
    friend class ScopedStandardUserDefaults;
    static UserDefaults* exchangeStandardOverride(UserDefaults* store);

    struct Domain;
    using DomainKey = std::pair<QString, bool>; // name, current host

    QString resolvedDomainName(const QString& domain) const;
    Domain* domainFor(const QString& name, Host host) const;
    void load(Domain& domain) const;
    bool write(Domain& domain);
    void replaceValues(Domain& domain, QVariantMap values);
    void scheduleWrite();
    void startWriteTimer();

    Location mLocation;
    mutable std::recursive_mutex mMutex;
    mutable std::map<DomainKey, std::unique_ptr<Domain>> mDomains;
    QVariantMap mRegistered;
    QTimer* mWriteTimer = nullptr;
    bool mWriteRequested = false;
};

} // namespace platform
