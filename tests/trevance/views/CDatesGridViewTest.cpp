#include "trevance/views/CDatesGridView.h"

#include <gtest/gtest.h>

namespace {

TEST(CDatesGridViewTest, RotateRectTurnsByNinetyDegrees)
{
    struct Case {
        NSRect in, out;
    };
    const Case cases[] = {
        {NSMakeRect(0, 0, 17, 80), NSMakeRect(0, -17, 80, 17)},
        {NSMakeRect(34, 5, 17, 80), NSMakeRect(5, -51, 80, 17)},
        {NSMakeRect(-2, -3, 4, 6), NSMakeRect(-3, -2, 6, 4)},
    };
    for (const Case& c : cases) {
        const NSRect r = CDatesGridView::rotateRect(c.in);
        EXPECT_EQ(r.origin.x, c.out.origin.x);
        EXPECT_EQ(r.origin.y, c.out.origin.y);
        EXPECT_EQ(r.size.width, c.out.size.width);
        EXPECT_EQ(r.size.height, c.out.size.height);
    }
}

} // namespace
