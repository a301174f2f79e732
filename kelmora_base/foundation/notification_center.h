#pragma once

#include <list>
#include <set>
#include <string>

namespace kelmora {

// Stands for a sender; the center only compares subjects by address.
class subject_t {};

struct notification_t {
    std::string name;
    // null: none.
    subject_t* subject = nullptr;
    // Handed through to the observers untouched.
    void* data = nullptr;
};

// Receives notifications; the center neither owns nor deletes observers.
class observer_t {
public:
    virtual ~observer_t() = default;
    virtual void handle_notification(const notification_t& n) = 0;
};

// One subscription. An empty name or a null subject (or observer) is a wildcard, on either side
// of a match.
struct observer_rec_t {
    observer_t* observer = nullptr;
    std::string name;
    subject_t* subject = nullptr;

    bool matches(const observer_rec_t& pattern) const;
    // By observer address, then subject address, then name.
    bool operator<(const observer_rec_t& other) const;
};

// A publish-and-subscribe registry for one thread. Observers are called on the posting thread
// in ascending order of their addresses, once per post however many of their records match.
class notification_center_t {
public:
    enum coalescing_t {
        coalesce_none = 0,
        coalesce_on_name = 1,
        coalesce_on_subject = 2,
        coalesce_on_name_and_subject = 3,
    };

    // The process-wide center, never destroyed.
    static notification_center_t* default_center();

    void add_observer(observer_t& o);
    void add_observer(observer_t& o, const std::string& name);
    void add_observer(observer_t& o, subject_t& s);
    void add_observer(observer_t& o, const std::string& name, subject_t& s);

    // Each removes every record that matches the pattern, wildcards on both sides included:
    // remove_observer(o, name) also removes o's records for any name.
    void remove_observer(observer_t& o);
    void remove_observer(observer_t& o, const std::string& name);
    void remove_observer(observer_t& o, subject_t& s);
    void remove_observer(observer_t& o, const std::string& name, subject_t& s);
    void remove_observer(const observer_rec_t& pattern);

    // Delivers n now to the observers matching it when the post begins; one removed (and
    // perhaps deleted) by an earlier handler of the same post is not called.
    void post_notification(const notification_t& n);
    void post_notification(const std::string& name, subject_t* s);
    void post_notification(const std::string& name, subject_t* s, void* data);

    // Queues a copy of n unless a queued one is alike as c says.
    void enqueue_notification(const notification_t& n, coalescing_t c);
    void enqueue_notification(const std::string& name, subject_t* s, coalescing_t c);
    void enqueue_notification(const std::string& name, subject_t* s, void* data, coalescing_t c);
    // Posts the queue oldest first, with what handlers queue meanwhile; a call from a handler
    // returns at once.
    void send_queued_notifications();

    // "".
    std::string to_string() const;

private:
    bool still_observes(observer_t* o, const observer_rec_t& pattern) const;

    std::set<observer_rec_t> observers_;
    std::list<notification_t> queue_;
    bool sending_ = false;
};

} // namespace kelmora
