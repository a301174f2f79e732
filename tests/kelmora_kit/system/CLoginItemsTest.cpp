/*
 * Checks the list of login items, which is kept in two places: a list in the user defaults and one
 * desktop file per item in the autostart folder. The fixture supplies temporary defaults and files
 * and empties the autostart folder around each test. The tests add, replace, match and remove
 * items and read both places back. A list that is absent and a list that is empty are different
 * answers, and the tests keep them apart.
 */
#include "kelmora_kit/cocoa/system/CLoginItems.h"

#include "kelmora_kit/cocoa/files/CAliases.h"
#include "platform/desktop/LoginItemAutostart.h"
#include "tests/kelmora_kit/TemporaryUserDefaults.h"
#include "tests/platform/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Host = platform::UserDefaults::Host;

class LoginItems : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The autostart folder lies outside the temporary folder, which therefore does not clean
        // it up. Emptying it here as well as in TearDown() keeps files left by an aborted run out
        // of the comparisons.
        QDir(platform::userAutostartFolder()).removeRecursively();
    }
    void TearDown() override { QDir(platform::userAutostartFolder()).removeRecursively(); }

    QString makeFile(const QString& name) const
    {
        const QString path = folder.filePath(name);
        testfiles::writeTestFile(path);
        return path;
    }
    static QStringList paths()
    {
        QStringList result;
        // An absent list and an empty one both give no paths here, so tests that need the
        // difference call GetLoginItems() themselves.
        for (const QVariant& item : GetLoginItems().value_or(QVariantList()))
            result.append(item.toMap().value(QStringLiteral("Path")).toString());
        return result;
    }
    static QStringList autostartFiles()
    {
        return QDir(platform::userAutostartFolder()).entryList(QDir::Files, QDir::Name);
    }

    kittest::TemporaryUserDefaults defaults;
    QTemporaryDir folder;
};

TEST_F(LoginItems, SetLoginItemAppendsOrReplacesTheItemOfTheSameName)
{
    EXPECT_FALSE(GetLoginItems().has_value());
    const QString first = makeFile(QStringLiteral("a/Trevance"));
    const QString other = makeFile(QStringLiteral("Notes"));
    const QString moved = makeFile(QStringLiteral("b/Trevance"));

    // The result tells whether the item was appended: true for a new file name, false when an item
    // of that name was replaced.
    EXPECT_TRUE(SetLoginItem(first, false));
    ASSERT_EQ(GetLoginItems()->size(), 1);
    const QVariantMap item = GetLoginItems()->first().toMap();
    EXPECT_EQ(item.value(QStringLiteral("Path")).toString(), first);
    // The type is checked because a missing entry would also read as false.
    EXPECT_EQ(item.value(QStringLiteral("Hide")).typeId(), QMetaType::Bool);
    EXPECT_EQ(ResolveAliasData(item.value(QStringLiteral("AliasData")).toByteArray()), first);

    EXPECT_TRUE(SetLoginItem(other, true));
    EXPECT_FALSE(SetLoginItem(moved, false)); // same file name: replaced, and put last
    EXPECT_EQ(paths(), (QStringList{other, moved}));
    EXPECT_FALSE(IsLoginItem(first));
    EXPECT_TRUE(IsLoginItem(moved));

    // The list is in the "loginwindow" domain and in the autostart folder.
    EXPECT_TRUE(defaults.store()
                    .valueForKeyInDomain(QStringLiteral("AutoLaunchedApplicationDictionary"),
                                         QStringLiteral("loginwindow"), Host::Any)
                    .isValid());
    EXPECT_EQ(autostartFiles(),
              (QStringList{QStringLiteral("kelmora-login-item-Notes.desktop"),
                           QStringLiteral("kelmora-login-item-Trevance.desktop")}));

    // Removal reports whether something was found, so repeating it gives false. RemoveLoginItem()
    // takes a path, RemoveLoginItemLike() the bare file name.
    EXPECT_TRUE(RemoveLoginItem(other));
    EXPECT_FALSE(RemoveLoginItem(other));
    EXPECT_FALSE(RemoveLoginItemLike(QStringLiteral("Notes")));
    EXPECT_TRUE(RemoveLoginItemLike(QStringLiteral("Trevance")));
    // Removing the last item leaves an empty list, while storing std::nullopt below takes the list
    // itself away.
    EXPECT_EQ(GetLoginItems(), QVariantList());
    EXPECT_TRUE(autostartFiles().isEmpty());

    SetLoginItems(std::nullopt);
    EXPECT_FALSE(GetLoginItems().has_value());
}

TEST_F(LoginItems, AnItemWithAStalePathMatchesThroughItsAlias)
{
    const QString original = makeFile(QStringLiteral("apps/Old Name"));
    // The alias must be made while the file still has its old name; the rename then leaves the
    // stored path stale.
    const auto alias = AliasFromPath(original);
    ASSERT_TRUE(alias.has_value());
    const QString renamed = folder.filePath(QStringLiteral("apps/New Name"));
    ASSERT_TRUE(QFile::rename(original, renamed));

    const QVariantMap item{{QStringLiteral("Path"), original}, {QStringLiteral("AliasData"), *alias}};
    // The old path matches by plain comparison although no file is there any more; the new one
    // matches only because the alias leads to it.
    EXPECT_TRUE(MatchLoginItem(original, item));
    EXPECT_TRUE(MatchLoginItem(renamed, item));
    EXPECT_FALSE(MatchLoginItem(folder.filePath(QStringLiteral("apps/Other")), item));
    // Garbage alias bytes and a path of the wrong kind match nothing.
    EXPECT_FALSE(
        MatchLoginItem(renamed, {{QStringLiteral("Path"), 7}, {QStringLiteral("AliasData"), QByteArray("junk")}}));

    SetLoginItems(QVariantList{item});
    EXPECT_TRUE(IsLoginItem(renamed));
    EXPECT_TRUE(RemoveLoginItem(renamed));
    EXPECT_EQ(GetLoginItems(), QVariantList());
}

TEST_F(LoginItems, AListOfAnotherKindCountsAsNone)
{
    // A string under the list's key reads as no list, and the next SetLoginItem() replaces it with
    // a list of one item.
    defaults.store().setValueForKeyInDomain(QStringLiteral("not a list"),
                                            QStringLiteral("AutoLaunchedApplicationDictionary"),
                                            QStringLiteral("loginwindow"), Host::Any);
    EXPECT_FALSE(GetLoginItems().has_value());
    EXPECT_TRUE(SetLoginItem(makeFile(QStringLiteral("App")), false));
    EXPECT_EQ(GetLoginItems()->size(), 1);
}

} // namespace
