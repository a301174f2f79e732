/*
 * Checks how paths are split into last component, extension and remainder, and how components are
 * joined, with tables of edge cases.
 */
#include "platform/text/PathStrings.h"

#include <gtest/gtest.h>

namespace {

TEST(PathStrings, PlatformRules)
{
    struct Case {
        QString path, last, extension, withoutExtension;
    };
    // Only the last dot of the last component starts an extension, so "a.b/c" has none. A leading
    // dot or a final dot doesn't count either, and the name is then left whole. Trailing slashes
    // are dropped first, except that "/" stays itself.
    const Case cases[] = {
        {QStringLiteral("/tmp/scratch.tiff"), QStringLiteral("scratch.tiff"), QStringLiteral("tiff"),
         QStringLiteral("/tmp/scratch")},
        {QStringLiteral("/tmp//"), QStringLiteral("tmp"), QString(), QStringLiteral("/tmp")},
        {QStringLiteral("scratch..tiff"), QStringLiteral("scratch..tiff"), QStringLiteral("tiff"),
         QStringLiteral("scratch.")},
        {QStringLiteral(".tiff"), QStringLiteral(".tiff"), QString(), QStringLiteral(".tiff")},
        {QStringLiteral("/"), QStringLiteral("/"), QString(), QStringLiteral("/")},
        {QStringLiteral("a.b/c"), QStringLiteral("c"), QString(), QStringLiteral("a.b/c")},
        {QStringLiteral("trailing."), QStringLiteral("trailing."), QString(), QStringLiteral("trailing.")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::lastPathComponent(c.path), c.last) << c.path.toStdString();
        EXPECT_EQ(platform::pathExtension(c.path), c.extension) << c.path.toStdString();
        EXPECT_EQ(platform::stringByDeletingPathExtension(c.path), c.withoutExtension) << c.path.toStdString();
    }
    // Joining leaves exactly one slash between the parts and drops a trailing one; an empty base
    // adds no slash, so the result stays relative.
    EXPECT_EQ(platform::stringByAppendingPathComponent(QStringLiteral("/tmp/"), QStringLiteral("x")),
              QStringLiteral("/tmp/x"));
    EXPECT_EQ(platform::stringByAppendingPathComponent(QStringLiteral("/"), QStringLiteral("x/")),
              QStringLiteral("/x"));
    EXPECT_EQ(platform::stringByAppendingPathComponent(QString(), QStringLiteral("x")), QStringLiteral("x"));
}

} // namespace
