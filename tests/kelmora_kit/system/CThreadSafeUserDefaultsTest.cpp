/*
 * Tests the thread-safe wrapper around the user defaults against a temporary store, looking at
 * each result both through the wrapper and behind its back. The store in memory shows where a
 * value landed, and a second store from `otherProcess()` shows what reached the disk. Most calls
 * carry one flag for synchronising with the disk and, in the longer forms, another for values of
 * the current host. An empty application name means the application's own domain. The last test
 * runs eight threads at once and then compares the files with the values each thread wrote last.
 */
#include "kelmora_kit/cocoa/system/CThreadSafeUserDefaults.h"

#include "tests/kelmora_kit/TemporaryUserDefaults.h"
#include "tests/platform/StrictVariantEquality.h"

#include <QFile>

#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

using Host = platform::UserDefaults::Host;
using plisttest::StrictlyEqual;

TEST(CThreadSafeUserDefaults, TwoFirstUsersGetOneSharedInstance)
{
    constexpr int kThreads = 8;
    std::atomic<int> ready{0};
    // Sized before the threads start and not resized afterwards, so each thread can write its own
    // slot without a lock. The joins below make those writes visible to the checking loop.
    std::vector<const CThreadSafeUserDefaults*> seen(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            ready.fetch_add(1);
            // Spins until all eight threads have counted in, so their calls to `sharedInstance()`
            // overlap as closely as possible. Without this wait an early thread could finish
            // creating the instance before a later one had even started.
            while (ready.load() < kThreads) {}
            seen[i] = &CThreadSafeUserDefaults::sharedInstance();
        });
    for (auto& thread : threads)
        thread.join();
    for (const auto* instance : seen)
        EXPECT_EQ(instance, &CThreadSafeUserDefaults::sharedInstance());
}

TEST(CThreadSafeUserDefaults, ReachesTheApplicationsAndOtherDomainsForEitherHost)
{
    kittest::TemporaryUserDefaults temporary;
    const CThreadSafeUserDefaults& defaults = CThreadSafeUserDefaults::sharedInstance();

    defaults.setObjectForKey(QStringLiteral("value"), QStringLiteral("Key"));
    // Reads through the store itself, which shows that a plain set goes to the application's
    // domain for any host and not to the current host's.
    EXPECT_EQ(temporary.store().valueForKeyInDomain(QStringLiteral("Key"), QString(), Host::Any).toString(),
              QStringLiteral("value"));
    EXPECT_EQ(defaults.objectForKey(QStringLiteral("Key")).toString(), QStringLiteral("value"));

    const QString saver = QStringLiteral("com.apple.screensaver");
    // The last two arguments are the synchronise flag, false here, and the host-specific flag. The
    // value therefore stays in memory and belongs to the current host, which is why the any-host
    // read below must not find it.
    defaults.setObjectForKeyForApplicationSynchronizingHostSpecific(QStringLiteral("Flurry"),
                                                                    QStringLiteral("moduleName"), saver, false, true);
    EXPECT_FALSE(
        defaults.objectForKeyForApplicationSynchronizing(QStringLiteral("moduleName"), saver, false).isValid());
    EXPECT_EQ(defaults.domainForApplicationSynchronizingHostSpecific(saver, false, true),
              (QVariantMap{{QStringLiteral("moduleName"), QStringLiteral("Flurry")}}));

    // Removing with the synchronise flag set writes the domain out. The file must then exist but
    // be empty to another process, so the removal reached the disk and not just the memory.
    defaults.removeObjectForKeyForApplicationSynchronizingHostSpecific(QStringLiteral("moduleName"), saver, true, true);
    EXPECT_TRUE(defaults.domainForApplicationSynchronizingHostSpecific(saver, false, true).isEmpty());
    EXPECT_TRUE(QFile::exists(temporary.store().filePath(saver, Host::Current)));
    EXPECT_TRUE(temporary.otherProcess()->valuesInDomain(saver, Host::Current).isEmpty());

    // Registered values belong to the application's standard reads only.
    temporary.store().registerDefaults({{QStringLiteral("Registered"), true}});
    EXPECT_FALSE(defaults.objectForKey(QStringLiteral("Registered")).isValid());

    // A refused domain name reads nothing and writes nothing.
    defaults.setObjectForKeyForApplicationSynchronizing(1, QStringLiteral("k"), QStringLiteral("../outside"), true);
    EXPECT_FALSE(
        defaults.objectForKeyForApplicationSynchronizing(QStringLiteral("k"), QStringLiteral("../outside"), true)
            .isValid());
}

TEST(CThreadSafeUserDefaults, SynchronizingWritesAfterASetAndReadsOthersChangesBeforeAGet)
{
    kittest::TemporaryUserDefaults temporary;
    // Wraps the temporary store directly instead of going through the shared instance. The store
    // is declared first and so is destroyed after the wrapper that refers to it.
    const CThreadSafeUserDefaults defaults(&temporary.store());
    auto other = temporary.otherProcess();

    // The explicit `qlonglong` matters because the strict comparison below also checks the type,
    // so a 5 read back as another kind of number would fail.
    defaults.setObjectForKeyForApplicationSynchronizing(QVariant::fromValue(qlonglong(5)), QStringLiteral("Mine"),
                                                        QString(), true);
    EXPECT_FALSE(temporary.store().hasUnwrittenChanges());
    EXPECT_PRED_FORMAT2(StrictlyEqual, QVariant::fromValue(qlonglong(5)), other->objectForKey(QStringLiteral("Mine")));

    other->setObject(QStringLiteral("theirs"), QStringLiteral("Theirs"));
    ASSERT_TRUE(other->synchronize());
    // The order of these two reads matters. The first does not synchronise and must miss the other
    // store's change; the second synchronises and finds it. Swapped, the synchronising read would
    // already have brought the value into memory.
    EXPECT_FALSE(
        defaults.objectForKeyForApplicationSynchronizing(QStringLiteral("Theirs"), QString(), false).isValid());
    EXPECT_EQ(defaults.objectForKeyForApplicationSynchronizing(QStringLiteral("Theirs"), QString(), true).toString(),
              QStringLiteral("theirs"));

    // Host-specific values of the application are synchronised with it.
    other->setValueForKeyInDomain(true, QStringLiteral("HostOnly"), QString(), Host::Current);
    ASSERT_TRUE(other->synchronize());
    EXPECT_TRUE(defaults.synchronizeDomainForApplication(QString()));
    // Reads without synchronising, so the value can only have come in through the
    // `synchronizeDomainForApplication` call just before.
    EXPECT_PRED_FORMAT2(StrictlyEqual, QVariant(true),
                        defaults.objectForKeyForApplicationSynchronizingHostSpecific(QStringLiteral("HostOnly"),
                                                                                     QString(), false, true));
}

// Threads set, read and synchronise at once; every value must arrive whole, in memory and on
// disk. Run this binary under ThreadSanitizer to check the locking.
TEST(CThreadSafeUserDefaults, ManyThreadsSetGetAndSynchronizeAtOnce)
{
    kittest::TemporaryUserDefaults temporary;
    const CThreadSafeUserDefaults& defaults = CThreadSafeUserDefaults::sharedInstance();
    constexpr int kThreads = 8;
    constexpr int kRounds = 300;
    constexpr int kKeysPerThread = 10;
    // Threads add their mismatches here and the main thread asserts once after joining. Each of
    // the 8 x 300 rounds makes up to two checks.
    std::atomic<int> wrongValues{0};

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                // Every key is rewritten once in ten rounds, 30 times in all. Key 3, for example,
                // is written in rounds 3, 13 and so on up to 293.
                const int k = round % kKeysPerThread;
                const QString key = QStringLiteral("DocumentFrame /tmp/thread %1/file %2.trevance").arg(t).arg(k);
                const QVariantMap value{{QStringLiteral("thread"), qlonglong(t)},
                                        {QStringLiteral("round"), qlonglong(round)}};
                // Keys 0, 3, 6 and 9 go to the current host and the other six to any host, so both
                // domains are under load at the same time.
                const bool hostSpecific = k % 3 == 0;
                defaults.setObjectForKeyForApplicationSynchronizingHostSpecific(value, key, QString(), false,
                                                                                hostSpecific);
                // No other thread writes this key, so the value just set must come back exactly,
                // whatever the others are doing.
                const QVariant back =
                    defaults.objectForKeyForApplicationSynchronizingHostSpecific(key, QString(), false, hostSpecific);
                if (!plisttest::strictlyEqual(back, value))
                    ++wrongValues;
                // Another thread's key: either absent yet or a whole value of that thread.
                const QString otherKey =
                    QStringLiteral("DocumentFrame /tmp/thread %1/file 1.trevance").arg((t + 1) % kThreads);
                // File 1 is stored for any host, since 1 % 3 is not 0. Thread 7 wraps round and
                // looks at thread 0's key.
                const QVariant other = defaults.objectForKey(otherKey);
                if (other.isValid() && other.toMap().value(QStringLiteral("thread")).toLongLong() != (t + 1) % kThreads)
                    ++wrongValues;
                if (round % 50 == 0)
                    defaults.synchronizeDomainForApplication(QString());
                if (round % 25 == 0)
                    defaults.domainForApplicationSynchronizing(QString(), false);
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(wrongValues.load(), 0);

    ASSERT_TRUE(defaults.synchronizeDomainForApplication(QString()));
    auto fresh = temporary.otherProcess();
    const QVariantMap anyHost = fresh->valuesInDomain(QString(), Host::Any);
    const QVariantMap thisHost = fresh->valuesInDomain(QString(), Host::Current);
    // Each key lives in just one of the two domains, so the sizes add up without duplicates: 48
    // any-host keys and 32 host-specific ones make 80.
    EXPECT_EQ(anyHost.size() + thisHost.size(), qsizetype(kThreads * kKeysPerThread));
    // The formula below holds because the 300 rounds are a multiple of the 10 keys. For key 3 it
    // gives 300 - 10 + 3 = 293, and 293 % 10 is 3 again.
    for (int t = 0; t < kThreads; ++t)
        for (int k = 0; k < kKeysPerThread; ++k) {
            // The last round that wrote key k of thread t.
            const int lastRound = kRounds - kKeysPerThread + k;
            const QString key = QStringLiteral("DocumentFrame /tmp/thread %1/file %2.trevance").arg(t).arg(k);
            const QVariantMap& domain = k % 3 == 0 ? thisHost : anyHost;
            EXPECT_EQ(domain.value(key).toMap().value(QStringLiteral("round")).toLongLong(), lastRound)
                << key.toStdString();
        }
}

} // namespace
