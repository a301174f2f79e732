/*
 * Checks how version numbers are decoded and what the application reports about itself.
 */
#include "kelmora_kit/cocoa/system/CSystemUtils.h"

#include <QCoreApplication>
#include <QVariant>

#include <gtest/gtest.h>

namespace {

TEST(CSystemUtils, VersionsDecodeTheBinaryCodedDigits)
{
    struct Case {
        long sysv;
        const char* text;
        int number;
    };
    // The hexadecimal digits are read as decimal ones: 0x1049 splits into 10, 4 and 9. A last
    // digit of zero is dropped from the text but kept in the number, so 0x1040 gives "10.4" and
    // 1040.
    const Case cases[] = {
        {0x1049, "10.4.9", 1049}, {0x1040, "10.4", 1040}, {0x1039, "10.3.9", 1039},
        {0x1030, "10.3", 1030},   {0x0921, "9.2.1", 921}, {0x1099, "10.9.9", 1099},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kelmora::SystemVersionStringOf(c.sysv).toStdString(), c.text);
        EXPECT_EQ(kelmora::MacOSXVersionOf(c.sysv), c.number);
    }
}

TEST(CSystemUtils, TheCompatibilityVersionTakesTheNewerPathOfEveryVersionTest)
{
    EXPECT_EQ(SystemVersion(), kelmora::kCompatibilitySystemVersion);
    EXPECT_GT(MacOSXVersion(), 1039); // smooth scrolling
    EXPECT_GT(MacOSXVersion(), 1029); // grid line compositing
    EXPECT_EQ(SystemVersionString(), QStringLiteral("10.9.9"));
}

TEST(CSystemUtils, ApplicationNameAndAgentFlagComeFromTheApplicationObject)
{
    EXPECT_EQ(ApplicationName(), QCoreApplication::applicationName());
    EXPECT_FALSE(IsRunningAsUIElement());
    QCoreApplication::instance()->setProperty("LSUIElement", QStringLiteral("1"));
    EXPECT_TRUE(IsRunningAsUIElement());
    // Setting an invalid variant removes a dynamic property, so the flag does not leak into later
    // tests.
    QCoreApplication::instance()->setProperty("LSUIElement", QVariant());
    EXPECT_FALSE(IsRunningAsUIElement());
    // Called twice because a repeated call has to be harmless.
    CallEnterMovies();
    CallEnterMovies();
}

} // namespace
