/*
 * Runs the desktop picture settings with a recorder in place of the process runner, so no
 * gsettings command is started and the real desktop stays as it is. The settings object gets its
 * keys from the desktop's name and calls the runner for each command. The recorder notes the
 * command line and answers with a chosen exit code. Tests then compare the noted calls, and the
 * outcome those codes led to.
 */
#include "platform/desktop/GSettingsDesktopSettings.h"

#include <gtest/gtest.h>

namespace {

using platform::DesktopSettings;
using platform::GSettingsDesktopSettings;

struct Recorder {
    QList<QStringList> calls;
    QList<int> results; // per call; 0 when not given
    GSettingsDesktopSettings::Runner runner()
    {
        // The function keeps a pointer to this recorder, so the recorder has to outlive the
        // settings object and stay where it is.
        return [this](const QString& program, const QStringList& arguments) {
            calls.append(QStringList{program} + arguments);
            // The call is already appended, so its own result is at size minus one. With results 0
            // and 1, the first call gets 0, the second 1 and a third 0 again.
            return calls.size() <= results.size() ? results.at(calls.size() - 1) : 0;
        };
    }
};

TEST(GSettingsDesktopSettings, SetsThePictureWithAnArgumentListAndAQuotedValue)
{
    Recorder recorder;
    GSettingsDesktopSettings gnome(GSettingsDesktopSettings::pictureKeysForDesktop(QStringLiteral("ubuntu:GNOME")),
                                   recorder.runner());
    EXPECT_EQ(gnome.setDesktopPicture(QStringLiteral("/home/a/it's a \\ picture.png")), DesktopSettings::Outcome::Done);
    // Two layers: the URI turns spaces into %20 and the backslash into %5C, then the apostrophe it
    // leaves alone gets a backslash inside the single-quoted value.
    const QString uri = QStringLiteral("'file:///home/a/it\\'s%20a%20%5C%20picture.png'");
    ASSERT_EQ(recorder.calls.size(), 2);
    EXPECT_EQ(recorder.calls[0],
              (QStringList{QStringLiteral("gsettings"), QStringLiteral("set"),
                           QStringLiteral("org.gnome.desktop.background"), QStringLiteral("picture-uri"), uri}));
    EXPECT_EQ(recorder.calls[1][3], QStringLiteral("picture-uri-dark"));

    // The dark variant is optional (older desktops lack it); the main key is not.
    recorder.calls.clear();
    // The first picture takes 0 and 1, so only the dark key fails and the outcome is Done. The
    // second starts with 1 on the main key and fails.
    recorder.results = {0, 1, 1, 0};
    EXPECT_EQ(gnome.setDesktopPicture(QStringLiteral("/p.png")), DesktopSettings::Outcome::Done);
    EXPECT_EQ(gnome.setDesktopPicture(QStringLiteral("/p.png")), DesktopSettings::Outcome::Failed);
    EXPECT_EQ(gnome.setScreenSaverModule(QStringLiteral("x"), QStringLiteral("/x")),
              DesktopSettings::Outcome::Unsupported);
}

TEST(GSettingsDesktopSettings, KnowsTheKeysOfEachDesktopAndNoneOfOthers)
{
    Recorder recorder;
    GSettingsDesktopSettings mate(GSettingsDesktopSettings::pictureKeysForDesktop(QStringLiteral("MATE")),
                                  recorder.runner());
    EXPECT_EQ(mate.setDesktopPicture(QStringLiteral("/a b/c'd.png")), DesktopSettings::Outcome::Done);
    // This desktop takes a plain path and not a URI, so the space stays and only the apostrophe is
    // escaped.
    EXPECT_EQ(recorder.calls.value(0),
              (QStringList{QStringLiteral("gsettings"), QStringLiteral("set"), QStringLiteral("org.mate.background"),
                           QStringLiteral("picture-filename"), QStringLiteral("'/a b/c\\'d.png'")}));
    EXPECT_EQ(GSettingsDesktopSettings::pictureKeysForDesktop(QStringLiteral("X-Cinnamon")).value(0).schema,
              QStringLiteral("org.cinnamon.desktop.background"));
    for (const char* other : {"KDE", "XFCE", "", "LXQt"})
        EXPECT_TRUE(GSettingsDesktopSettings::pictureKeysForDesktop(QString::fromLatin1(other)).isEmpty()) << other;

    GSettingsDesktopSettings nothing({}, recorder.runner());
    // The recorder still holds the earlier calls, which would hide whether this object made any.
    recorder.calls.clear();
    EXPECT_EQ(nothing.setDesktopPicture(QStringLiteral("/p.png")), DesktopSettings::Outcome::Unsupported);
    EXPECT_TRUE(recorder.calls.isEmpty());
}

} // namespace
