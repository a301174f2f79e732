/*
 * Checks the pictures behind the target areas by name, size and a few sample pixels, and checks
 * that the main bundle holds the splitter handle. Sampling the middle and a corner is enough to
 * tell colour and shape without comparing whole images.
 */
#include "trevance/views/DimpleImages.h"

#include "platform/bundle/Bundle.h"
#include "trevance/model/TargetArea.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// The middle pixel of each dimple by target area: the colour of its standing, or faint for none.
TEST(DimpleImagesTest, EachAreaHasItsDimple)
{
    struct Case {
        int area;
        const char* name;
        bool red, green, blue; // components above half
    };
    const Case cases[] = {
        {trevance::kInRange, "Dimple16Green", false, true, false},
        {trevance::kDue, "Dimple16Yellow", true, true, false},
        {trevance::kOverdue, "Dimple16Red", true, false, false},
        {trevance::kTooEarly, "Dimple16Clear", false, false, false},
        {trevance::kInactive, "Dimple16Clear", false, false, false},
        {trevance::kBeforeStart, "Dimple16Clear", false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(trevance::dimpleImageNameForTargetArea(c.area), QString::fromLatin1(c.name));
        const QImage& image = trevance::dimpleImageForTargetArea(c.area);
        // A wrong size ends the test here, since the pixel reads below rely on 16 by 16.
        ASSERT_EQ(image.size(), QSize(16, 16)) << c.name;
        const QColor middle = image.pixelColor(8, 8);
        // The clear dimple only has to be mostly transparent in the middle; its colour flags and
        // its corner are not checked.
        if (QLatin1String(c.name) == QLatin1String("Dimple16Clear")) {
            EXPECT_LT(middle.alpha(), 128) << c.name;
            continue;
        }
        EXPECT_EQ(middle.alpha(), 255) << c.name;
        // For yellow, red and green must exceed 128 while blue must not.
        EXPECT_EQ(middle.red() > 128, c.red) << c.name;
        EXPECT_EQ(middle.green() > 128, c.green) << c.name;
        EXPECT_EQ(middle.blue() > 128, c.blue) << c.name;
        // Round: the corners are empty.
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << c.name;
    }
}

TEST(DimpleImagesTest, TheApplicationCarriesTheSplitterHandle)
{
    const QImage handle(platform::Bundle::mainBundle().pathForImageResource(QStringLiteral("SplitterHandle")));
    // An image that fails to load has size 0 by 0 and stops here.
    ASSERT_EQ(handle.size(), QSize(5, 5));
    EXPECT_GT(handle.pixelColor(2, 2).alpha(), 200);
    EXPECT_EQ(handle.pixelColor(0, 0).alpha(), 0);
}

} // namespace
