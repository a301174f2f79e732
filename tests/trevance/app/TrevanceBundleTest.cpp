/*
 * Checks what the program reads through its main bundle: the strings of the information property
 * list, and five cursor images that must be found by bare name and load at 16 by 16 pixels.
 */
#include "platform/bundle/Bundle.h"

#include <QPixmap>

#include <gtest/gtest.h>

// The application's own resources, as the program is built with them.

namespace {

using platform::Bundle;

TEST(TrevanceBundle, InformationPropertyList)
{
    const Bundle& bundle = Bundle::mainBundle();
    EXPECT_EQ(bundle.objectForInfoDictionaryKey(QStringLiteral("CFBundleExecutable")).toString().toStdString(),
              "trevance");
    EXPECT_EQ(bundle.bundleIdentifier().toStdString(), "com.zorvane.Trevance");
    EXPECT_EQ(bundle.objectForInfoDictionaryKey(QStringLiteral("CFBundleShortVersionString")).toString().toStdString(),
              "0.1.0");
    // Only the presence of a build number is checked, so a new value does not break the test.
    EXPECT_FALSE(bundle.objectForInfoDictionaryKey(QStringLiteral("CFBundleVersion")).toString().isEmpty());
    EXPECT_EQ(bundle.objectForInfoDictionaryKey(QStringLiteral("NSHumanReadableCopyright")).toString(),
              QStringLiteral("© 2026 Zorvane"));
}

TEST(TrevanceBundle, CursorImages)
{
    for (const char* name :
         {"VerticalSplitterCursor", "HorizontalSplitterCursor", "CopyCursor", "LinkCursor", "HyperlinkCursor"}) {
        SCOPED_TRACE(name);
        const QString path = Bundle::mainBundle().pathForImageResource(QLatin1String(name));
        // Stops at the first image not found; a pixmap of an empty path would only report a wrong
        // size.
        ASSERT_FALSE(path.isEmpty());
        EXPECT_EQ(QPixmap(path).size(), QSize(16, 16));
    }
}

} // namespace
