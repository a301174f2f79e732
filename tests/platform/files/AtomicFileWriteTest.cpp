/*
 * Runs real saves in a temporary folder and judges them by what is left on disk: contents,
 * permissions and directory entries. Failures are recognised by the error string of the returned
 * result, together with the old file still being there. The interruption test forks a child which
 * kills itself inside a save through a testing hook, while the parent inspects the folder after
 * each death. A last, uninterrupted save in the parent then has to clear what the children left.
 */
#include "platform/files/AtomicFileWrite.h"

#include "tests/platform/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// A file that can't be opened gives a marker text instead of an empty array, so a missing file
// can't pass for an empty one.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Hidden files are included because the temporary's name starts with a dot; without that flag a
// leftover would go unnoticed. Folders are not listed.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

class AtomicFileWriteTest : public ::testing::Test {
protected:
    // Clears the hook after each test, so that a later save in this process can't run into it.
    void TearDown() override { platform::setAtomicWriteInterruptionForTesting(nullptr); }

    QTemporaryDir folder;
    // Must stay below the folder: members are initialised in the order of declaration, and this
    // one asks the folder for its path.
    QString path = folder.filePath(QStringLiteral("Chores.trevance"));
};

TEST_F(AtomicFileWriteTest, ReplacesTheFileKeepingItsPermissions)
{
    testfiles::writeTestFile(path, "old");
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    {
        const auto written = platform::writeFileAtomically(path, "new contents");
        ASSERT_TRUE(written.ok()) << written.errorString().toStdString();
    }
    EXPECT_EQ(contents(path), QByteArray("new contents"));
    // The user bits are expected although only owner bits were set, because on Unix Qt also
    // reports the access of the current user, who owns the file here.
    EXPECT_EQ(QFile::permissions(path),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
    EXPECT_EQ(entries(folder.path()), QStringList{QStringLiteral("Chores.trevance")});

    // A new file, and an empty one.
    const QString fresh = folder.filePath(QStringLiteral("New.trevance"));
    {
        // A null view is valid input and has to create a file of length zero, not be taken for
        // nothing to save.
        const auto written = platform::writeFileAtomically(fresh, QByteArrayView());
        ASSERT_TRUE(written.ok()) << written.errorString().toStdString();
    }
    EXPECT_TRUE(QFileInfo(fresh).isFile());
    EXPECT_EQ(QFileInfo(fresh).size(), 0);
}

TEST_F(AtomicFileWriteTest, ALinkIsFollowedToTheFileItNames)
{
    const QString real = folder.filePath(QStringLiteral("real.trevance"));
    testfiles::writeTestFile(real, "old");
    // The path is now a link. Renaming a temporary over it directly would replace the link and
    // leave the real file old, so both are checked.
    ASSERT_TRUE(QFile::link(real, path));
    {
        const auto written = platform::writeFileAtomically(path, "new");
        ASSERT_TRUE(written.ok()) << written.errorString().toStdString();
    }
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    EXPECT_EQ(contents(real), QByteArray("new"));
}

TEST_F(AtomicFileWriteTest, FailuresLeaveTheFileAsItWas)
{
    QString error;
    error = platform::writeFileAtomically(folder.filePath(QStringLiteral("missing/x")), "new").errorString();
    EXPECT_FALSE(error.isEmpty());
    error = platform::writeFileAtomically(folder.path(), "new").errorString();
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(error, QStringLiteral("It is not a regular file."));

    // Something that is not a file of ours at the temporary's name stays, and the save fails.
    testfiles::writeTestFile(path, "old");
    // A folder occupies the temporary's name, so it can neither be opened for writing nor be
    // replaced by a plain file.
    ASSERT_TRUE(QDir().mkdir(platform::temporaryPathForAtomicWrite(path)));
    error = platform::writeFileAtomically(path, "new").errorString();
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(error, QStringLiteral("The file \u201C.Chores.trevance.saving\u201D is in the way."));
    EXPECT_EQ(contents(path), QByteArray("old"));
    EXPECT_TRUE(QFileInfo(platform::temporaryPathForAtomicWrite(path)).isDir());
}

// A save killed between naming its new contents and renaming them over the file: the file is whole
// (the old version), one leftover at most, however often it happens; the next save clears it.
TEST_F(AtomicFileWriteTest, InterruptedSavesLeaveTheFileWholeAndOneLeftoverAtMost)
{
    testfiles::writeTestFile(path, "version 0");
    // Files of the same stem that are not ours.
    const QStringList others = {QStringLiteral("Chores.trevance.AbC123"), QStringLiteral("Chores.trevance.bak"),
                                QStringLiteral(".Chores.trevance.swp")};
    // These names resemble the temporary's, so a cleanup that matched by prefix or stem would
    // delete them.
    for (const QString& other : others)
        testfiles::writeTestFile(folder.filePath(other), "keep");

    // Each round saves different contents, so finding this round's text in the temporary shows
    // that the earlier leftover was replaced and not kept or added to.
    for (int attempt = 1; attempt <= 4; ++attempt) {
        const QByteArray next = "version " + QByteArray::number(attempt);
        // A child of its own, killed at the point: nothing of the parent's runs there but the save.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // SIGKILL can't be caught and runs no destructors or exit handlers, so the child
            // leaves the folder just as the save had it at that moment.
            platform::setAtomicWriteInterruptionForTesting([] { ::kill(::getpid(), SIGKILL); });
            (void)platform::writeFileAtomically(path, next);
            // Reached only if the hook did not fire. Leaving at once keeps the child from going on
            // with the parent's test and from deleting the shared folder in the fixture's
            // destructor; the normal exit then fails the signal check below.
            std::_Exit(1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        EXPECT_EQ(contents(path), QByteArray("version 0"));
        EXPECT_EQ(contents(platform::temporaryPathForAtomicWrite(path)), next);
        // Three unrelated files, the file itself and one leftover make five entries in every
        // round.
        EXPECT_EQ(entries(folder.path()).size(), others.size() + 2) << entries(folder.path()).join(' ').toStdString();
    }

    {
        const auto written = platform::writeFileAtomically(path, "version 5");
        ASSERT_TRUE(written.ok()) << written.errorString().toStdString();
    }
    EXPECT_EQ(contents(path), QByteArray("version 5"));
    EXPECT_FALSE(QFileInfo::exists(platform::temporaryPathForAtomicWrite(path)));
    for (const QString& other : others)
        EXPECT_EQ(contents(folder.filePath(other)), QByteArray("keep")) << other.toStdString();
}

} // namespace
