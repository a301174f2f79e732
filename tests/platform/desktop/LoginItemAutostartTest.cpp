/*
 * Checks the autostart files that mirror a list of login items, inside a temporary folder. One
 * function makes the text of a single entry; the other gets the complete list at each call and
 * brings the folder in line with it, adding and removing files. It knows its own files by a marker
 * line in their content and not by their name, so files planted without that line have to survive
 * each call.
 */
#include "platform/desktop/LoginItemAutostart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class Autostart : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    QString autostart() const { return folder.filePath(QStringLiteral("autostart")); }
    QByteArray read(const QString& name) const
    {
        QFile file(autostart() + QLatin1Char('/') + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Hidden files are listed as well, so a leftover with a leading dot would break the
    // comparisons. Sorting by name makes the order predictable.
    QStringList files() const { return QDir(autostart()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    QTemporaryDir folder;
};

TEST_F(Autostart, AnExecutableWithSpacesAndQuotesInItsPathIsQuotedAsTheStandardAsks)
{
    const QString program = folder.filePath(QStringLiteral("My \"Tools\"/it's $here"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(program).path()));
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    // The execute permission decides the form of the entry: this file is started directly, while a
    // path that is no executable goes through xdg-open.
    ASSERT_TRUE(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));

    // Quoted: '"' and '$' get a backslash; each backslash is then doubled as in any string value.
    const QString quotedFolder = folder.path() + QStringLiteral("/My \\\\\"Tools\\\\\"/it's \\\\$here");
    // Only Exec gets the quoting. Name is the last part of the path and the Path key holds the
    // whole of it, both with their quotes and dollar sign unchanged.
    const QByteArray expected = "[Desktop Entry]\n"
                                "Type=Application\n"
                                "Name=it's $here\n"
                                "Exec=\""
        + quotedFolder.toUtf8()
        + "\"\n"
          "X-Kelmora-Login-Item=true\n"
          "X-Kelmora-Login-Item-Path="
        + program.toUtf8()
        + "\n"
          "X-Kelmora-Login-Item-Hide=true\n";
    EXPECT_EQ(platform::loginItemDesktopEntry({program, true}).toStdString(), expected.toStdString());

    // Anything else is opened: a document, or a path that is not there.
    EXPECT_TRUE(platform::loginItemDesktopEntry({QStringLiteral("/home/a/Notes 100%.trevance"), false})
                    .contains("Exec=xdg-open \"/home/a/Notes 100%%.trevance\"\n"));
}

TEST_F(Autostart, MirroringTouchesOnlyItsOwnMarkedFiles)
{
    ASSERT_TRUE(QDir().mkpath(autostart()));
    QFile users(autostart() + QStringLiteral("/users-own.desktop"));
    ASSERT_TRUE(users.open(QIODevice::WriteOnly));
    users.write("[Desktop Entry]\nExec=x\n");
    users.close();
    // An unmarked file that happens to have our name stays too.
    QFile lookalike(autostart() + QStringLiteral("/kelmora-login-item-Lookalike.desktop"));
    ASSERT_TRUE(lookalike.open(QIODevice::WriteOnly));
    lookalike.write("[Desktop Entry]\nExec=y\n");
    lookalike.close();

    // Two items end in "Trevance": the first keeps the plain name and the second gets "-2". In the
    // third, the accented letter and the space each become an underscore, which gives "Caf__b".
    ASSERT_TRUE(platform::mirrorLoginItems({{QStringLiteral("/opt/a/Trevance"), false},
                                            {QStringLiteral("/usr/bin/Trevance"), true},
                                            {QStringLiteral("/x/Caf\u00e9 b"), false}},
                                           autostart()));
    // "Trevance-2.desktop" sorts before "Trevance.desktop" because a hyphen comes before a full
    // stop.
    EXPECT_EQ(
        files(),
        (QStringList{QStringLiteral("kelmora-login-item-Caf__b.desktop"),
                     QStringLiteral("kelmora-login-item-Lookalike.desktop"),
                     QStringLiteral("kelmora-login-item-Trevance-2.desktop"),
                     QStringLiteral("kelmora-login-item-Trevance.desktop"), QStringLiteral("users-own.desktop")}));
    EXPECT_TRUE(
        read(QStringLiteral("kelmora-login-item-Trevance-2.desktop")).contains("X-Kelmora-Login-Item-Hide=true\n"));
    // Hiding is noted under a key of its own. The standard Hidden key would make desktops treat
    // the entry as deleted, and the item would not start at login.
    EXPECT_FALSE(read(QStringLiteral("kelmora-login-item-Trevance-2.desktop")).contains("\nHidden="));

    // The shorter list is the whole new state: the "-2" and "Caf__b" files go because their items
    // are no longer in it.
    ASSERT_TRUE(platform::mirrorLoginItems({{QStringLiteral("/opt/a/Trevance"), false}}, autostart()));
    EXPECT_EQ(
        files(),
        (QStringList{QStringLiteral("kelmora-login-item-Lookalike.desktop"),
                     QStringLiteral("kelmora-login-item-Trevance.desktop"), QStringLiteral("users-own.desktop")}));
    // An empty list removes the last marked file but neither of the two unmarked ones.
    ASSERT_TRUE(platform::mirrorLoginItems({}, autostart()));
    EXPECT_EQ(
        files(),
        (QStringList{QStringLiteral("kelmora-login-item-Lookalike.desktop"), QStringLiteral("users-own.desktop")}));
    EXPECT_EQ(read(QStringLiteral("kelmora-login-item-Lookalike.desktop")), QByteArray("[Desktop Entry]\nExec=y\n"));
}

} // namespace
