/*
 * Checks platform::runningProcesses against a made-up proc folder, whose content the test decides,
 * and against the running system with a child process. The first test shows how names and ids come
 * from the comm and cmdline files, and which entries are passed over. The second shows that a
 * process is listed while it runs and no longer once it has been killed and waited for.
 */
#include "platform/processes/ProcessList.h"

#include "tests/platform/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>

#include <gtest/gtest.h>

namespace {

using testfiles::writeTestFile;

TEST(ProcessList, ReadsNamesInIdOrderAndSkipsWhatCannotBeRead)
{
    QTemporaryDir proc;
    ASSERT_TRUE(proc.isValid());
    writeTestFile(proc.filePath(QStringLiteral("12/comm")), "trevance\n");
    writeTestFile(proc.filePath(QStringLiteral("7/comm")), "caf\xC3\xA9\n");
    // Cut to 15 bytes by the kernel: the first argument's file name completes it.
    writeTestFile(proc.filePath(QStringLiteral("300/comm")), "ScreenSaverEngi\n");
    // The length is given because zero bytes separate the arguments and would end the text early.
    writeTestFile(proc.filePath(QStringLiteral("300/cmdline")), QByteArray("/usr/bin/ScreenSaverEngine\0--x\0", 31));
    // Cut, but the first argument is something else: the command name stays.
    writeTestFile(proc.filePath(QStringLiteral("301/comm")), "averyveryverylo\n");
    writeTestFile(proc.filePath(QStringLiteral("301/cmdline")), QByteArray("python3\0script\0", 15));
    QDir().mkpath(proc.filePath(QStringLiteral("55"))); // it ended: no entries
    // Folder names that are not plain digits are no process ids. +5 is here because a number
    // parser may accept the sign.
    writeTestFile(proc.filePath(QStringLiteral("self/comm")), "self\n");
    writeTestFile(proc.filePath(QStringLiteral("+5/comm")), "sign\n");
    writeTestFile(proc.filePath(QStringLiteral("9")), "a file, not a process folder");

    const auto processes = platform::runningProcesses(proc.path());
    QStringList names;
    QList<pid_t> ids;
    for (const auto& p : processes) {
        names.append(p.name);
        ids.append(p.pid);
    }
    // The order is by number; as text, 12 would come before 7.
    EXPECT_EQ(ids, (QList<pid_t>{7, 12, 300, 301}));
    EXPECT_EQ(names,
              (QStringList{QString::fromUtf8("caf\xC3\xA9"), QStringLiteral("trevance"),
                           QStringLiteral("ScreenSaverEngine"), QStringLiteral("averyveryverylo")}));

    // Another user's processes are not listed.
    EXPECT_TRUE(platform::runningProcesses(proc.path(), ::getuid() + 1).isEmpty());
}

TEST(ProcessList, FindsAChildProcess)
{
    QProcess child;
    child.start(QStringLiteral("sleep"), {QStringLiteral("5")});
    ASSERT_TRUE(child.waitForStarted());
    const pid_t pid = pid_t(child.processId());
    auto listed = [pid] {
        for (const auto& p : platform::runningProcesses())
            if (p.pid == pid)
                return p.name;
        return QString();
    };
    EXPECT_EQ(listed(), QStringLiteral("sleep"));
    child.kill();
    // A killed child keeps its entry in /proc until its parent has waited for it, so this has to
    // come before the last look.
    ASSERT_TRUE(child.waitForFinished());
    EXPECT_TRUE(listed().isEmpty());
}

} // namespace
