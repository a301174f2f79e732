#include "kelmora_kit/cocoa/extensions/CIndexSetExtensions.h"

#include <gtest/gtest.h>

namespace {

TEST(CIndexSetExtensions, AllIndexesIncreasing)
{
    EXPECT_EQ(allIndexes({5, 1, 3, 4294967295u}), (QList<unsigned>{1, 3, 5, 4294967295u}));
    EXPECT_TRUE(allIndexes({}).isEmpty());
}

} // namespace
