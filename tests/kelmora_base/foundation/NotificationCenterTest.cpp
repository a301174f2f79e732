/*
 * Checks which observers a notification center calls and in what order, how registrations are
 * removed, and how queued notifications coalesce and are sent. The observer used here writes what
 * it receives to a log and can then run a reaction, which lets a test add, remove, queue or throw
 * in the middle of a delivery. Whole logs are compared, so a missing, extra or misplaced call
 * fails. A registration is a record of observer, name and subject, in which an empty name or a
 * null subject stands for any.
 */
#include "kelmora_base/foundation/notification_center.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace kelmora;

namespace {

using Log = std::vector<std::string>;

// Logs "id:name" for every notification and then runs its reaction, if any.
class recorder : public observer_t {
public:
    // Lets an array of recorders be built before their logs are known. Such a recorder needs set()
    // before its first notification, since its log pointer is null until then.
    recorder() = default;
    recorder(Log& log, std::string id) : log_(&log), id_(std::move(id)) {}
    void set(Log& log, std::string id)
    {
        log_ = &log;
        id_ = std::move(id);
    }

    void handle_notification(const notification_t& n) override
    {
        // Logged before the reaction runs, so whatever the reaction causes appears after this
        // entry, and the entry remains even if the reaction throws.
        log_->push_back(id_ + ":" + n.name);
        last_data = n.data;
        if (reaction)
            reaction(n);
    }

    std::function<void(const notification_t&)> reaction;
    void* last_data = nullptr;

private:
    // Borrowed from the test, which must keep the log alive for as long as the recorder may be
    // notified.
    Log* log_ = nullptr;
    std::string id_;
};

// Observers at ascending addresses, named 0, 1, 2 ...
template <std::size_t N> struct observers {
    explicit observers(Log& log)
    {
        for (std::size_t i = 0; i < N; ++i)
            at[i].set(log, std::to_string(i));
    }
    std::array<recorder, N> at;
};

TEST(NotificationCenter, CallsObserversOnceInAddressOrder)
{
    Log log;
    observers<3> o(log);
    subject_t s;
    notification_center_t center;
    // Registered in reverse order, one of them twice over.
    center.add_observer(o.at[2], "ping");
    center.add_observer(o.at[1]);
    center.add_observer(o.at[0], "ping");
    center.add_observer(o.at[0], s);
    center.add_observer(o.at[0], "ping", s);
    // Observer 0 has three records that match this post but is called once. The order follows the
    // addresses, not the registrations, which began with observer 2.
    center.post_notification("ping", &s);
    EXPECT_EQ(log, (Log{"0:ping", "1:ping", "2:ping"}));
}

TEST(NotificationCenter, MatchesWithWildcardsOnBothSides)
{
    Log log;
    observers<4> o(log);
    subject_t s;
    subject_t t;
    notification_center_t center;
    center.add_observer(o.at[0]);            // everything
    center.add_observer(o.at[1], "ping");    // ping from anyone
    center.add_observer(o.at[2], s);         // anything from s
    center.add_observer(o.at[3], "ping", t); // ping from t
    struct Case {
        std::string name;
        subject_t* subject;
        Log delivered;
    };
    // A post can use wildcards as well: an empty name matches records of any name and a null
    // subject those of any subject. So "" from t reaches 0, 1 and 3, but not 2, whose subject is
    // s. The handler still sees the empty name, hence "0:".
    const std::vector<Case> cases = {
        {"ping", &s, {"0:ping", "1:ping", "2:ping"}},
        {"ping", &t, {"0:ping", "1:ping", "3:ping"}},
        {"ping", nullptr, {"0:ping", "1:ping", "2:ping", "3:ping"}},
        {"pong", &s, {"0:pong", "2:pong"}},
        {"pong", nullptr, {"0:pong", "2:pong"}},
        {"", &t, {"0:", "1:", "3:"}},
        {"", nullptr, {"0:", "1:", "2:", "3:"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + (c.subject == &s ? " from s" : c.subject == &t ? " from t" : ""));
        log.clear();
        center.post_notification(c.name, c.subject);
        EXPECT_EQ(log, c.delivered);
    }
}

TEST(NotificationCenter, HandsTheDataThrough)
{
    Log log;
    recorder o(log, "o");
    notification_center_t center;
    center.add_observer(o);
    int payload = 0;
    center.post_notification("n", nullptr, &payload);
    EXPECT_EQ(o.last_data, &payload);
    // Posts a ready-made notification with null data, which must replace the pointer left by the
    // first post.
    center.post_notification(notification_t{"n", nullptr, nullptr});
    EXPECT_EQ(o.last_data, nullptr);
}

TEST(NotificationCenter, RemovesEveryMatchingRecord)
{
    Log log;
    recorder o(log, "o");
    subject_t s;
    subject_t t;
    struct Case {
        const char* name;
        std::function<void(notification_center_t&)> remove;
        // Posts of a, b, and a from s and t, after the removal.
        Log delivered;
    };
    // Removal matches with the same wildcards as posting. Removing by subject s takes the record
    // for "a" from s and also the any-subject records "b" and "x", so only "a" from t is still
    // delivered. Removing "b" for subject t takes the any-subject record "b", which also ends its
    // delivery for s.
    const std::vector<Case> cases = {
        {"by name removes the any-name record too",
         [&](notification_center_t& c) { c.remove_observer(o, "a"); },
         {"o:b"}},
        // The any-subject records go too.
        {"by subject", [&](notification_center_t& c) { c.remove_observer(o, s); }, {"o:a"}},
        {"by name and subject", [&](notification_center_t& c) { c.remove_observer(o, "a", t); }, {"o:a", "o:b"}},
        {"by name and subject matching an any-subject record",
         [&](notification_center_t& c) { c.remove_observer(o, "b", t); },
         {"o:a", "o:a"}},
        {"all", [&](notification_center_t& c) { c.remove_observer(o); }, {}},
        {"a record that does not exist",
         [&](notification_center_t& c) { c.remove_observer(o, "c", t); },
         {"o:a", "o:b", "o:a"}},
        {"by pattern of any observer",
         [&](notification_center_t& c) {
             // A null observer in the pattern stands for any observer, so with one observer this
             // has the same effect as removing by subject.
             c.remove_observer(observer_rec_t{nullptr, "", &s});
         },
         {"o:a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh center for each row, since the removals would otherwise add up. With nothing
        // removed, the three posts below would log a, b, a.
        notification_center_t center;
        center.add_observer(o, "a", s);
        center.add_observer(o, "b");
        center.add_observer(o, "a", t);
        center.add_observer(o, "x");
        c.remove(center);
        log.clear();
        center.post_notification("a", &s);
        center.post_notification("b", &s);
        center.post_notification("a", &t);
        EXPECT_EQ(log, c.delivered);
    }
    notification_center_t center;
    center.add_observer(o);
    // The record has no name of its own, so removing by "a" takes it away altogether, and "b" is
    // no longer delivered either.
    center.remove_observer(o, "a");
    log.clear();
    center.post_notification("b", nullptr);
    EXPECT_EQ(log, Log{});
}

TEST(NotificationCenter, SameRecordTwiceIsOneRecord)
{
    Log log;
    recorder o(log, "o");
    subject_t s;
    notification_center_t center;
    center.add_observer(o, "n", s);
    center.add_observer(o, "n", s);
    center.post_notification("n", &s);
    EXPECT_EQ(log, Log{"o:n"});
    // One removal is enough, because the second add did not create a second record. The log stays
    // as it was after the first post.
    center.remove_observer(o, "n", s);
    center.post_notification("n", &s);
    EXPECT_EQ(log, Log{"o:n"});
}

TEST(NotificationCenter, ObserverRemovedDuringAPostIsNotCalled)
{
    Log log;
    observers<3> o(log);
    notification_center_t center;
    for (recorder& r : o.at)
        center.add_observer(r, "n");
    // The removal happens while the post is under way and observer 2 is still to come, so the
    // center has to check the records again before each call.
    o.at[0].reaction = [&](const notification_t&) { center.remove_observer(o.at[2]); };
    center.post_notification("n", nullptr);
    EXPECT_EQ(log, (Log{"0:n", "1:n"}));
}

TEST(NotificationCenter, ObserverRemovedAndDeletedDuringAPostIsNotCalled)
{
    Log log;
    auto first = std::make_unique<recorder>(log, "first");
    auto second = std::make_unique<recorder>(log, "second");
    // Calls go in address order, so the object at the lower address has to act as first. std::less
    // gives a total order even for pointers to unrelated objects, which the plain operator does
    // not promise.
    if (std::less<recorder*>()(second.get(), first.get()))
        std::swap(first, second);
    // Names the recorders again, as a swap would have exchanged the names with the objects.
    first->set(log, "first");
    second->set(log, "second");
    notification_center_t center;
    center.add_observer(*first, "n");
    center.add_observer(*second, "n");
    // Destroys the second observer before its turn, so the center must not touch that pointer
    // again once its record is gone.
    first->reaction = [&](const notification_t&) {
        center.remove_observer(*second);
        second.reset();
    };
    center.post_notification("n", nullptr);
    EXPECT_EQ(log, (Log{"first:n"}));
}

TEST(NotificationCenter, ObserverKeepingAnotherMatchingRecordIsStillCalled)
{
    Log log;
    observers<2> o(log);
    subject_t s;
    notification_center_t center;
    center.add_observer(o.at[0], "n");
    center.add_observer(o.at[1], "n");
    // Keeps observer 1 reachable: the reaction removes records that match subject t, and this one
    // is bound to s.
    center.add_observer(o.at[1], s);
    subject_t t;
    // Removes the record for "n" (whose subject is any) but not the one for anything from s.
    o.at[0].reaction = [&](const notification_t&) { center.remove_observer(o.at[1], "n", t); };
    center.post_notification("n", &s);
    EXPECT_EQ(log, (Log{"0:n", "1:n"}));
    log.clear();
    center.post_notification("n", nullptr);
    EXPECT_EQ(log, (Log{"0:n", "1:n"})); // the subject record has any name, and no subject asked
}

TEST(NotificationCenter, ObserverAddedDuringAPostWaitsForTheNext)
{
    Log log;
    observers<2> o(log);
    notification_center_t center;
    center.add_observer(o.at[0], "n");
    // Runs again in the second post, where it adds a record that already exists and so changes
    // nothing.
    o.at[0].reaction = [&](const notification_t&) { center.add_observer(o.at[1], "n"); };
    center.post_notification("n", nullptr);
    EXPECT_EQ(log, Log{"0:n"});
    center.post_notification("n", nullptr);
    EXPECT_EQ(log, (Log{"0:n", "0:n", "1:n"}));
}

TEST(NotificationCenter, QueueCoalesces)
{
    subject_t s;
    subject_t t;
    using coalescing = notification_center_t::coalescing_t;
    struct Case {
        // Kept as an int so that the table can also hold 7, a value outside the named modes, which
        // is expected to act like no coalescing.
        int mode;
        Log delivered;
    };
    // Queued: A from s, B from s, A from t, B from t, A from s.
    const std::vector<Case> cases = {
        {notification_center_t::coalesce_none, {"o:A", "o:B", "o:A", "o:B", "o:A"}},
        {notification_center_t::coalesce_on_name, {"o:A", "o:B"}},
        {notification_center_t::coalesce_on_subject, {"o:A", "o:A"}},
        {notification_center_t::coalesce_on_name_and_subject, {"o:A", "o:B", "o:A", "o:B"}},
        {7, {"o:A", "o:B", "o:A", "o:B", "o:A"}},
    };
    // A notification that matches one already queued is dropped, and the earlier one keeps its
    // place. By name, A and B from s stay and the last three go. By subject, only the first from s
    // and the first from t stay, both A. By both, only the final A from s is a repeat.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Log log;
        recorder o(log, "o");
        notification_center_t center;
        center.add_observer(o);
        const auto mode = static_cast<coalescing>(c.mode);
        center.enqueue_notification("A", &s, mode);
        center.enqueue_notification("B", &s, mode);
        center.enqueue_notification("A", &t, mode);
        center.enqueue_notification(notification_t{"B", &t, nullptr}, mode);
        center.enqueue_notification("A", &s, nullptr, mode);
        // Queueing alone delivers nothing.
        EXPECT_EQ(log, Log{});
        center.send_queued_notifications();
        EXPECT_EQ(log, c.delivered);
        log.clear();
        // The first sending emptied the queue, so a second one has nothing to deliver.
        center.send_queued_notifications();
        EXPECT_EQ(log, Log{});
    }
}

TEST(NotificationCenter, HandlersQueueIntoTheSameSending)
{
    Log log;
    recorder o(log, "o");
    notification_center_t center;
    center.add_observer(o);
    o.reaction = [&](const notification_t& n) {
        if (n.name == "A") {
            // A is still queued while it is posted, so a second A coalesces with it.
            center.enqueue_notification("A", nullptr, notification_center_t::coalesce_on_name);
            // Joins the queue during the sending and is delivered by the outer call, after this
            // handler has returned.
            center.enqueue_notification("B", nullptr, notification_center_t::coalesce_on_name);
            // Nested sending returns at once.
            center.send_queued_notifications();
            log.push_back("nested returned");
        }
    };
    center.enqueue_notification("A", nullptr, notification_center_t::coalesce_none);
    center.send_queued_notifications();
    // "nested returned" comes before "o:B", which shows that the inner call delivered nothing
    // itself.
    EXPECT_EQ(log, (Log{"o:A", "nested returned", "o:B"}));
}

TEST(NotificationCenter, ThrowingObserverLeavesItsEntryFirst)
{
    Log log;
    recorder o(log, "o");
    notification_center_t center;
    center.add_observer(o);
    bool fail = true;
    o.reaction = [&](const notification_t& n) {
        if (n.name == "A" && fail)
            throw std::runtime_error("handler");
    };
    center.enqueue_notification("A", nullptr, notification_center_t::coalesce_none);
    center.enqueue_notification("B", nullptr, notification_center_t::coalesce_none);
    // The exception reaches the caller, and A stays at the head of the queue because an entry is
    // dropped only after its post has finished.
    EXPECT_THROW(center.send_queued_notifications(), std::runtime_error);
    fail = false;
    // Delivers A again and then B. The guard against nested sending must therefore be released
    // when a handler throws, or this call would return at once.
    center.send_queued_notifications();
    EXPECT_EQ(log, (Log{"o:A", "o:A", "o:B"}));
}

TEST(NotificationCenter, DefaultCenterIsOne)
{
    // The same object for the whole process, which is why the other tests here build centers of
    // their own.
    notification_center_t* center = notification_center_t::default_center();
    ASSERT_NE(center, nullptr);
    EXPECT_EQ(center, notification_center_t::default_center());
    EXPECT_EQ(center->to_string(), "");
}

} // namespace
