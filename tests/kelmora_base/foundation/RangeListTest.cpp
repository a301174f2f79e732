/*
 * Checks the two text forms of a range list: a compact one for input and a bracketed one showing
 * each location and length.
 */
#include "kelmora_base/foundation/range_list.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace kelmora;

namespace {

TEST(RangeList, TextForms)
{
    const range_list list{{1, 1}, {4, 3}};
    EXPECT_EQ(list.input_form(), "1,4-6");
    EXPECT_EQ(list.to_string(), "[[location:1 length:1] [location:4 length:3]]");
    EXPECT_EQ(range_list().input_form(), "");
    EXPECT_EQ(range_list().to_string(), "[]");
    EXPECT_EQ(range_list({{0, 0}}).input_form(), "0");
    // Added order, duplicates and overlaps kept.
    EXPECT_EQ(range_list({{9, 2}, {1, 1}, {9, 2}, {8, 4}}).input_form(), "9-10,1,9-10,8-11");
}

TEST(RangeList, InputFormRefusesARangeItCannotWrite)
{
    // Location 4294967295 with length 2 would end at 4294967296; that one range makes the whole
    // list throw.
    EXPECT_THROW((void)range_list({{1, 1}, {4294967295u, 2}}).input_form(), std::runtime_error);
}

} // namespace
