/*
 * Loads a nib by name and reports success as a boolean, with a log line and a beep on failure.
 */
#include "kelmora_kit/cocoa/events/CNibUtils.h"

#include "platform/nib/NibLoader.h"
#include "platform/services/Beep.h"
#include "platform/services/Log.h"

#include <QCoreApplication>
#include <QWidget>

bool LoadNib(const QString& name, QObject* owner, const platform::NibOutlets& outlets)
{
    const platform::Result<QWidget*> result = platform::NibLoader::loadNibNamed(name, owner, outlets);
    if (!result) {
        platform::Log::write(QStringLiteral("Had trouble loading the nib named: %1").arg(name));
        platform::beep();
        return false;
    }
    // Without an owner, the loaded widget is deleted when the application quits. Qt drops the
    // connection if the widget is destroyed earlier.
    if (!owner)
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, result.value(),
                         &QObject::deleteLater);
    return true;
}
