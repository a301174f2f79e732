/*
 * Checks that SetDesktopPicture() validates the file before it reaches the desktop backend, and
 * how the backend's outcome becomes a result code. A recording backend is installed for the scope
 * of the test, so a call that should not happen shows up in its list.
 */
#include "kelmora_kit/cocoa/system/CDesktopPicture.h"

#include "platform/desktop/NoDesktopSettings.h"
#include "platform/desktop/ScopedDesktopSettings.h"
#include "tests/kelmora_kit/system/RecordingDesktop.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using kittest::RecordingDesktop;

TEST(CDesktopPicture, GoesToTheDesktopsBackendAndAMissingFileSendsNothing)
{
    RecordingDesktop desktop;
    platform::ScopedDesktopSettings scope(desktop);
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("sea side.png"));
    // An empty file is enough: the picture has to exist, but its content is not examined.
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    EXPECT_EQ(SetDesktopPicture(folder.filePath(QStringLiteral("missing.png")), 0),
              kelmora::kDesktopPictureParameterError);
    EXPECT_EQ(SetDesktopPicture(folder.path(), 0), kelmora::kDesktopPictureParameterError);
    EXPECT_EQ(SetDesktopPicture(QString(), 0), kelmora::kDesktopPictureParameterError);
    // Must be checked before the first accepted picture, which adds an entry.
    EXPECT_TRUE(desktop.calls.isEmpty());

    EXPECT_EQ(SetDesktopPicture(picture, 7), kelmora::kDesktopPictureNoError);
    EXPECT_EQ(desktop.calls, QStringList{QStringLiteral("picture ") + picture});
    desktop.outcome = platform::DesktopSettings::Outcome::Failed;
    EXPECT_EQ(SetDesktopPicture(picture, 0), kelmora::kDesktopPictureNotHandledError);

    // This inner scope takes over from the recording backend for the rest of the test.
    platform::NoDesktopSettings none;
    platform::ScopedDesktopSettings noDesktop(none);
    EXPECT_EQ(SetDesktopPicture(picture, 0), kelmora::kDesktopPictureNoDesktopError);
}

} // namespace
