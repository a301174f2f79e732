/*
 * Sets Qt's application-wide names and default window icon, with the icon built once and shared.
 */
#include "trevance/app/AppIdentity.h"

#include "platform/graphics/ImageFile.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>

namespace trevance {

const QIcon& applicationIcon()
{
    // QPixmap needs a QGuiApplication, so the first call must come after one is constructed.
    static const QIcon icon(QPixmap::fromImage(platform::readImageResource(QStringLiteral("ApplicationIcon"))));
    return icon;
}

void applyApplicationIdentity(QCoreApplication& app)
{
    app.setApplicationName(QStringLiteral("Trevance"));
    app.setOrganizationName(QStringLiteral("Zorvane"));
    app.setOrganizationDomain(QStringLiteral("zorvane.com"));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kApplicationId));
    QGuiApplication::setWindowIcon(applicationIcon());
}

} // namespace trevance
