#pragma once

#include "platform/desktop/DesktopSettings.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <memory>

namespace platform {

// The settings of desktops that keep them in GSettings (GNOME and its kin, Cinnamon, MATE),
// changed by running "gsettings set <schema> <key> <value>" with an argument list.
class GSettingsDesktopSettings final : public DesktopSettings {
public:
    // Runs a program with arguments and gives its exit code (-1: it did not run).
    using Runner = std::function<int(const QString& program, const QStringList& arguments)>;

    struct PictureKey {
        QString schema;
        QString key;
        bool takesUri = true; // a file:// URI, else a plain path
        bool required = true; // the outcome depends on it (else: set when the desktop has it)
    };

    GSettingsDesktopSettings(QList<PictureKey> pictureKeys, Runner runner);

    // The picture keys of the desktops that $XDG_CURRENT_DESKTOP names (a colon-separated
    // list, first match wins); none for other desktops.
    static QList<PictureKey> pictureKeysForDesktop(const QString& currentDesktop);

    // This backend when the running desktop has picture keys and gsettings is installed, else
    // a backend that does nothing.
    static std::unique_ptr<DesktopSettings> forCurrentDesktop();

    // A string in GVariant text form: in single quotes, with '\' and '\'' escaped.
    static QString gvariantString(const QString& text);

    Outcome setDesktopPicture(const QString& imagePath) override;
    // GSettings desktops have no screen-saver modules.
    Outcome setScreenSaverModule(const QString& name, const QString& path) override;

private:
    QList<PictureKey> mPictureKeys;
    Runner mRunner;
};

} // namespace platform
