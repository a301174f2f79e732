#include "kelmora_kit/cocoa/files/CAliases.h"

#include <QCborMap>
#include <QCborValue>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class Aliases : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        options.searchRoot = home.path();
        ASSERT_TRUE(QDir().mkpath(path("Documents")));
        document = path("Documents/plan.trevance");
        write(document, "first version");
    }
    QString path(const QString& relative) const { return QDir(home.path()).canonicalPath() + u'/' + relative; }
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
    }
    QByteArray aliasOf(const QString& path) const
    {
        const auto alias = AliasFromPath(path);
        EXPECT_TRUE(alias.has_value()) << path.toStdString();
        return alias.value_or(QByteArray());
    }
    std::optional<QString> resolve(const QByteArray& alias) const { return ResolveAliasData(alias, options); }

    QTemporaryDir home;
    platform::AliasResolutionOptions options;
    QString document;
};

TEST_F(Aliases, NothingForNothing)
{
    EXPECT_FALSE(AliasFromPath(path("Documents/missing.trevance")));
    EXPECT_FALSE(AliasFromPath(QString()));
    EXPECT_FALSE(ResolveAliasData(QByteArray()));
}

TEST_F(Aliases, UnchangedFileResolvesToItsPath)
{
    EXPECT_EQ(resolve(aliasOf(document)), document);
}

TEST_F(Aliases, FollowsARenameInPlace)
{
    const QByteArray alias = aliasOf(document);
    ASSERT_TRUE(QFile::rename(document, path("Documents/renamed.trevance")));
    EXPECT_EQ(resolve(alias), path("Documents/renamed.trevance"));
}

TEST_F(Aliases, KeepsThePathAfterASaveByRename)
{
    const QByteArray alias = aliasOf(document);
    write(path("Documents/.plan.trevance.new"), "second version");
    ASSERT_EQ(::rename(QFile::encodeName(path("Documents/.plan.trevance.new")).constData(),
                       QFile::encodeName(document).constData()),
              0);
    EXPECT_EQ(resolve(alias), document);
}

TEST_F(Aliases, FindsAFileMovedElsewhereBelowTheSearchRoot)
{
    const QByteArray alias = aliasOf(document);
    ASSERT_TRUE(QDir().mkpath(path("a/b/c/d/e/f")));
    ASSERT_TRUE(QFile::rename(document, path("a/b/c/d/e/f/moved.trevance"))); // six folders down
    EXPECT_EQ(resolve(alias), path("a/b/c/d/e/f/moved.trevance"));

    platform::AliasResolutionOptions noTime = options;
    noTime.searchLimits.maxTime = std::chrono::milliseconds(0);
    EXPECT_FALSE(ResolveAliasData(alias, noTime));
}

TEST(AliasDefaults, SearchTheHomeFolderForDocuments)
{
    QTemporaryDir inHome(QDir::homePath() + QStringLiteral("/alias-XXXXXX"));
    ASSERT_TRUE(inHome.isValid());
    const QString base = QDir(inHome.path()).canonicalPath();
    ASSERT_TRUE(QDir().mkpath(base + QStringLiteral("/from")) && QDir().mkpath(base + QStringLiteral("/to")));
    const QString document = base + QStringLiteral("/from/plan.trevance");
    QFile file(document);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const auto alias = AliasFromPath(document);
    ASSERT_TRUE(alias);
    ASSERT_TRUE(QFile::rename(document, base + QStringLiteral("/to/plan.trevance")));
    EXPECT_EQ(ResolveAliasData(*alias), base + QStringLiteral("/to/plan.trevance"));
}

TEST_F(Aliases, SearchAcceptsOnlyDocumentsWithinItsDepth)
{
    const QByteArray alias = aliasOf(document);
    ASSERT_TRUE(QDir().mkpath(path("a/b/c/d/e/f/g")));
    ASSERT_TRUE(QFile::rename(document, path("a/b/c/d/e/f/g/too-deep.trevance"))); // seven folders down
    EXPECT_FALSE(resolve(alias));

    ASSERT_TRUE(QFile::rename(path("a/b/c/d/e/f/g/too-deep.trevance"), path("a/other-type.txt")));
    EXPECT_FALSE(resolve(alias));

    platform::AliasResolutionOptions text = options;
    text.documentExtension = QStringLiteral(".txt");
    EXPECT_EQ(ResolveAliasData(alias, text), path("a/other-type.txt"));
}

TEST_F(Aliases, DeletedFileResolvesToNothing)
{
    const QByteArray alias = aliasOf(document);
    ASSERT_TRUE(QFile::remove(document));
    EXPECT_FALSE(resolve(alias));

    ASSERT_TRUE(QDir().mkpath(document)); // a folder where the document was is not the document
    EXPECT_FALSE(resolve(alias));
}

TEST_F(Aliases, RecordsTheTargetOfALink)
{
    ASSERT_TRUE(QFile::link(document, path("link.trevance")));
    const auto record = platform::AliasRecord::forPath(path("link.trevance"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->path(), document);
    EXPECT_EQ(resolve(record->toBytes()), document);
}

TEST_F(Aliases, BytesRoundTrip)
{
    const auto record = platform::AliasRecord::forPath(document);
    ASSERT_TRUE(record);
    const auto back = platform::AliasRecord::fromBytes(record->toBytes());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->path(), record->path());
    EXPECT_EQ(back->identity().device, record->identity().device);
    EXPECT_EQ(back->identity().inode, record->identity().inode);
    EXPECT_EQ(back->identity().kind, platform::FileIdentity::Kind::Regular);
    EXPECT_EQ(back->identity().birthNanoseconds, record->identity().birthNanoseconds);
    EXPECT_EQ(back->toBytes(), record->toBytes());
}

QByteArray taggedMap(const QCborMap& map)
{
    return QCborValue(QCborKnownTags::Signature, map).toCbor();
}

TEST_F(Aliases, GarbageResolvesToNothing)
{
    const QByteArray valid = aliasOf(document);
    const QCborMap fields = QCborValue::fromCbor(valid).taggedValue().toMap();
    auto changed = [&](const char* key, const QCborValue& value) {
        QCborMap map = fields;
        if (value.isUndefined())
            map.remove(QString::fromLatin1(key));
        else
            map.insert(QString::fromLatin1(key), value);
        return taggedMap(map);
    };
    struct Case {
        const char* label;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"text", QByteArray("not an alias at all")},
        {"zeros", QByteArray(64, '\0')},
        {"untagged map", fields.toCborValue().toCbor()},
        {"trailing bytes", valid + QByteArray("x")},
        {"newer version", changed("version", 2)},
        {"other format", changed("format", QStringLiteral("something.else"))},
        {"relative path", changed("path", QStringLiteral("Documents/plan.trevance"))},
        {"path of the wrong type", changed("path", 17)},
        {"no inode", changed("inode", QCborValue())},
        {"unknown kind", changed("kind", QStringLiteral("socket?"))},
        {"birth of the wrong type", changed("birth", QStringLiteral("yesterday"))},
        {"oversized", QByteArray(platform::AliasRecord::kMaxBytes + 1, '\xd9')},
        {"deep nesting", QByteArray(20000, '\x81')},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(resolve(c.bytes)) << c.label;

    for (qsizetype length = 0; length < valid.size(); ++length)
        EXPECT_FALSE(resolve(valid.left(length))) << "prefix of " << length << " bytes";

    // Random corruption must never crash (what it resolves to, if anything, does not matter).
    QRandomGenerator random(20240601);
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes = valid;
        for (int flips = 1 + random.bounded(4); flips > 0; --flips)
            bytes[random.bounded(static_cast<int>(bytes.size()))] = static_cast<char>(random.bounded(256));
        (void)resolve(bytes);
    }
}

TEST_F(Aliases, ResolvePossibleAliasAtPath)
{
    EXPECT_EQ(ResolvePossibleAliasAtPath(document, options), document);
    EXPECT_EQ(ResolvePossibleAliasAtPath(path("missing"), options), path("missing"));

    const QString first = path("first.alias");
    const QString second = path("second.alias");
    write(second, aliasOf(document));
    write(first, aliasOf(second));
    EXPECT_EQ(ResolvePossibleAliasAtPath(second, options), document);
    EXPECT_EQ(ResolvePossibleAliasAtPath(first, options), document); // chains are followed

    ASSERT_TRUE(QFile::remove(document));
    EXPECT_EQ(ResolvePossibleAliasAtPath(first, options), first); // a failure gives the argument

    const QString loop = path("loop.alias");
    write(loop, "placeholder");
    write(loop, aliasOf(loop));
    EXPECT_EQ(ResolvePossibleAliasAtPath(loop, options), loop);
}

} // namespace
