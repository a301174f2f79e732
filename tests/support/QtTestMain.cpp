// Test main of the binaries that use Qt: the headless environment, then the application object.
#include "platform/application/Application.h"
#include "tests/support/TestEnvironment.h"

#include <QStyleFactory>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    platform::testing::prepareTestEnvironment();
    ::testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    int result = 0;
    {
        platform::Application app(argc, argv);
        platform::Application::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        result = RUN_ALL_TESTS();
    }
    platform::testing::cleanUpTestEnvironment();
    return result;
}
