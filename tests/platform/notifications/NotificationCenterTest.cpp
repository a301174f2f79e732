/*
 * Checks which posts reach an observer of NotificationCenter, what they carry, and what happens
 * when observers come or go during a post. Closures count or record their calls in local
 * variables, which are examined right after post returns, so delivery has to be synchronous. A
 * registration lasts until its token is reset or destroyed; the tests declare the center first, so
 * that it outlives the tokens.
 */
#include "platform/notifications/NotificationCenter.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

using platform::Notification;
using platform::NotificationCenter;
using platform::ObserverToken;

TEST(NotificationCenter, MatchesByNameAndSender)
{
    NotificationCenter center;
    // Only the addresses matter: they tell the senders apart.
    int senderA = 0, senderB = 0;
    struct Case {
        QString observedName;
        const void* observedObject;
        int expected;
    };
    const std::vector<Case> cases = {
        {"Tick", nullptr, 2},  // any sender
        {"Tick", &senderA, 1}, // this sender only
        {"", nullptr, 3},      // any notification
        {"", &senderB, 2},     // both notifications of this sender
        {"Other", nullptr, 0},
    };
    for (const Case& c : cases) {
        int calls = 0;
        // The token ends with the round, so the observer of one case does not count the posts of
        // the next.
        ObserverToken token =
            center.addObserver(c.observedName, c.observedObject, [&](const Notification&) { ++calls; });
        center.post("Tick", &senderA);
        center.post("Tick", &senderB);
        center.post("Tock", &senderB);
        EXPECT_EQ(calls, c.expected) << c.observedName.toStdString();
    }
}

TEST(NotificationCenter, CarriesObjectAndUserInfo)
{
    NotificationCenter center;
    int sender = 0;
    std::optional<Notification> seen;
    // Copies the notification, so that it can be examined after the post.
    ObserverToken token = center.addObserver("Changed", nullptr, [&](const Notification& n) { seen = n; });
    center.post("Changed", &sender, {{"Row", 4}});
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->object, &sender);
    EXPECT_EQ(seen->userInfo.value("Row").toInt(), 4);
}

TEST(NotificationCenter, ObserverRemovedDuringPostIsNotCalled)
{
    NotificationCenter center;
    std::vector<int> order;
    // Declared ahead of the first observer, whose closure resets it. The first observer is also
    // registered first and so is called first.
    ObserverToken second;
    ObserverToken first = center.addObserver("N", nullptr, [&](const Notification&) {
        order.push_back(1);
        second.reset();
    });
    second = center.addObserver("N", nullptr, [&](const Notification&) { order.push_back(2); });
    center.post("N");
    EXPECT_EQ(order, std::vector<int>{1});
    EXPECT_EQ(center.observerCount(), 1u);
}

TEST(NotificationCenter, ObserverMayRemoveItselfAndAddOthers)
{
    NotificationCenter center;
    int selfCalls = 0, lateCalls = 0;
    ObserverToken late;
    ObserverToken self;
    self = center.addObserver("N", nullptr, [&](const Notification&) {
        ++selfCalls;
        self.reset(); // destroys the running closure's registration, not the closure
        late = center.addObserver("N", nullptr, [&](const Notification&) { ++lateCalls; });
    });
    center.post("N");
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(lateCalls, 0); // added during the post: not part of it
    // The roles are now swapped: the first observer is gone and the late one gets its first call.
    center.post("N");
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(lateCalls, 1);
}

TEST(NotificationCenter, TokenRemovesOnDestructionAndMove)
{
    NotificationCenter center;
    int calls = 0;
    {
        ObserverToken a = center.addObserver("N", nullptr, [&](const Notification&) { ++calls; });
        ObserverToken b = std::move(a);
        // The registration has moved to the other token, so only that one removes it at the end of
        // the block.
        EXPECT_FALSE(a.isActive());
        center.post("N");
    }
    center.post("N");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(center.observerCount(), 0u);
}

} // namespace
