// Opening a document that needs more memory than there is, at launch and from File > Open: the
// user is told, and the program goes on.
#include "platform/actions/ResponderChain.h"
#include "tests/trevance/TrevanceDocumentFixture.h"
#include "trevance/app/CAppController.h"

#include <QFile>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// The address space in use now, from /proc/self/status.
long long addressSpaceInUse()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').first().toLongLong() * 1024;
    return -1;
}

// Leaves room for reading the file, not for parsing it.
void limitAddressSpace(long long room)
{
    const rlimit limit{rlim_t(addressSpaceInUse() + room), rlim_t(addressSpaceInUse() + room)};
    if (::setrlimit(RLIMIT_AS, &limit) != 0)
        std::_Exit(90);
}

class OpenUnderMemoryLimitTest : public doctest::TrevanceDocumentFixture {
protected:
    void SetUp() override
    {
        doctest::TrevanceDocumentFixture::SetUp();
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
        GTEST_SKIP() << "the sanitizers reserve more address space than the limit leaves";
#endif
        // A valid document of one task whose name takes 200 MB: reading it fits, parsing it does not.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict><key>Tasks</key>"
                   "<array><dict><key>Name</key><string>");
        const QByteArray chunk(1 << 20, 'n');
        for (int i = 0; i < 200; ++i)
            file.write(chunk);
        file.write("</string></dict></array></dict>\n</plist>\n");
    }

    // Exits 0 when the one alert said that memory ran out, else with a code that tells why.
    [[noreturn]] void exitWithTheAlert()
    {
        setrlimit(RLIMIT_AS, &kUnlimited);
        if (alerts.presentationCount() != 1)
            std::_Exit(10 + int(alerts.presentationCount()));
        const auto& shown = alerts.last();
        if (shown.alert.title != QStringLiteral("The document \u201CLarge.trevance\u201D could not be opened."))
            std::_Exit(20);
        if (shown.alert.message != QStringLiteral("There is not enough memory to open it."))
            std::_Exit(21);
        if (!controller.documents().isEmpty() && controller.documents().first()->fileName() == path)
            std::_Exit(22);
        std::_Exit(0);
    }

    static constexpr rlimit kUnlimited{RLIM_INFINITY, RLIM_INFINITY};
    QString path = inFolder(QStringLiteral("Large.trevance"));
};

TEST_F(OpenUnderMemoryLimitTest, AtLaunch)
{
    EXPECT_EXIT(
        {
            CAppController application(controller);
            limitAddressSpace(qint64{320} << 20);
            application.openLaunchDocuments({path});
            exitWithTheAlert();
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(OpenUnderMemoryLimitTest, FromTheOpenCommand)
{
    EXPECT_EXIT(
        {
            makeNew();
            panels.answerOpen({path});
            limitAddressSpace(qint64{320} << 20);
            controller.openDocument();
            exitWithTheAlert();
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
