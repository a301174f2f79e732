/*
 * Delivers notifications synchronously from a map of observers keyed by increasing ids. A post
 * first collects the ids that match, then looks each one up again just before calling it, so a
 * removed observer simply no longer resolves. Walking the map in id order is what gives
 * registration order. A token holds the center's address and an id, so the center must outlive its
 * active tokens.
 */
#include "platform/notifications/NotificationCenter.h"

#include <vector>

namespace platform {

ObserverToken::ObserverToken(ObserverToken&& other) noexcept : mCenter(other.mCenter), mId(other.mId)
{
    // An emptied source no longer removes the registration when it is destroyed.
    other.mCenter = nullptr;
}

ObserverToken& ObserverToken::operator=(ObserverToken&& other) noexcept
{
    if (this != &other) {
        reset();
        mCenter = other.mCenter;
        mId = other.mId;
        other.mCenter = nullptr;
    }
    return *this;
}

void ObserverToken::reset()
{
    if (mCenter) {
        mCenter->removeObserver(mId);
        mCenter = nullptr;
    }
}

NotificationCenter& NotificationCenter::defaultCenter()
{
    // Never destroyed: tokens held by other process-wide objects may outlive any static.
    static NotificationCenter* center = new NotificationCenter;
    return *center;
}

ObserverToken NotificationCenter::addObserver(const QString& name, const void* object, Observer observer)
{
    // Ids are not reused, so one collected by a running post cannot come to mean a later observer.
    const std::uint64_t id = mNextId++;
    mObservers.emplace(id, Entry{name, object, std::make_shared<Observer>(std::move(observer))});
    return ObserverToken(this, id);
}

void NotificationCenter::post(const QString& name, const void* object, const QVariantMap& userInfo)
{
    post(Notification{name, object, userInfo});
}

void NotificationCenter::post(const Notification& notification)
{
    std::vector<std::uint64_t> matching;
    for (const auto& [id, entry] : mObservers) {
        if ((entry.name.isEmpty() || entry.name == notification.name)
            && (!entry.object || entry.object == notification.object))
            matching.push_back(id);
    }
    for (std::uint64_t id : matching) {
        const auto it = mObservers.find(id);
        if (it == mObservers.end())
            continue;                                                   // removed by an earlier observer of this post
        const std::shared_ptr<Observer> observer = it->second.observer; // survives its own removal
        (*observer)(notification);
    }
}

} // namespace platform
