/*
 * Exercises the defaults store against real property list files in a temporary folder. The stores
 * made by the fixture share that folder and nothing else, so reading through a second store shows
 * what reached the disk and not what the first one holds in memory. Changes go in through the
 * setters, wait in memory, and reach the file by synchronize, by writeChanges or by destruction;
 * the tests look at both sides of that step. Some files are planted or read raw, to see how
 * damaged, unreadable, linked or contended ones are treated. The last test leaves the fixture and
 * works on the process-wide store.
 */
#include "platform/defaults/UserDefaults.h"

#include "platform/defaults/ScopedStandardUserDefaults.h"
#include "platform/plist/PropertyList.h"
#include "platform/services/AssertionHandler.h"
#include "platform/services/Log.h"
#include "tests/platform/StrictVariantEquality.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPoint>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

namespace {

using platform::UserDefaults;
using Host = platform::UserDefaults::Host;
using plisttest::StrictlyEqual;

const QString kAppDomain = QStringLiteral("com.zorvane.Trevance");
const QString kFrameKey = QStringLiteral("DocumentFrame /tmp/a b//c.trevance");

class UserDefaultsCase : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with an
    // unusable folder.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // The store's folder is a subfolder that nothing has created yet, so a first write has to
    // create it. It also leaves room beside it for the link target and for checking that "../evil"
    // wrote nothing there. The fixed host name makes file names such as
    // "com.zorvane.Trevance.testhost.plist" the same on any machine.
    UserDefaults::Location location() const
    {
        return UserDefaults::Location{folder.path() + QStringLiteral("/trevance"), kAppDomain,
                                      QStringLiteral("testhost")};
    }
    // A store as a separate process would have it: nothing shared but the folder.
    std::unique_ptr<UserDefaults> makeStore() const { return std::make_unique<UserDefaults>(location()); }

    QString file(const QString& name) const { return location().folder + QLatin1Char('/') + name; }
    // A file that is missing or cannot be opened reads as empty, so a match with non-empty bytes
    // also proves that the file is there.
    QByteArray fileBytes(const QString& name) const
    {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The assertion returns from this helper only: the calling test is marked as failed but runs
    // on. The bytes are flushed when the QFile goes out of scope, before a store can look at them.
    void writeFile(const QString& name, const QByteArray& bytes) const
    {
        QDir().mkpath(location().folder);
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QTemporaryDir folder;
};

// One row of the round trip. The two values differ where a property list has fewer types than
// QVariant: an int 42 goes in and a qlonglong 42 comes out.
struct TypedValue {
    const char* key;
    QVariant given;
    QVariant stored; // as every store reads it back
};

// The keys must stay distinct, because the round trip compares the number of rows with the number
// of entries in the file.
std::vector<TypedValue> valuesOfEveryKind()
{
    // A whole second, so that 09:30:15.250 can be expected back as 09:30:15.
    const QDateTime when(QDate(2007, 1, 10), QTime(9, 30, 15), Qt::UTC);
    // Puts data and a real several levels down, so conversion has to reach into containers. It
    // holds no integers, which is why the same map serves as given and as stored. The byte array
    // needs its length spelled out because it starts with a zero byte.
    QVariantMap nested{{QStringLiteral("Path"), QStringLiteral("/home/a/b.trevance")},
                       {QStringLiteral("Alias"), QByteArray("\x00\x01\xff", 3)},
                       {QStringLiteral("Deep"), QVariantList{QVariantMap{{QStringLiteral("x"), 1.5}}}}};
    // Several rows guard against neighbouring types being mixed up: true must not come back as 1,
    // nor 3.0 as the integer 3. The largest qulonglong, 18446744073709551615, does not fit a
    // qlonglong and so has to stay unsigned.
    return {
        {"String", QStringLiteral("{{10, 20}, {300, 400}}"), QStringLiteral("{{10, 20}, {300, 400}}")},
        {"Empty string", QString(""), QString("")},
        {"Unicode", QString::fromUtf8("caf\xC3\xA9 \xF0\x9F\x8C\xB1"),
         QString::fromUtf8("caf\xC3\xA9 \xF0\x9F\x8C\xB1")},
        {"True", true, true},
        {"False", false, false},
        {"Int", 42, QVariant::fromValue(qlonglong(42))},
        {"Negative", QVariant::fromValue(qlonglong(-7)), QVariant::fromValue(qlonglong(-7))},
        {"Unsigned huge", QVariant::fromValue(std::numeric_limits<qulonglong>::max()),
         QVariant::fromValue(std::numeric_limits<qulonglong>::max())},
        {"Real", 0.1, 0.1},
        {"Whole real", 3.0, 3.0},
        {"Date", when.addMSecs(250), when}, // to the second, in UTC
        {"Local date", when.toLocalTime(), when},
        {"Data", QByteArray("\x00\x01\x02zz", 5), QByteArray("\x00\x01\x02zz", 5)},
        {"Empty data", QByteArray(), QByteArray()},
        {"List", QVariantList{1, QStringLiteral("two"), false},
         QVariantList{QVariant::fromValue(qlonglong(1)), QStringLiteral("two"), false}},
        {"Empty list", QVariantList(), QVariantList()},
        {"Dictionary", nested, nested},
        {"Empty dictionary", QVariantMap(), QVariantMap()},
        {"DocumentFrame /tmp/a b//c.trevance", QStringLiteral("0 0 100 200 0 0 1280 800 "),
         QStringLiteral("0 0 100 200 0 0 1280 800 ")},
    };
}

TEST_F(UserDefaultsCase, EveryKindOfValueRoundTripsThroughTheFileWithItsType)
{
    const auto cases = valuesOfEveryKind();
    {
        // The scope ends this store before the fresh one is made, which leaves the file as the
        // only source for the second round of reads.
        auto store = makeStore();
        for (const auto& c : cases)
            store->setObject(c.given, QString::fromUtf8(c.key));
        // Before any write, the store already answers the values as they will read back.
        for (const auto& c : cases)
            EXPECT_PRED_FORMAT2(StrictlyEqual, c.stored, store->objectForKey(QString::fromUtf8(c.key))) << c.key;
        ASSERT_TRUE(store->synchronize());
    }
    auto fresh = makeStore();
    for (const auto& c : cases)
        EXPECT_PRED_FORMAT2(StrictlyEqual, c.stored, fresh->objectForKey(QString::fromUtf8(c.key))) << c.key;

    // The key with spaces and slashes is one key of the root dictionary, not a path of groups.
    const auto plist = platform::PropertyList::fromXml(fileBytes(kAppDomain + QStringLiteral(".plist")));
    ASSERT_TRUE(plist.ok());
    const QVariantMap root = plist.value().toMap();
    // Equal counts show that empty strings, data, lists and dictionaries are kept as entries of
    // their own and not dropped.
    EXPECT_EQ(root.size(), qsizetype(cases.size()));
    EXPECT_TRUE(root.contains(kFrameKey));
}

TEST_F(UserDefaultsCase, RemovalsAndTypedReads)
{
    auto store = makeStore();
    store->setBool(true, QStringLiteral("Autosave"));
    store->setInteger(1, QStringLiteral("CompletionMarker"));
    store->setObject(QStringLiteral("YES"), QStringLiteral("Text"));
    store->setObject(2.75, QStringLiteral("Real"));
    EXPECT_TRUE(store->boolForKey(QStringLiteral("Autosave")));
    EXPECT_EQ(store->integerForKey(QStringLiteral("CompletionMarker")), 1);
    // The typed reads convert what is stored, so the text "YES" counts as true.
    EXPECT_TRUE(store->boolForKey(QStringLiteral("Text")));
    // A real is cut towards zero: 2.75 gives 2, not 3.
    EXPECT_EQ(store->integerForKey(QStringLiteral("Real")), 2);
    // Text that is no number gives the caller's fallback, here -1, and not 0.
    EXPECT_EQ(store->integerForKey(QStringLiteral("Text"), -1), -1);
    EXPECT_TRUE(store->boolForKey(QStringLiteral("Missing"), true));
    // A null string marks a missing key. A stored empty string comes back empty but not null, as
    // the round trip above expects.
    EXPECT_TRUE(store->stringForKey(QStringLiteral("Missing")).isNull());
    // The value has to be in the file before it is removed; otherwise the removal would only take
    // back an unwritten change and say nothing about the file.
    ASSERT_TRUE(store->synchronize());

    store->removeObjectForKey(QStringLiteral("Autosave"));
    EXPECT_FALSE(store->objectForKey(QStringLiteral("Autosave")).isValid());
    ASSERT_TRUE(store->synchronize());
    // The fresh store shows that the removal itself was written, and the next check that the
    // neighbouring key was left in place.
    EXPECT_FALSE(makeStore()->objectForKey(QStringLiteral("Autosave")).isValid());
    EXPECT_PRED_FORMAT2(StrictlyEqual, QVariant::fromValue(qlonglong(1)),
                        makeStore()->objectForKey(QStringLiteral("CompletionMarker")));
}

TEST_F(UserDefaultsCase, RegisteredDefaultsAnswerButAreNeverWritten)
{
    auto store = makeStore();
    store->registerDefaults(
        {{QStringLiteral("CreateNewDocumentAtStartup"), true}, {QStringLiteral("CompletionMarker"), 0}});
    EXPECT_PRED_FORMAT2(StrictlyEqual, QVariant(true),
                        store->objectForKey(QStringLiteral("CreateNewDocumentAtStartup")));
    // Registered values are brought to the stored types too: the int 0 answers as a qlonglong 0.
    EXPECT_PRED_FORMAT2(StrictlyEqual, QVariant::fromValue(qlonglong(0)),
                        store->objectForKey(QStringLiteral("CompletionMarker")));

    store->setInteger(1, QStringLiteral("CompletionMarker"));
    store->setBool(true, QStringLiteral("Autosave"));
    EXPECT_EQ(store->integerForKey(QStringLiteral("CompletionMarker")), 1);
    ASSERT_TRUE(store->synchronize());
    // An empty domain name stands for the application's own domain. The registered values are not
    // part of what it returns.
    const QVariantMap written = store->valuesInDomain(QString(), Host::Any);
    // QVariantMap keeps its keys sorted, so the expected list is alphabetical whatever the order
    // of the setters.
    EXPECT_EQ(written.keys(), (QStringList{QStringLiteral("Autosave"), QStringLiteral("CompletionMarker")}));
    EXPECT_FALSE(fileBytes(kAppDomain + QStringLiteral(".plist")).contains("CreateNewDocumentAtStartup"));

    // A removed value falls back to the registered one; a fresh store knows none of them.
    store->removeObjectForKey(QStringLiteral("CompletionMarker"));
    // The caller's fallback comes last: 9 would be given only if neither a set nor a registered
    // value existed, and 0 is registered.
    EXPECT_EQ(store->integerForKey(QStringLiteral("CompletionMarker"), 9), 0);
    EXPECT_FALSE(makeStore()->objectForKey(QStringLiteral("CreateNewDocumentAtStartup")).isValid());
}

TEST_F(UserDefaultsCase, HostSpecificValuesAreApartFromAnyHostValues)
{
    const QString saver = QStringLiteral("com.apple.screensaver");
    {
        auto store = makeStore();
        EXPECT_TRUE(
            store->setValueForKeyInDomain(QStringLiteral("Here"), QStringLiteral("moduleName"), saver, Host::Current));
        EXPECT_TRUE(
            store->setValueForKeyInDomain(QStringLiteral("Anywhere"), QStringLiteral("moduleName"), saver, Host::Any));
        // In the application's domain this host's value comes first.
        store->setObject(QStringLiteral("any"), QStringLiteral("Both"));
        // Set after the any-host value and under the same key. Both are kept, and the lookup
        // prefers this host's.
        store->setValueForKeyInDomain(QStringLiteral("this"), QStringLiteral("Both"), QString(), Host::Current);
        EXPECT_EQ(store->objectForKey(QStringLiteral("Both")).toString(), QStringLiteral("this"));
        // One call writes the pending changes of both domains, not just the application's.
        ASSERT_TRUE(store->synchronize());
    }
    // The file name is the domain plus ".plist" for any host, with the host name put in between
    // for this host: "com.apple.screensaver.plist" and "com.apple.screensaver.testhost.plist".
    EXPECT_TRUE(QFile::exists(file(saver + QStringLiteral(".plist"))));
    EXPECT_TRUE(QFile::exists(file(saver + QStringLiteral(".testhost.plist"))));
    EXPECT_TRUE(QFile::exists(file(kAppDomain + QStringLiteral(".testhost.plist"))));

    auto fresh = makeStore();
    EXPECT_EQ(fresh->valueForKeyInDomain(QStringLiteral("moduleName"), saver, Host::Current).toString(),
              QStringLiteral("Here"));
    EXPECT_EQ(fresh->valueForKeyInDomain(QStringLiteral("moduleName"), saver, Host::Any).toString(),
              QStringLiteral("Anywhere"));
    EXPECT_EQ(fresh->objectForKey(QStringLiteral("Both")).toString(), QStringLiteral("this"));
    // Only this host's value is taken away, so the lookup falls through to the any-host value that
    // was hidden behind it.
    fresh->removeValueForKeyInDomain(QStringLiteral("Both"), QString(), Host::Current);
    EXPECT_EQ(fresh->objectForKey(QStringLiteral("Both")).toString(), QStringLiteral("any"));
}

TEST_F(UserDefaultsCase, TwoProcessesKeepEachOthersKeysAndRemovals)
{
    auto first = makeStore();
    auto second = makeStore();
    first->setObject(QStringLiteral("one"), QStringLiteral("Shared"));
    first->setObject(1, QStringLiteral("First"));
    ASSERT_TRUE(first->synchronize());

    // The second store read the file before the first one's next changes.
    EXPECT_EQ(second->objectForKey(QStringLiteral("Shared")).toString(), QStringLiteral("one"));
    // From here on the second store's view is stale: it still has Shared as "one" and First as 1.
    // Writing back all it knows would bring both of them back.
    first->removeObjectForKey(QStringLiteral("Shared"));
    first->setObject(11, QStringLiteral("First"));
    ASSERT_TRUE(first->synchronize());

    QSignalSpy changes(second.get(), &UserDefaults::valuesChanged);
    second->setObject(2, QStringLiteral("Second"));
    // Setting Second has already announced itself. Clearing the spy leaves only what synchronize
    // announces.
    changes.clear();
    ASSERT_TRUE(second->synchronize());

    // Only its own key was written by the second store: the removal and the new value of the
    // first store survive, and the second store now knows them.
    const auto plist = platform::PropertyList::fromXml(fileBytes(kAppDomain + QStringLiteral(".plist")));
    ASSERT_TRUE(plist.ok());
    EXPECT_EQ(plist.value().toMap().keys(), (QStringList{QStringLiteral("First"), QStringLiteral("Second")}));
    EXPECT_FALSE(second->objectForKey(QStringLiteral("Shared")).isValid());
    EXPECT_EQ(second->integerForKey(QStringLiteral("First")), 11);
    // One signal covers both foreign changes: First went from 1 to 11 and Shared disappeared.
    // Second is not named again, since its own setter announced it.
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(2).toStringList(), (QStringList{QStringLiteral("First"), QStringLiteral("Shared")}));

    // A synchronisation without changes of its own picks up the other store's.
    ASSERT_TRUE(first->synchronize());
    EXPECT_EQ(first->integerForKey(QStringLiteral("Second")), 2);
}

TEST_F(UserDefaultsCase, StoresWritingAtOnceLoseNoneOfEachOthersKeys)
{
    // Each thread has a store of its own, as a process would: only the file lock orders them.
    constexpr int kStores = 4;
    // Four stores times 25 rounds give 100 keys, no two alike, so a missing key can only come from
    // one store's write undoing another's.
    constexpr int kRounds = 25;
    std::vector<std::unique_ptr<UserDefaults>> stores;
    // The stores are made here before any thread starts, so the vector no longer grows while the
    // threads index into it.
    for (int i = 0; i < kStores; ++i)
        stores.push_back(makeStore());
    std::vector<std::thread> threads;
    // The loop counter is captured by value because it moves on while the threads run; the rest
    // can be captured by reference because the threads are joined before it goes away.
    for (int i = 0; i < kStores; ++i)
        threads.emplace_back([&, i] {
            for (int round = 0; round < kRounds; ++round) {
                stores[i]->setInteger(round, QStringLiteral("Store %1 key %2").arg(i).arg(round));
                // Synchronising after each key, and not once at the end, makes the stores compete
                // for the file in every round.
                stores[i]->synchronize();
            }
        });
    // Joining must come before the final read, and also before the vector is destroyed: destroying
    // a joinable std::thread ends the process.
    for (auto& thread : threads)
        thread.join();

    const QVariantMap values = makeStore()->valuesInDomain(QString(), Host::Any);
    EXPECT_EQ(values.size(), kStores * kRounds);
    // Spot-checks the last key of each store, whose value is its round number, 24.
    for (int i = 0; i < kStores; ++i)
        EXPECT_EQ(values.value(QStringLiteral("Store %1 key %2").arg(i).arg(kRounds - 1)).toLongLong(), kRounds - 1);
}

TEST_F(UserDefaultsCase, ADamagedFileIsKeptAsideAndNeverOverwritten)
{
    const QString name = kAppDomain + QStringLiteral(".plist");
    // Well-formed XML, but with an array at the root where a domain needs a dictionary. That
    // counts as damaged as well.
    const QByteArray arrayRoot = platform::PropertyList::toXml(QVariantList{1, 2}).value();
    // Cut-off XML, no bytes at all, a binary header with nothing useful behind it, and a wrong
    // root. The array has to stay last, because the check after the loop expects it in the
    // ".corrupt" file.
    for (const QByteArray& damaged : {QByteArray("<?xml version=\"1.0\"?><plist><dict><key>A</key>"), QByteArray(""),
                                      QByteArray("bplist00\x01\x02", 10), arrayRoot}) {
        SCOPED_TRACE(damaged.toStdString());
        // Clears the ".corrupt" file of the round before; with it in place this round's copy would
        // get another name.
        QDir(location().folder).removeRecursively();
        writeFile(name, damaged);

        // The capture has to be in place before the store first reads the file, as that is when
        // the message is logged.
        platform::ScopedLogCapture log;
        auto store = makeStore();
        EXPECT_FALSE(store->objectForKey(QStringLiteral("A")).isValid());
        EXPECT_TRUE(log.contains(QStringLiteral("cannot be read")));
        ASSERT_TRUE(store->synchronize()); // nothing to write: the file stays as it is
        EXPECT_EQ(fileBytes(name), damaged);

        // Only now is there something to write, and only now is the damaged file set aside to make
        // room.
        store->setObject(QStringLiteral("new"), QStringLiteral("B"));
        ASSERT_TRUE(store->synchronize());
        EXPECT_EQ(fileBytes(name + QStringLiteral(".corrupt")), damaged);
        EXPECT_EQ(makeStore()->valuesInDomain(QString(), Host::Any),
                  (QVariantMap{{QStringLiteral("B"), QStringLiteral("new")}}));
    }

    // A second damaged file goes beside the first copy, never over it.
    writeFile(name, "garbage");
    // The last round's folder is still in place, so ".corrupt" is taken and the next name is
    // ".corrupt.2".
    auto store = makeStore();
    store->setObject(true, QStringLiteral("C"));
    ASSERT_TRUE(store->synchronize());
    EXPECT_EQ(fileBytes(name + QStringLiteral(".corrupt.2")), QByteArray("garbage"));
    EXPECT_EQ(fileBytes(name + QStringLiteral(".corrupt")), arrayRoot);
}

TEST_F(UserDefaultsCase, AFileThatCannotBeReadIsNotReplaced)
{
    // Something that cannot be read as a file stands where the domain's file belongs.
    const QString name = kAppDomain + QStringLiteral(".plist");
    // A directory with the file's name exists but cannot be opened as a file, which differs from a
    // damaged file: its content is unknown, so it is not moved aside.
    ASSERT_TRUE(QDir().mkpath(file(name)));
    // The file inside shows afterwards whether the directory was touched.
    writeFile(name + QStringLiteral("/inside"), "keep");

    platform::ScopedLogCapture log;
    auto store = makeStore();
    store->setObject(1, QStringLiteral("New"));
    EXPECT_FALSE(store->synchronize());
    EXPECT_TRUE(log.contains(QStringLiteral("it is not replaced")));
    // The failed write keeps the change pending, so a later synchronize can try again.
    EXPECT_TRUE(store->hasUnwrittenChanges());
    EXPECT_EQ(fileBytes(name + QStringLiteral("/inside")), QByteArray("keep"));

    // Once it is gone, the change that waited is written.
    ASSERT_TRUE(QDir(file(name)).removeRecursively());
    // Nothing is set again here; the same store writes the change it has held since the failure.
    EXPECT_TRUE(store->synchronize());
    EXPECT_EQ(makeStore()->integerForKey(QStringLiteral("New")), 1);
}

TEST_F(UserDefaultsCase, AWriteKeepsALinkedFileLinked)
{
    // Users who keep their settings elsewhere link the file into place.
    const QString target = folder.filePath(QStringLiteral("dotfiles/trevance.plist"));
    // Both folders must exist first, since neither opening a file nor making a link creates
    // directories.
    QDir().mkpath(QFileInfo(target).path());
    QDir().mkpath(location().folder);
    {
        QFile empty(target);
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
        // An empty dictionary is a valid root. A file without content would be treated as damaged
        // and set aside.
        empty.write(platform::PropertyList::toXml(QVariantMap()).value());
    }
    const QString name = kAppDomain + QStringLiteral(".plist");
    ASSERT_TRUE(QFile::link(target, file(name)));

    auto store = makeStore();
    store->setObject(1, QStringLiteral("Linked"));
    ASSERT_TRUE(store->synchronize());
    // Renaming a new file over the old name would leave a plain file here and the target
    // unchanged, so both the link and the target are checked.
    EXPECT_TRUE(QFileInfo(file(name)).isSymLink());
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains("<key>Linked</key>"));
}

TEST_F(UserDefaultsCase, DomainNamesThatAreNoFileNamesAreRefused)
{
    auto store = makeStore();
    // Separators and ".." could lead out of the folder, and two dots are refused even inside a
    // name. "com.x.testhost" would share the file "com.x.testhost.plist" with the host-specific
    // values of "com.x". The name with a zero byte needs its length given, or it would end after
    // "a".
    const QString refused[] = {QStringLiteral("/"),           QStringLiteral("a/b"),
                               QStringLiteral(".."),          QStringLiteral("../evil"),
                               QStringLiteral("x..y"),        QString::fromUtf8("a\0b", 3),
                               QStringLiteral(".lock"),       QStringLiteral("com.x.testhost"),
                               QString(200, QLatin1Char('d'))};
    platform::ScopedLogCapture log;
    for (const QString& name : refused) {
        SCOPED_TRACE(name.toStdString());
        // Each way in has to refuse the name by itself: writing, reading, synchronising and asking
        // for the path.
        EXPECT_FALSE(store->setValueForKeyInDomain(1, QStringLiteral("k"), name, Host::Any));
        EXPECT_FALSE(store->valueForKeyInDomain(QStringLiteral("k"), name, Host::Any).isValid());
        EXPECT_FALSE(store->synchronizeDomain(name, Host::Current));
        EXPECT_TRUE(store->filePath(name, Host::Any).isEmpty());
    }
    EXPECT_TRUE(log.contains(QStringLiteral("is refused")));
    // A refused value must not stay pending, or a later write would run into the same name again.
    EXPECT_FALSE(store->hasUnwrittenChanges());
    // This is where "../evil" would have ended up, one level above the store's folder.
    EXPECT_FALSE(QFileInfo::exists(folder.path() + QStringLiteral("/evil.plist")));
    // A plain name other than the application's is still accepted, so the refusal depends on the
    // form of the name.
    EXPECT_TRUE(store->setValueForKeyInDomain(1, QStringLiteral("k"), QStringLiteral("loginwindow"), Host::Any));
}

TEST_F(UserDefaultsCase, AValueNoPropertyListCanHoldIsAProgrammingError)
{
    auto store = makeStore();
    EXPECT_THROW(store->setObject(QPoint(1, 2), QStringLiteral("P")), platform::InternalInconsistency);
    // The check goes into containers: a list is refused for a single element that cannot be
    // stored.
    EXPECT_THROW(store->setObject(QVariantList{QVariant::fromValue(QPoint())}, QStringLiteral("P")),
                 platform::InternalInconsistency);
    // The exception comes before anything is changed, so there is neither a value in memory nor a
    // pending write.
    EXPECT_FALSE(store->objectForKey(QStringLiteral("P")).isValid());
    EXPECT_FALSE(store->hasUnwrittenChanges());
}

TEST_F(UserDefaultsCase, AChangeSchedulesTheWriteOnTheStoresThreadAndAnnouncesItself)
{
    auto store = makeStore();
    QSignalSpy changes(store.get(), &UserDefaults::valuesChanged);
    EXPECT_FALSE(store->isWriteScheduled());
    store->setObject(1, kFrameKey);
    EXPECT_TRUE(store->isWriteScheduled());
    EXPECT_TRUE(store->hasUnwrittenChanges());
    // Setting a value only schedules the write; no file exists until it is carried out.
    EXPECT_FALSE(QFile::exists(store->filePath(QString(), Host::Any)));
    ASSERT_EQ(changes.count(), 1);
    // The signal carries the domain by name, a flag that is false for this any-host change, and
    // the list of changed keys.
    EXPECT_EQ(changes.at(0).at(0).toString(), kAppDomain);
    EXPECT_FALSE(changes.at(0).at(1).toBool());
    EXPECT_EQ(changes.at(0).at(2).toStringList(), QStringList{kFrameKey});

    store->writeChanges(); // what the timer does
    EXPECT_FALSE(store->hasUnwrittenChanges());
    EXPECT_TRUE(QFile::exists(store->filePath(QString(), Host::Any)));

    // From another thread the timer is started on the store's own thread.
    auto other = makeStore();
    // Joined at once, so the change is complete by the next line while its request to start the
    // timer still waits in the event queue.
    std::thread([&] { other->setObject(2, QStringLiteral("FromThread")); }).join();
    EXPECT_FALSE(other->isWriteScheduled());
    // No event loop runs in the test, so the posted request is delivered by hand. Qt timers can
    // only be started from the thread their object belongs to.
    QCoreApplication::sendPostedEvents(other.get());
    EXPECT_TRUE(other->isWriteScheduled());
}

TEST_F(UserDefaultsCase, DestroyingAStoreWritesItsChanges)
{
    // The temporary store is destroyed at the end of this statement, with no call to synchronize
    // in between.
    makeStore()->setObject(QStringLiteral("v"), QStringLiteral("Unsaved"));
    EXPECT_EQ(makeStore()->stringForKey(QStringLiteral("Unsaved")), QStringLiteral("v"));
}

TEST(StandardUserDefaults, IsOneStoreInTheApplicationFolderAndCanBeReplacedInTests)
{
    UserDefaults* seen[4] = {};
    std::vector<std::thread> threads;
    // Each thread writes to its own array element, so the slots need no lock. The simultaneous
    // calls must agree on one store.
    for (auto& slot : seen)
        threads.emplace_back([&slot] { slot = &UserDefaults::standard(); });
    for (auto& t : threads)
        t.join();
    UserDefaults& standard = UserDefaults::standard();
    for (UserDefaults* store : seen)
        EXPECT_EQ(store, &standard);
    // The store belongs to the main thread whichever thread asked first. The threads above have
    // ended, and a timer living on one of them could not fire.
    EXPECT_EQ(standard.thread(), QCoreApplication::instance()->thread());
    EXPECT_TRUE(standard.location().folder.startsWith(qEnvironmentVariable("XDG_CONFIG_HOME") + QLatin1Char('/')));
    // The location can no longer be chosen once the standard store is in use.
    EXPECT_FALSE(UserDefaults::setStandardLocation(UserDefaults::Location{}));

    QTemporaryDir folder;
    // Declared after the folder and before the scope: the store must outlive its time as the
    // standard one, and the folder must outlive the store, which writes pending changes when
    // destroyed.
    UserDefaults replacement(UserDefaults::Location{folder.path(), kAppDomain, QStringLiteral("h")});
    {
        platform::ScopedStandardUserDefaults scope(replacement);
        EXPECT_EQ(&UserDefaults::standard(), &replacement);
    }
    // Leaving the scope brings back the very same store, not a new one.
    EXPECT_EQ(&UserDefaults::standard(), &standard);
}

} // namespace
