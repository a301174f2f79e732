/*
 * Checks that the version string contains exactly two dots, as three numbers need.
 */
#include "kelmora_base/foundation/version.h"

#include <cstring>
#include <gtest/gtest.h>

TEST(Version, HasThreeNumbers)
{
    const char* v = kelmora::version_string();
    int dots = 0;
    for (const char* p = v; *p; ++p)
        dots += *p == '.';
    EXPECT_EQ(dots, 2) << v;
}
