/*
 * Checks how a Bundle turns resource names into paths of Qt's resource system and how it reads its
 * information property list. Lookups in the main bundle cover names, types, images and typed
 * values; further bundles, built from a folder and a list path, cover lists that can't be used or
 * don't exist. A name that isn't found gives an empty path and an unknown key an invalid QVariant,
 * so callers need no error handling of their own.
 */
#include "platform/bundle/Bundle.h"

#include "platform/services/Log.h"

#include <QFile>

#include <gtest/gtest.h>

// The test binary's own bundle: tests/platform/resources/test.qrc.

namespace {

using platform::Bundle;

// A file that can't be opened gives a null string, which compares equal to an empty one; comparing
// with real content therefore also proves that the path opens.
QString contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(Bundle, FindsResourcesByNameAndType)
{
    const Bundle& bundle = Bundle::mainBundle();
    struct Case {
        const char* name;
        const char* type;
        const char* expected; // empty: not found
    };
    // The type may come with or without its dot, or be part of the name. Parent steps are resolved
    // before the folder check: "More/../../Info" ends outside and is refused, while
    // "More/../Sample" ends inside and is found under its shortened path.
    const Case cases[] = {
        {"Sample", "txt", ":/resources/Sample.txt"},
        {"Sample", ".txt", ":/resources/Sample.txt"},
        {"Sample.txt", "", ":/resources/Sample.txt"},
        {"More/Inner", "txt", ":/resources/More/Inner.txt"},
        {"Valid", "ui", ":/resources/Valid.ui"},
        {"Sample", "", ""}, // no file without an extension
        {"Sample", "text", ""},
        {"More", "", ""}, // a folder is no resource
        {"Missing", "txt", ""},
        {"", "txt", ""},
        {"../Info", "plist", ""}, // outside the resource folder
        {"More/../../Info", "plist", ""},
        {"More/../Sample", "txt", ":/resources/Sample.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.type);
        EXPECT_EQ(bundle.pathForResource(QString::fromUtf8(c.name), QString::fromUtf8(c.type)),
                  QString::fromUtf8(c.expected));
    }
    // Reads the file to show that the returned path can be opened and isn't merely spelled as
    // expected.
    EXPECT_EQ(contents(bundle.pathForResource(QStringLiteral("Sample"), QStringLiteral("txt"))),
              QStringLiteral("sample\n"));
}

TEST(Bundle, FindsImagesWithOrWithoutTheirExtension)
{
    const Bundle& bundle = Bundle::mainBundle();
    // The caller gives no extension, so the lookup has to supply ".png" itself; a name that
    // already has it must not get a second one.
    EXPECT_EQ(bundle.pathForImageResource(QStringLiteral("Picture")), QStringLiteral(":/resources/Picture.png"));
    EXPECT_EQ(bundle.pathForImageResource(QStringLiteral("Picture.png")), QStringLiteral(":/resources/Picture.png"));
    EXPECT_EQ(bundle.pathForImageResource(QStringLiteral("Sample")), QString()); // Sample.txt is no image
    EXPECT_EQ(bundle.pathForImageResource(QStringLiteral("Missing")), QString());
}

TEST(Bundle, AnswersTheKeysOfItsInformationPropertyList)
{
    const Bundle& bundle = Bundle::mainBundle();
    const QVariant executable = bundle.objectForInfoDictionaryKey(QStringLiteral("CFBundleExecutable"));
    // toString() would convert a number as well, so the stored type is checked separately.
    EXPECT_EQ(executable.metaType().id(), QMetaType::QString);
    EXPECT_EQ(executable.toString(), QStringLiteral("test_platform"));
    EXPECT_EQ(bundle.bundleIdentifier(), QStringLiteral("com.kelmora.tests.Platform"));
    EXPECT_EQ(bundle.objectForInfoDictionaryKey(QStringLiteral("NSHumanReadableCopyright")).toString(),
              QStringLiteral("© 2026 Zorvane"));
    const QVariant version = bundle.objectForInfoDictionaryKey(QStringLiteral("LSMinimumSystemVersion"));
    // Integers must keep their type; toLongLong() alone would also accept a string of digits.
    EXPECT_EQ(version.metaType().id(), QMetaType::LongLong);
    EXPECT_EQ(version.toLongLong(), 1039);
    EXPECT_EQ(bundle.objectForInfoDictionaryKey(QStringLiteral("TestDocumentTypes")).toList(),
              QVariantList{QStringLiteral("trevance")});
    EXPECT_FALSE(bundle.objectForInfoDictionaryKey(QStringLiteral("NoSuchKey")).isValid());
    // Counts the whole list, so adding a key to the test bundle's property list means changing
    // this number.
    EXPECT_EQ(bundle.infoDictionary().size(), 6);
}

TEST(Bundle, AnUnusableInformationListIsEmptyAndLoggedOnce)
{
    // Capturing starts before the bundles are made, so a message is caught whether the list is
    // read at construction or at first use.
    platform::ScopedLogCapture log;
    const Bundle unreadable(QStringLiteral(":/other"), QStringLiteral(":/other/Info.plist"));
    EXPECT_TRUE(unreadable.infoDictionary().isEmpty());
    EXPECT_FALSE(unreadable.objectForInfoDictionaryKey(QStringLiteral("CFBundleIdentifier")).isValid());
    // A list that can't be used doesn't affect the lookup of files.
    EXPECT_EQ(unreadable.pathForResource(QStringLiteral("Sample"), QStringLiteral("txt")),
              QStringLiteral(":/other/Sample.txt"));
    // The dictionary was asked for twice above, yet there is one message: the failure is reported
    // for the bundle, not for each call.
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().front().contains(QStringLiteral(":/other/Info.plist")));

    const Bundle list(QStringLiteral(":/list"), QStringLiteral(":/list/Info.plist"));
    EXPECT_TRUE(list.infoDictionary().isEmpty());
    // The second bundle reports its own list, which takes the total from 1 to 2.
    EXPECT_EQ(log.lines().size(), 2);

    const Bundle none(QStringLiteral(":/none"), QStringLiteral(":/none/Info.plist"));
    EXPECT_TRUE(none.infoDictionary().isEmpty());
    EXPECT_EQ(none.pathForResource(QStringLiteral("Sample"), QStringLiteral("txt")), QString());
    EXPECT_EQ(log.lines().size(), 2); // a bundle without the file has nothing to report
}

TEST(Bundle, ARootResourceFolderFindsItsFiles)
{
    // This folder already ends in a slash, unlike the others. Joining it to a name must give
    // ":/Info.plist" without a doubled slash, and the result must still count as inside the
    // folder.
    const Bundle root(QStringLiteral(":/"), QStringLiteral(":/Info.plist"));
    EXPECT_EQ(root.pathForResource(QStringLiteral("Info"), QStringLiteral("plist")), QStringLiteral(":/Info.plist"));
    EXPECT_EQ(root.pathForResource(QStringLiteral("resources/Sample.txt")), QStringLiteral(":/resources/Sample.txt"));
}

} // namespace
