#include "platform/actions/ResponderChain.h"
#include "platform/application/InstanceChannel.h"
#include "platform/document/DocumentController.h"
#include "trevance/app/AppIdentity.h"
#include "trevance/app/CAppController.h"
#include "trevance/app/CApplication.h"
#include "trevance/document/CDocument.h"

#include <QStringList>

int main(int argc, char** argv)
{
    CApplication app(argc, argv);
    trevance::applyApplicationIdentity(app);
    // Closing the last document window runs the quit sequence instead.
    app.setQuitOnLastWindowClosed(false);
    app.installTerminationSignalHandler();

    // File arguments are open requests (the desktop file's "Exec=trevance %F"); one instance per
    // user holds every document, so a later launch hands its requests over and ends.
    const QString applicationId = QString::fromLatin1(trevance::kApplicationId);
    platform::InstanceChannel instance(platform::InstanceChannel::defaultServerName(applicationId));
    const QStringList files = QCoreApplication::arguments().mid(1);
    if (instance.claim(files) == platform::InstanceChannel::Role::Forwarded)
        return 0;

    platform::DocumentController documents;
    CDocument::registerDocumentType(documents);
    CAppController appController(documents);
    CAppController::registerDefaults();
    app.setAppController(&appController);
    platform::ResponderChain::setApplicationController(&appController);
    appController.connectTerminationRequests(app);

    QObject::connect(&instance, &platform::InstanceChannel::openRequested, &appController,
                     &CAppController::openRequestedDocuments);
    appController.applicationDidFinishLaunching(files);

    const int status = app.exec();
    platform::ResponderChain::setApplicationController(nullptr);
    app.setAppController(nullptr);
    return status;
}
