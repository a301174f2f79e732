/*
 * Checks helpers that take names out of paths, sort paths, list folders and filter paths by what
 * exists on disk. The first two tests work on strings alone. FolderListing builds a fresh folder
 * for each later test, with entries chosen to be confused with one another: files with several
 * extensions, a folder named like a file, a link to a folder and a dangling link.
 */
#include "kelmora_kit/cocoa/files/CPathLists.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(CPathLists, LastPathComponent)
{
    struct Case {
        QString path, last, stripped;
    };
    // Stripping removes just the last suffix, so archive.tar.gz becomes archive.tar, and a leading
    // dot begins a name rather than a suffix, so .profile stays whole. A trailing slash is
    // ignored: /tmp/ gives tmp.
    const Case cases[] = {
        {QStringLiteral("/tmp/scratch.tiff"), QStringLiteral("scratch.tiff"), QStringLiteral("scratch")},
        {QStringLiteral("/tmp/archive.tar.gz"), QStringLiteral("archive.tar.gz"), QStringLiteral("archive.tar")},
        {QStringLiteral("/tmp/"), QStringLiteral("tmp"), QStringLiteral("tmp")},
        {QStringLiteral("/tmp/doc.trevance/"), QStringLiteral("doc.trevance"), QStringLiteral("doc")},
        {QStringLiteral("/"), QStringLiteral("/"), QStringLiteral("/")},
        {QStringLiteral("name"), QStringLiteral("name"), QStringLiteral("name")},
        {QStringLiteral("/home/.profile"), QStringLiteral(".profile"), QStringLiteral(".profile")},
        {QStringLiteral("/a.b/c"), QStringLiteral("c"), QStringLiteral("c")},
        {QString(), QString(), QString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LastPathComponent(c.path, false), c.last) << c.path.toStdString();
        EXPECT_EQ(LastPathComponent(c.path, true), c.stripped) << c.path.toStdString();
    }
    EXPECT_EQ(LastPathComponents({QStringLiteral("/a/x.aiff"), QStringLiteral("b.wav")}, true),
              (QStringList{QStringLiteral("x"), QStringLiteral("b")}));
}

TEST(CPathLists, SortedByLastComponentCaseInsensitively)
{
    // beta and Beta tie when case is ignored and keep their input order, so /z/beta stays ahead of
    // /b/Beta.
    const QStringList paths{QStringLiteral("/z/beta"), QStringLiteral("/a/Gamma"), QStringLiteral("/m/alpha"),
                            QStringLiteral("/b/Beta")};
    EXPECT_EQ(SortedPathsByLastPathComponent(paths),
              (QStringList{QStringLiteral("/m/alpha"), QStringLiteral("/z/beta"), QStringLiteral("/b/Beta"),
                           QStringLiteral("/a/Gamma")}));
}

class FolderListing : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        for (const char* name : {"b.aiff", "a.wav", "C.AIFF", "notes.txt", "noext", ".hidden.aiff"})
            touch(path(name));
        ASSERT_TRUE(QDir().mkpath(path("sounds.aiff")));
        ASSERT_TRUE(QDir().mkpath(path("Zeta")));
        ASSERT_TRUE(QFile::link(path("Zeta"), path("zlink")));
        ASSERT_TRUE(QFile::link(path("gone.aiff"), path("dangling.aiff")));
    }
    QString path(const QString& name) const { return folder.filePath(name); }
    static void touch(const QString& path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QTemporaryDir folder;
};

TEST_F(FolderListing, DirectoriesAreNames)
{
    // The order goes by character code, so the capital Z of Zeta precedes sounds.aiff. zlink
    // counts because it leads to a folder.
    EXPECT_EQ(DirectoriesInDirectory(folder.path()),
              (QStringList{QStringLiteral("Zeta"), QStringLiteral("sounds.aiff"), QStringLiteral("zlink")}));
    EXPECT_TRUE(DirectoriesInDirectory(path("missing")).isEmpty());
}

TEST_F(FolderListing, FilesWithExtensionsAreFullPaths)
{
    // Matching is case-sensitive, which leaves out C.AIFF, while the hidden file is included. The
    // folder sounds.aiff and the dangling link carry the extension but are not files.
    EXPECT_EQ(FilesInDirectoryWithExtensions(folder.path(), {QStringLiteral("aiff"), QStringLiteral("wav")}),
              (QStringList{path(".hidden.aiff"), path("a.wav"), path("b.aiff")}));
    EXPECT_EQ(FilesInDirectoryWithExtension(folder.path(), QStringLiteral("AIFF")), QStringList{path("C.AIFF")});
    EXPECT_TRUE(FilesInDirectoryWithExtension(path("missing"), QStringLiteral("aiff")).isEmpty());

    ASSERT_TRUE(QDir().mkpath(path("Zeta/deeper")));
    touch(path("Zeta/z.wav"));
    // Results follow the order of the folders given, not one overall sort. The search of the outer
    // folder does not descend, or Zeta/z.wav would appear twice.
    EXPECT_EQ(FilesInDirectoriesWithExtensions({path("Zeta"), folder.path()}, {QStringLiteral("wav")}),
              (QStringList{path("Zeta/z.wav"), path("a.wav")}));
}

TEST_F(FolderListing, ExistingPathsByKind)
{
    // A dangling link counts as missing and a link to a folder as a directory. The results keep
    // the order of this list.
    const QStringList paths{path("a.wav"),         path("missing"), path("Zeta"),
                            path("dangling.aiff"), path("zlink"),   QString()};
    EXPECT_EQ(ExistingPaths(paths), (QStringList{path("a.wav"), path("Zeta"), path("zlink")}));
    EXPECT_EQ(ExistingDirectories(paths), (QStringList{path("Zeta"), path("zlink")}));
    EXPECT_EQ(ExistingFiles(paths), QStringList{path("a.wav")});
}

} // namespace
