/*
 * Answers preference reads from per-domain copies in memory and carries changes back to the files
 * in batches. Reads and writes reach a domain through domainFor(), which loads its file on first
 * use. A setter updates values for readers and changes for the next merge, then starts the timer
 * through scheduleWrite(). The timer, a synchronisation, the destructor and application exit end
 * in write(), whose merged result replaces the copy through replaceValues(). One recursive mutex
 * guards this state and stays held while valuesChanged is emitted, so a slot called directly may
 * call the store again.
 */
#include "platform/defaults/UserDefaults.h"

#include "platform/defaults/PreferenceDomainName.h"
#include "platform/defaults/PreferenceFile.h"
#include "platform/plist/PropertyList.h"
#include "platform/plist/PropertyListValues.h"
#include "platform/services/AssertionHandler.h"
#include "platform/services/Log.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <optional>
#include <vector>

namespace platform {

// One file and its copy in memory. Readers see values, which already include the entries of
// changes; changes exists separately so that a merge can tell this store's edits from keys that
// were merely read.
struct UserDefaults::Domain {
    Domain(QString name, bool currentHost, const QString& path)
        : name(std::move(name)), currentHost(currentHost), file(path)
    {
    }

    QString name;
    bool currentHost;
    PreferenceFile file;
    // The outcome of the latest read or write. synchronizeDomain() compares against it to log a
    // file that cannot be read once rather than at each call.
    PreferenceFile::Status status = PreferenceFile::Status::Missing;
    QVariantMap values;        // the file's values with this store's changes applied
    PreferenceChanges changes; // this store's changes not yet written
};

namespace {

constexpr int kWriteDelayMilliseconds = 1000;

// Atomic because standard() reads it without taking a lock.
std::atomic<UserDefaults*> gStandardOverride{nullptr};
// Guards gStandardLocation and gStandardMade together, so a location is either taken up by the
// standard store or refused, never accepted too late.
std::mutex gStandardLocationMutex;
std::optional<UserDefaults::Location> gStandardLocation;
bool gStandardMade = false;
UserDefaults* gStandard = nullptr;

// A plain function without arguments, as qAddPostRoutine() requires; it therefore finds the store
// through gStandard.
void writeStandardChanges()
{
    if (gStandard)
        gStandard->writeChanges();
}

// The value as it reads back from a file: a write and a read make the types and precision of
// every value the same here as in another store that reads the file.
QVariant storedForm(const QVariant& value, const QString& key)
{
    // For example, an int 3 goes out as XML text and comes back as a qlonglong 3, so a reader gets
    // the same type before and after the file is written.
    const auto xml = PropertyList::toXml(value);
    PLATFORM_ASSERT(xml.ok(), "UserDefaults",
                    QStringLiteral("Attempt to store a value that is not a property-list value for the key \"%1\": %2")
                        .arg(key, xml.errorString()));
    auto readBack = PropertyList::fromXml(xml.value());
    PLATFORM_ASSERT(
        readBack.ok(), "UserDefaults",
        QStringLiteral("The value for the key \"%1\" does not read back: %2").arg(key, readBack.errorString()));
    return std::move(readBack).value();
}

// Copies that share no data with the store. Qt's implicit sharing is safe across threads, but
// a value handed to another thread then keeps the store's buffers alive there; separate copies
// keep every thread's values its own (and checkers of thread safety quiet).
QString separateCopy(const QString& text)
{
    return text.isNull() ? QString() : QString(text.constData(), text.size());
}

// Containers are copied element by element through recursion, because copying just the outer list
// or map would leave the strings and byte arrays inside it shared.
QVariant separateCopy(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return separateCopy(value.toString());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return QByteArray(bytes.constData(), bytes.size());
    }
    case QMetaType::QVariantList: {
        QVariantList copy;
        for (const QVariant& element : value.toList())
            copy.append(separateCopy(element));
        return copy;
    }
    case QMetaType::QVariantMap: {
        QVariantMap copy;
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            copy.insert(separateCopy(it.key()), separateCopy(it.value()));
        return copy;
    }
    case QMetaType::QDateTime:
        // Rebuilding from milliseconds since the epoch keeps the instant and gives the copy UTC as
        // its time zone.
        return QDateTime::fromMSecsSinceEpoch(value.toDateTime().toMSecsSinceEpoch(), Qt::UTC);
    default:
        // Numbers, booleans and the like are copied by their meta type. An invalid QVariant also
        // comes here and stays invalid, so a missing key still reads as missing.
        return QVariant(value.metaType(), value.constData());
    }
}

// Wrapping the map in a QVariant selects the overload above, whose map case does the deep copy;
// passing the map itself would call this function again.
QVariantMap separateCopy(const QVariantMap& map)
{
    return separateCopy(QVariant(map)).toMap();
}

// Replaces the characters that cannot occur in a Unix file name, so the text stays one path
// component: "a/b" becomes "a_b".
QString fileNamePart(QString text)
{
    for (QChar& c : text)
        if (c == QLatin1Char('/') || c.isNull())
            c = QLatin1Char('_');
    return text;
}

} // namespace

UserDefaults::Location UserDefaults::Location::forApplication()
{
    const QString application = QCoreApplication::applicationName();
    Location location;
    QString folderName = fileNamePart(application.toLower());
    // A leading dot is refused as well as an empty name, since a name such as ".." would lead out
    // of the configuration folder.
    if (folderName.isEmpty() || folderName.startsWith(QLatin1Char('.')))
        folderName = QStringLiteral("kelmora");
    location.folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') + folderName;
    location.applicationDomain = QGuiApplication::desktopFileName();
    // The suffix ".desktop" has 8 characters, so "a.b.desktop" becomes "a.b".
    if (location.applicationDomain.endsWith(QLatin1String(".desktop")))
        location.applicationDomain.chop(8);
    if (location.applicationDomain.isEmpty())
        location.applicationDomain = application;
    location.hostName = fileNamePart(QSysInfo::machineHostName());
    if (location.hostName.isEmpty())
        location.hostName = QStringLiteral("localhost");
    return location;
}

// The timer is a child of the store, so moveToThread() in standard() takes it along and its
// timeout runs on the store's new thread.
UserDefaults::UserDefaults(Location location, QObject* parent)
    : QObject(parent), mLocation(std::move(location)), mWriteTimer(new QTimer(this))
{
    mWriteTimer->setSingleShot(true);
    mWriteTimer->setInterval(kWriteDelayMilliseconds);
    connect(mWriteTimer, &QTimer::timeout, this, &UserDefaults::writeChanges);
}

UserDefaults::~UserDefaults()
{
    writeChanges();
}

UserDefaults& UserDefaults::standard()
{
    // The override comes first, so while one is set this call neither creates the standard store
    // nor needs an application object.
    if (UserDefaults* store = gStandardOverride.load(std::memory_order_acquire))
        return *store;
    // A function-local static: two first callers on two threads get the same store.
    static UserDefaults* const instance = [] {
        QCoreApplication* application = QCoreApplication::instance();
        PLATFORM_ASSERT(application != nullptr, "UserDefaults",
                        QStringLiteral("The preference store is used before the application object exists."));
        Location location;
        {
            // Marking the store as made and reading the location happen under one lock;
            // setStandardLocation() then sees either no store yet or a refusal.
            const std::lock_guard lock(gStandardLocationMutex);
            gStandardMade = true;
            location = gStandardLocation ? *gStandardLocation : Location::forApplication();
        }
        auto* store = new UserDefaults(std::move(location));
        // The first caller may be a worker thread whose event loop never runs or ends early. The
        // write timer needs the application's loop, so the store moves there.
        if (store->thread() != application->thread())
            store->moveToThread(application->thread());
        connect(application, &QCoreApplication::aboutToQuit, store, &UserDefaults::writeChanges);
        // Set before the post routine is registered, because that routine reads it. The routine
        // runs when the application object is destroyed and catches changes made after
        // aboutToQuit, or when no event loop ran.
        gStandard = store;
        qAddPostRoutine(writeStandardChanges);
        return store;
    }();
    return *instance;
}

bool UserDefaults::setStandardLocation(const Location& location)
{
    const std::lock_guard lock(gStandardLocationMutex);
    if (gStandardMade)
        return false;
    gStandardLocation = location;
    return true;
}

// Returns the store replaced, or null if there was none, which lets a scope restore exactly what
// it found.
UserDefaults* UserDefaults::exchangeStandardOverride(UserDefaults* store)
{
    return gStandardOverride.exchange(store, std::memory_order_acq_rel);
}

// Adds to what was registered earlier; a key registered again takes the newer value. Values go
// through storedForm() so that a default has the same type as a value read from a file.
void UserDefaults::registerDefaults(const QVariantMap& defaults)
{
    const std::lock_guard lock(mMutex);
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it)
        mRegistered.insert(separateCopy(it.key()), storedForm(it.value(), it.key()));
}

QVariantMap UserDefaults::registeredDefaults() const
{
    const std::lock_guard lock(mMutex);
    return separateCopy(mRegistered);
}

QVariant UserDefaults::objectForKey(const QString& key) const
{
    const std::lock_guard lock(mMutex);
    // This host's values are tried first, so they hide a value for any host under the same key.
    // The empty name stands for the application's domain.
    for (const Host host : {Host::Current, Host::Any}) {
        if (const Domain* domain = domainFor(QString(), host)) {
            const auto it = domain->values.constFind(key);
            if (it != domain->values.cend())
                return separateCopy(it.value());
        }
    }
    return separateCopy(mRegistered.value(key));
}

void UserDefaults::setObject(const QVariant& value, const QString& key)
{
    setValueForKeyInDomain(value, key, QString(), Host::Any);
}

QVariant UserDefaults::valueForKeyInDomain(const QString& key, const QString& domain, Host host) const
{
    const std::lock_guard lock(mMutex);
    const Domain* found = domainFor(domain, host);
    return found ? separateCopy(found->values.value(key)) : QVariant();
}

bool UserDefaults::setValueForKeyInDomain(const QVariant& value, const QString& key, const QString& domain, Host host)
{
    const std::lock_guard lock(mMutex);
    // Stays empty for a removal. The conversion comes before the domain lookup, so a value that
    // cannot be stored is reported even if the domain name is then refused.
    std::optional<QVariant> stored;
    if (value.isValid())
        stored = storedForm(value, key);
    Domain* found = domainFor(domain, host);
    if (!found)
        return false;
    const QString ownKey = separateCopy(key);
    if (stored)
        found->values.insert(ownKey, *stored);
    else
        found->values.remove(ownKey);
    // Recorded even if the value is the same or the removed key was absent, since the file may
    // differ by now. A later change to the key replaces the entry: setting and then removing it
    // leaves one removal.
    found->changes.insert(ownKey, std::move(stored));
    scheduleWrite();
    emit valuesChanged(found->name, found->currentHost, QStringList{key});
    return true;
}

QVariantMap UserDefaults::valuesInDomain(const QString& domain, Host host) const
{
    const std::lock_guard lock(mMutex);
    const Domain* found = domainFor(domain, host);
    return found ? separateCopy(found->values) : QVariantMap();
}

bool UserDefaults::synchronizeDomain(const QString& domain, Host host)
{
    const std::lock_guard lock(mMutex);
    Domain* found = domainFor(domain, host);
    if (!found)
        return false;
    // The merge reads the file again anyway, so pending changes need no separate read. Reading
    // alone would drop them from values until the next write.
    if (!found->changes.isEmpty())
        return write(*found);
    PreferenceFile::Contents contents = found->file.read();
    switch (contents.status) {
    // A missing file counts as an empty one: values known before are dropped and their keys are
    // reported as changed.
    case PreferenceFile::Status::Missing:
    case PreferenceFile::Status::Read:
        found->status = contents.status;
        replaceValues(*found, std::move(contents.values));
        return true;
    case PreferenceFile::Status::Damaged:
    case PreferenceFile::Status::Unreadable:
        // Keep the values known so far; the file is dealt with when the domain is written.
        if (found->status != contents.status)
            Log::write(
                QStringLiteral("Preferences: %1 cannot be read (%2).").arg(found->file.path(), contents.problem));
        found->status = contents.status;
        // A damaged file still counts as success because a merge can move it aside and write anew;
        // an unreadable one is never written over.
        return contents.status == PreferenceFile::Status::Damaged;
    }
    return false;
}

bool UserDefaults::synchronize()
{
    const std::lock_guard lock(mMutex);
    // The keys are gathered first, so a domain that a valuesChanged slot loads during the loop is
    // not visited in this pass.
    std::vector<DomainKey> keys;
    for (const auto& entry : mDomains)
        if (entry.second)
            keys.push_back(entry.first);
    bool ok = true;
    for (const DomainKey& key : keys)
        ok = synchronizeDomain(key.first, key.second ? Host::Current : Host::Any) && ok;
    return ok;
}

QString UserDefaults::filePath(const QString& domain, Host host) const
{
    const QString name = resolvedDomainName(domain);
    if (name.isEmpty())
        return QString();
    // With folder "/c", domain "a.b" and host "h" this gives "/c/a.b.h.plist" for the current host
    // and "/c/a.b.plist" for any host.
    const QString base = mLocation.folder + QLatin1Char('/') + name;
    return host == Host::Current ? base + QLatin1Char('.') + mLocation.hostName + QStringLiteral(".plist")
                                 : base + QStringLiteral(".plist");
}

bool UserDefaults::hasUnwrittenChanges() const
{
    const std::lock_guard lock(mMutex);
    for (const auto& entry : mDomains)
        if (entry.second && !entry.second->changes.isEmpty())
            return true;
    return false;
}

bool UserDefaults::isWriteScheduled() const
{
    // After a change made on another thread this stays false until the queued startWriteTimer()
    // has run.
    const std::lock_guard lock(mMutex);
    return mWriteTimer->isActive();
}

void UserDefaults::writeChanges()
{
    const std::lock_guard lock(mMutex);
    // Cleared before writing, so that a change made by a valuesChanged slot during the loop
    // schedules a write of its own. A domain whose write fails keeps its changes for a later call.
    mWriteRequested = false;
    for (auto& entry : mDomains)
        if (entry.second && !entry.second->changes.isEmpty())
            write(*entry.second);
}

// An empty argument means the application's own domain, and an empty result means refused. With
// host "h", the domain "a.h" is refused because "a.h.plist" already belongs to domain "a" on that
// host.
QString UserDefaults::resolvedDomainName(const QString& domain) const
{
    const QString name = domain.isEmpty() ? mLocation.applicationDomain : domain;
    // A name ending in ".<host>" would share its file with another domain's host-specific file.
    if (!isValidPreferenceDomainName(name) || name.endsWith(QLatin1Char('.') + mLocation.hostName))
        return QString();
    return name;
}

// The caller must hold the mutex. The pointer stays good after later insertions, because each
// Domain is allocated on its own and entries are not erased. Reads are const yet may load a
// domain, hence the mutable map.
UserDefaults::Domain* UserDefaults::domainFor(const QString& name, Host host) const
{
    const QString resolved = resolvedDomainName(name);
    if (resolved.isEmpty()) {
        Log::write(QStringLiteral("Preferences: the domain name \"%1\" is refused.")
                       .arg(QString(name.isEmpty() ? mLocation.applicationDomain : name)
                                .replace(QChar(0), QStringLiteral("\\0"))));
        return nullptr;
    }
    const DomainKey key{resolved, host == Host::Current};
    if (const auto found = mDomains.find(key); found != mDomains.end())
        return found->second.get();
    // The map outlives this call, so its key and the Domain get text that shares nothing with the
    // caller's string.
    const QString ownName = separateCopy(resolved);
    auto domain = std::make_unique<Domain>(ownName, key.second, filePath(ownName, host));
    load(*domain);
    return mDomains.emplace(DomainKey{ownName, key.second}, std::move(domain)).first->second.get();
}

// Emits no signal, unlike a later re-read: before the first load there are no earlier values to
// compare with.
void UserDefaults::load(Domain& domain) const
{
    PreferenceFile::Contents contents = domain.file.read();
    domain.status = contents.status;
    domain.values = std::move(contents.values);
    if (contents.status == PreferenceFile::Status::Damaged || contents.status == PreferenceFile::Status::Unreadable)
        Log::write(QStringLiteral("Preferences: %1 cannot be read (%2); its values are not used.")
                       .arg(domain.file.path(), contents.problem));
}

bool UserDefaults::write(Domain& domain)
{
    auto merged = domain.file.merge(domain.changes);
    if (!merged)
        return false;
    // The changes are cleared before replaceValues() emits its signal; clearing them afterwards
    // would lose a change that a slot makes in response. After a failed merge they stay untouched.
    domain.changes.clear();
    domain.status = PreferenceFile::Status::Read;
    replaceValues(domain, std::move(*merged));
    return true;
}

// Going from {a:1, b:2, d:5} to {a:1, b:3, c:4} reports b, c and d: the first loop finds new and
// differing keys, the second finds removed ones. After a write, this store's own changes are
// already in the old values and so are not reported twice.
void UserDefaults::replaceValues(Domain& domain, QVariantMap values)
{
    QStringList changed;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const auto old = domain.values.constFind(it.key());
        if (old == domain.values.cend() || !strictlyEqual(old.value(), it.value()))
            changed.append(it.key());
    }
    for (auto it = domain.values.cbegin(); it != domain.values.cend(); ++it)
        if (!values.contains(it.key()))
            changed.append(it.key());
    // The new values are in place before the signal, so a slot that reads the store sees them.
    domain.values = std::move(values);
    if (!changed.isEmpty()) {
        changed.sort();
        emit valuesChanged(domain.name, domain.currentHost, changed);
    }
}

// Called with the mutex held. Later changes do not restart a pending delay, so a steady stream of
// changes cannot postpone the write forever.
void UserDefaults::scheduleWrite()
{
    if (mWriteRequested)
        return;
    mWriteRequested = true;
    // A QTimer can only be started from its own thread, so other threads queue the start there.
    if (QThread::currentThread() == thread())
        startWriteTimer();
    else
        QMetaObject::invokeMethod(this, &UserDefaults::startWriteTimer, Qt::QueuedConnection);
}

void UserDefaults::startWriteTimer()
{
    const std::lock_guard lock(mMutex);
    // A queued call may arrive after writeChanges() has already run; the request is then cleared
    // and the timer stays off.
    if (mWriteRequested && !mWriteTimer->isActive())
        mWriteTimer->start();
}

} // namespace platform
