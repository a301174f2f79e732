/*
 * Reads a preference file and merges changes into it under a lock shared by the whole folder.
 * merge() locks, reads the current contents, applies the changes and replaces the file in one
 * step, so writers that use this lock do not lose each other's changes. What read() reports
 * decides how it goes on: an unreadable file is left alone, a damaged one is first moved aside,
 * and a missing one starts from no values.
 */
#include "platform/defaults/PreferenceFile.h"

#include "platform/plist/PropertyList.h"
#include "platform/services/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace platform {
namespace {

constexpr auto kLockWait = std::chrono::seconds(3);
constexpr int kMaximumAsideCopies = 100;

// An exclusive flock on the folder's lock file while it lives.
class FolderLock {
public:
    explicit FolderLock(const QString& folder)
    {
        // The lock is on a file of its own because a save replaces the preference file, and a lock
        // on the replaced file would no longer keep others out.
        const QByteArray path = QFile::encodeName(folder + QStringLiteral("/.lock"));
        // Close-on-exec keeps a started program from inheriting the descriptor and holding the
        // lock with it.
        mDescriptor = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (mDescriptor < 0)
            return;
        const auto deadline = std::chrono::steady_clock::now() + kLockWait;
        // The lock is polled every 5 ms without blocking, since a blocking flock could not observe
        // the deadline.
        while (::flock(mDescriptor, LOCK_EX | LOCK_NB) != 0) {
            // A lock held elsewhere or an interrupted call is tried again until the deadline; any
            // other error gives up at once.
            if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline) {
                ::close(mDescriptor);
                mDescriptor = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ~FolderLock()
    {
        if (mDescriptor >= 0)
            ::close(mDescriptor); // releases the lock
    }
    // A copy would close the same descriptor a second time.
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool isLocked() const { return mDescriptor >= 0; }

private:
    int mDescriptor = -1;
};

PreferenceFile::Contents failure(PreferenceFile::Status status, QString problem)
{
    PreferenceFile::Contents contents;
    contents.status = status;
    contents.problem = std::move(problem);
    return contents;
}

// Renames the damaged file to the first free ".corrupt" name; false when none could be taken.
bool setAside(const QString& path)
{
    // The names tried are ".corrupt", then ".corrupt.2" up to ".corrupt.100".
    for (int copy = 1; copy <= kMaximumAsideCopies; ++copy) {
        const QString aside =
            copy == 1 ? path + QStringLiteral(".corrupt") : path + QStringLiteral(".corrupt.%1").arg(copy);
        const QByteArray to = QFile::encodeName(aside);
        // link + unlink never replaces an existing copy.
        if (::link(QFile::encodeName(path).constData(), to.constData()) == 0) {
            ::unlink(QFile::encodeName(path).constData());
            Log::write(QStringLiteral("Preferences: the damaged file %1 was kept as %2.").arg(path, aside));
            return true;
        }
        // Only a name already taken leads to the next one; another error would most likely repeat
        // for each name.
        if (errno != EEXIST)
            break;
    }
    Log::write(
        QStringLiteral("Preferences: the damaged file %1 could not be kept aside; it is not replaced.").arg(path));
    return false;
}

} // namespace

PreferenceFile::PreferenceFile(QString path) : mPath(std::move(path))
{
}

PreferenceFile::Contents PreferenceFile::read() const
{
    QFile file(mPath);
    if (!file.open(QIODevice::ReadOnly)) {
        // A link whose target is missing does not count as existing, yet it is reported as
        // unreadable and not as an absent file, so merge() will not replace it.
        if (!QFileInfo::exists(mPath) && !QFileInfo(mPath).isSymLink())
            return {};
        return failure(Status::Unreadable, file.errorString());
    }
    // One byte beyond the limit is enough to recognise an oversized file without loading all of
    // it.
    const QByteArray bytes = file.read(kMaximumBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return failure(Status::Unreadable, file.errorString());
    if (bytes.size() > kMaximumBytes)
        return failure(Status::Damaged, QStringLiteral("larger than %1 bytes").arg(kMaximumBytes));
    auto plist = PropertyList::fromData(bytes);
    if (!plist)
        return failure(Status::Damaged, plist.errorString());
    if (plist.value().typeId() != QMetaType::QVariantMap)
        return failure(Status::Damaged, QStringLiteral("the root is not a dictionary"));
    Contents contents;
    contents.status = Status::Read;
    contents.values = plist.value().toMap();
    return contents;
}

// Returns the complete merged values, or nothing when the new file was not written, so the caller
// can tell whether its changes are still to be saved.
std::optional<QVariantMap> PreferenceFile::merge(const PreferenceChanges& changes) const
{
    const QString folder = QFileInfo(mPath).path();
    if (!QDir().mkpath(folder)) {
        Log::write(QStringLiteral("Preferences: cannot make the folder %1.").arg(folder));
        return std::nullopt;
    }
    // Held until the function returns, across reading, setting aside and replacing.
    const FolderLock lock(folder);
    if (!lock.isLocked()) {
        Log::write(QStringLiteral("Preferences: cannot lock the folder %1; %2 is written later.").arg(folder, mPath));
        return std::nullopt;
    }

    // Read only after the lock is taken, so the changes are applied to what the last writer left.
    Contents current = read();
    if (current.status == Status::Unreadable) {
        Log::write(QStringLiteral("Preferences: cannot read %1 (%2); it is not replaced.").arg(mPath, current.problem));
        return std::nullopt;
    }
    // Once the damaged file is kept aside, the merge goes on from empty values; if it cannot be
    // kept, nothing is written.
    if (current.status == Status::Damaged && !setAside(mPath))
        return std::nullopt;

    QVariantMap values = std::move(current.values);
    // A change without a value removes its key: {a: 1, b: 2} with a set to 3 and b without a value
    // becomes {a: 3}. Keys not named in the changes keep their values.
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        if (it.value())
            values.insert(it.key(), *it.value());
        else
            values.remove(it.key());
    }

    // Converted before the file is opened, so values that cannot be stored leave the existing file
    // untouched.
    const auto xml = PropertyList::toXml(values);
    if (!xml) {
        Log::write(QStringLiteral("Preferences: cannot write %1: %2").arg(mPath, xml.errorString()));
        return std::nullopt;
    }
    // QSaveFile writes to a temporary file and renames it on commit, so a reader without the lock
    // sees either the old contents or the new.
    QSaveFile file(mPath);
    if (!file.open(QIODevice::WriteOnly)) {
        Log::write(QStringLiteral("Preferences: cannot write %1: %2").arg(mPath, file.errorString()));
        return std::nullopt;
    }
    ::fchmod(file.handle(), 0600);
    file.write(xml.value());
    // commit() also fails after an earlier write error, which is why the result of write() is not
    // tested.
    if (!file.commit()) {
        Log::write(QStringLiteral("Preferences: cannot write %1: %2").arg(mPath, file.errorString()));
        return std::nullopt;
    }
    return values;
}

} // namespace platform
