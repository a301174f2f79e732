/*
 * Keeps subscriptions in an ordered set and delivers notifications either at once or through a
 * queue. Posting collects the matching observers first, then calls each one after checking that it
 * still has a matching record. Sending the queue posts its entries one by one through the same
 * path. Handlers may therefore subscribe, unsubscribe, post or enqueue while a delivery is
 * running.
 */
#include "kelmora_base/foundation/notification_center.h"

#include <functional>
#include <vector>

namespace kelmora {

namespace {

template <typename T> bool same_or_wildcard(T* a, T* b)
{
    return a == nullptr || b == nullptr || a == b;
}

// Clears the flag when the sending ends, also by an exception.
class sending_scope {
public:
    explicit sending_scope(bool& flag) : flag_(flag) { flag_ = true; }
    ~sending_scope() { flag_ = false; }
    sending_scope(const sending_scope&) = delete;
    sending_scope& operator=(const sending_scope&) = delete;

private:
    bool& flag_;
};

} // namespace

// Symmetric: a field left empty or null on either side matches anything, so a record for one
// subject also matches a post with a null subject.
bool observer_rec_t::matches(const observer_rec_t& pattern) const
{
    return same_or_wildcard(observer, pattern.observer)
        && (name.empty() || pattern.name.empty() || name == pattern.name) && same_or_wildcard(subject, pattern.subject);
}

bool observer_rec_t::operator<(const observer_rec_t& other) const
{
    // std::less gives a total order even for pointers to unrelated objects, which the built-in <
    // does not promise.
    const std::less<const void*> before;
    if (observer != other.observer)
        return before(observer, other.observer);
    if (subject != other.subject)
        return before(subject, other.subject);
    return name < other.name;
}

notification_center_t* notification_center_t::default_center()
{
    static notification_center_t* const center = new notification_center_t;
    return center;
}

void notification_center_t::add_observer(observer_t& o)
{
    // The set ignores an identical record, so subscribing twice has no further effect and one
    // removal undoes both.
    observers_.insert({&o, "", nullptr});
}

void notification_center_t::add_observer(observer_t& o, const std::string& name)
{
    observers_.insert({&o, name, nullptr});
}

void notification_center_t::add_observer(observer_t& o, subject_t& s)
{
    observers_.insert({&o, "", &s});
}

void notification_center_t::add_observer(observer_t& o, const std::string& name, subject_t& s)
{
    observers_.insert({&o, name, &s});
}

void notification_center_t::remove_observer(observer_t& o)
{
    remove_observer(observer_rec_t{&o, "", nullptr});
}

void notification_center_t::remove_observer(observer_t& o, const std::string& name)
{
    remove_observer(observer_rec_t{&o, name, nullptr});
}

void notification_center_t::remove_observer(observer_t& o, subject_t& s)
{
    remove_observer(observer_rec_t{&o, "", &s});
}

void notification_center_t::remove_observer(observer_t& o, const std::string& name, subject_t& s)
{
    remove_observer(observer_rec_t{&o, name, &s});
}

void notification_center_t::remove_observer(const observer_rec_t& pattern)
{
    // Scans the whole set because a pattern with a null observer can match records anywhere in it.
    for (auto it = observers_.begin(); it != observers_.end();) {
        if (it->matches(pattern))
            it = observers_.erase(it);
        else
            ++it;
    }
}

bool notification_center_t::still_observes(observer_t* o, const observer_rec_t& pattern) const
{
    // Relies on the observer-first order: o's records are adjacent, and the search key, with null
    // subject and empty name, is meant to sort before the rest of them.
    for (auto it = observers_.lower_bound({o, "", nullptr}); it != observers_.end() && it->observer == o; ++it) {
        if (it->matches(pattern))
            return true;
    }
    return false;
}

void notification_center_t::post_notification(const notification_t& n)
{
    const observer_rec_t pattern{nullptr, n.name, n.subject};
    // The records are ordered by observer first, so the observers come out ascending and each
    // once.
    std::vector<observer_t*> receivers;
    // Collected before any handler runs, since handlers may change observers_ and invalidate an
    // iterator into it.
    for (const observer_rec_t& rec : observers_) {
        if (rec.matches(pattern) && (receivers.empty() || receivers.back() != rec.observer))
            receivers.push_back(rec.observer);
    }
    for (observer_t* o : receivers) {
        // Looks o up by address only, so an observer deleted after unsubscribing is not
        // dereferenced.
        if (still_observes(o, pattern))
            o->handle_notification(n);
    }
}

void notification_center_t::post_notification(const std::string& name, subject_t* s)
{
    post_notification(notification_t{name, s, nullptr});
}

void notification_center_t::post_notification(const std::string& name, subject_t* s, void* data)
{
    post_notification(notification_t{name, s, data});
}

void notification_center_t::enqueue_notification(const notification_t& n, coalescing_t c)
{
    // Compares exactly, without wildcards. The earlier entry wins: with coalesce_on_name, a second
    // notification of the same name is dropped along with its subject and data. coalesce_none
    // passes none of the tests, so it always appends.
    for (const notification_t& queued : queue_) {
        const bool same_name = queued.name == n.name;
        const bool same_subject = queued.subject == n.subject;
        if ((c == coalesce_on_name && same_name) || (c == coalesce_on_subject && same_subject)
            || (c == coalesce_on_name_and_subject && same_name && same_subject))
            return;
    }
    queue_.push_back(n);
}

void notification_center_t::enqueue_notification(const std::string& name, subject_t* s, coalescing_t c)
{
    enqueue_notification(notification_t{name, s, nullptr}, c);
}

void notification_center_t::enqueue_notification(const std::string& name, subject_t* s, void* data, coalescing_t c)
{
    enqueue_notification(notification_t{name, s, data}, c);
}

void notification_center_t::send_queued_notifications()
{
    // A nested call leaves the work to the outer loop, which keeps going until the queue is empty
    // and so also posts what handlers added.
    if (sending_)
        return;
    const sending_scope scope(sending_);
    while (!queue_.empty()) {
        // A copy: the entry stays queued, for coalescing, while it is posted.
        const notification_t n = queue_.front();
        post_notification(n);
        // Handlers append at the back, so the front is still the entry just posted. If a handler
        // throws, this is skipped and the entry stays queued for the next send.
        queue_.pop_front();
    }
}

std::string notification_center_t::to_string() const
{
    return std::string();
}

} // namespace kelmora
