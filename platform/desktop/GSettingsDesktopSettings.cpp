/*
 * Sets the desktop picture by running gsettings once for each picture key of the running desktop.
 * The factory looks up the keys by the names in XDG_CURRENT_DESKTOP and returns the backend that
 * does nothing if there are none or gsettings is not installed. Commands go through the injected
 * runner, so another one can stand in for real processes.
 */
#include "platform/desktop/GSettingsDesktopSettings.h"

#include "platform/desktop/NoDesktopSettings.h"
#include "platform/desktop/ProgramRunner.h"

#include <QStandardPaths>
#include <QUrl>

namespace platform {

GSettingsDesktopSettings::GSettingsDesktopSettings(QList<PictureKey> pictureKeys, Runner runner)
    : mPictureKeys(std::move(pictureKeys)), mRunner(std::move(runner))
{
}

QList<GSettingsDesktopSettings::PictureKey>
GSettingsDesktopSettings::pictureKeysForDesktop(const QString& currentDesktop)
{
    const QString gnome = QStringLiteral("org.gnome.desktop.background");
    // For "ubuntu:GNOME" the first name matches nothing and the second, lowercased, gives the two
    // GNOME keys.
    for (const QString& name : currentDesktop.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QString desktop = name.trimmed().toLower();
        // The dark variant is not required, so a failure to set it leaves the outcome at Done.
        if (desktop == QLatin1String("gnome") || desktop == QLatin1String("unity") || desktop == QLatin1String("budgie")
            || desktop == QLatin1String("pantheon") || desktop == QLatin1String("gnome-classic"))
            return {{gnome, QStringLiteral("picture-uri"), true, true},
                    {gnome, QStringLiteral("picture-uri-dark"), true, false}};
        if (desktop == QLatin1String("x-cinnamon") || desktop == QLatin1String("cinnamon"))
            return {{QStringLiteral("org.cinnamon.desktop.background"), QStringLiteral("picture-uri"), true, true}};
        if (desktop == QLatin1String("mate"))
            return {{QStringLiteral("org.mate.background"), QStringLiteral("picture-filename"), false, true}};
    }
    return {};
}

std::unique_ptr<DesktopSettings> GSettingsDesktopSettings::forCurrentDesktop()
{
    QList<PictureKey> keys = pictureKeysForDesktop(qEnvironmentVariable("XDG_CURRENT_DESKTOP"));
    if (keys.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("gsettings")).isEmpty())
        return std::make_unique<NoDesktopSettings>();
    return std::make_unique<GSettingsDesktopSettings>(
        std::move(keys),
        [](const QString& program, const QStringList& arguments) { return runProgram(program, arguments); });
}

QString GSettingsDesktopSettings::gvariantString(const QString& text)
{
    QString quoted = QStringLiteral("'");
    // gsettings parses its value argument as GVariant text, so it's.png must arrive as
    // 'it\'s.png'.
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('\''))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted += QLatin1Char('\'');
    return quoted;
}

DesktopSettings::Outcome GSettingsDesktopSettings::setDesktopPicture(const QString& imagePath)
{
    if (mPictureKeys.isEmpty())
        return Outcome::Unsupported;
    const QString uri = QUrl::fromLocalFile(imagePath).toString(QUrl::FullyEncoded);
    Outcome outcome = Outcome::Done;
    for (const PictureKey& key : mPictureKeys) {
        const QStringList arguments{QStringLiteral("set"), key.schema, key.key,
                                    gvariantString(key.takesUri ? uri : imagePath)};
        // A failure does not end the loop, so later keys are still set; the runner's -1 counts as
        // a failure like a nonzero exit code.
        if (mRunner(QStringLiteral("gsettings"), arguments) != 0 && key.required)
            outcome = Outcome::Failed;
    }
    return outcome;
}

DesktopSettings::Outcome GSettingsDesktopSettings::setScreenSaverModule(const QString&, const QString&)
{
    return Outcome::Unsupported;
}

} // namespace platform
