#pragma once

#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace platform {

struct Notification {
    QString name;
    const void* object = nullptr; // the sender, compared by identity
    QVariantMap userInfo;
};

class NotificationCenter;

// Keeps an observer registered while it lives; destroying or resetting it removes the observer,
// which is safe at any time, also from inside the observer during a post.
class ObserverToken {
public:
    ObserverToken() = default;
    ~ObserverToken() { reset(); }
    ObserverToken(ObserverToken&& other) noexcept;
    ObserverToken& operator=(ObserverToken&& other) noexcept;
    ObserverToken(const ObserverToken&) = delete;
    ObserverToken& operator=(const ObserverToken&) = delete;

    void reset();
    bool isActive() const { return mCenter != nullptr; }

private:
    friend class NotificationCenter;
    ObserverToken(NotificationCenter* center, std::uint64_t id) : mCenter(center), mId(id) {}
    NotificationCenter* mCenter = nullptr;
    std::uint64_t mId = 0;
};

// Name-keyed notifications on the main thread. An observer names the notification (empty: any)
// and the sender (null: any). A post calls the observers registered when it began, in the order
// they were added, except those removed meanwhile.
class NotificationCenter {
public:
    using Observer = std::function<void(const Notification&)>;

    NotificationCenter() = default;
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    static NotificationCenter& defaultCenter();

    [[nodiscard]] ObserverToken addObserver(const QString& name, const void* object, Observer observer);
    void post(const QString& name, const void* object = nullptr, const QVariantMap& userInfo = {});
    void post(const Notification& notification);

    std::size_t observerCount() const { return mObservers.size(); }

private:
    friend class ObserverToken;
    struct Entry {
        QString name;
        const void* object;
        std::shared_ptr<Observer> observer;
    };
    void removeObserver(std::uint64_t id) { mObservers.erase(id); }

    std::map<std::uint64_t, Entry> mObservers;
    std::uint64_t mNextId = 1;
};

} // namespace platform
