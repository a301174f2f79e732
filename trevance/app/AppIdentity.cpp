#include "trevance/app/AppIdentity.h"

#include <QGuiApplication>

namespace trevance {

void applyApplicationIdentity(QCoreApplication& app)
{
    app.setApplicationName(QStringLiteral("Trevance"));
    app.setOrganizationName(QStringLiteral("Zorvane"));
    app.setOrganizationDomain(QStringLiteral("zorvane.com"));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kApplicationId));
}

} // namespace trevance
