/*
 * Checks ranges made of a 32-bit location and length: their unions, their text forms and the
 * refusal to write a last location above 4294967295. Many cases crowd that limit, where location
 * plus length no longer fits 32 bits and a plain sum would wrap.
 */
#include "kelmora_base/foundation/range.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace kelmora;

namespace {

constexpr std::uint32_t kMax = 4294967295u;

TEST(Range, Zero)
{
    EXPECT_EQ(range::zero(), range(0, 0));
    EXPECT_EQ(&range::zero(), &range::zero());
}

TEST(Range, Unions)
{
    struct Case {
        range a;
        range b;
        range no_empty;
        range with_empty;
    };
    // union_no_empty lets an empty range stretch the result: {3, 2} and {10, 0} span 3 up to 10,
    // length 7. union_with_empty passes over empty ranges, giving {3, 2}, and gives {0, 0} when
    // both are empty. Both fill the gap between separate ranges.
    const std::vector<Case> cases = {
        {{3, 2}, {10, 0}, {3, 7}, {3, 2}},
        {{10, 0}, {3, 2}, {3, 7}, {3, 2}},
        {{3, 0}, {10, 0}, {3, 7}, {0, 0}},
        {{1, 5}, {2, 2}, {1, 5}, {1, 5}},
        {{4, 2}, {1, 1}, {1, 5}, {1, 5}},
        {{kMax, 1}, {kMax - 1, 1}, {kMax - 1, 2}, {kMax - 1, 2}},
        // Locations 0 to 4294967295 are one more than a length can hold.
        {{kMax, 1}, {0, 1}, {0, kMax}, {0, kMax}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a.to_string() + " " + c.b.to_string());
        EXPECT_EQ(c.a.union_no_empty(c.b), c.no_empty);
        EXPECT_EQ(c.a.union_with_empty(c.b), c.with_empty);
    }
}

TEST(Range, TextForms)
{
    struct Case {
        range r;
        const char* input_form;
        const char* text;
    };
    // Lengths 0 and 1 both write the bare location, so the input form does not tell them apart.
    const std::vector<Case> cases = {
        {{5, 1}, "5", "[location:5 length:1]"},
        {{5, 0}, "5", "[location:5 length:0]"},
        {{5, 3}, "5-7", "[location:5 length:3]"},
        {{0, 0}, "0", "[location:0 length:0]"},
        {{kMax, 0}, "4294967295", "[location:4294967295 length:0]"},
        {{kMax, 1}, "4294967295", "[location:4294967295 length:1]"},
        {{1, kMax}, "1-4294967295", "[location:1 length:4294967295]"},
        {{kMax - 1, 2}, "4294967294-4294967295", "[location:4294967294 length:2]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.r.input_form(), c.input_form);
        EXPECT_EQ(c.r.to_string(), c.text);
    }
}

TEST(Range, InputFormRefusesALastLocationBeyond32Bits)
{
    // The second range ends at 2 + 4294967295 - 1 = 4294967296, one too far.
    for (const range& r : {range(kMax, 2), range(2, kMax), range(kMax, kMax)}) {
        SCOPED_TRACE(r.to_string());
        try {
            (void)r.input_form();
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "Range " + r.to_string() + " ends beyond location 4294967295.");
        }
    }
}

} // namespace
