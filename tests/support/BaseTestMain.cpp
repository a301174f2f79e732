// Test main of the Qt-free binaries.
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    platform::testing::prepareTestEnvironment();
    ::testing::InitGoogleTest(&argc, argv);
    // The threadsafe style runs each death test in a freshly started process, which passes through
    // this main again.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int result = RUN_ALL_TESTS();
    platform::testing::cleanUpTestEnvironment();
    return result;
}
