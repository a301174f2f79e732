#include "platform/actions/ResponderChain.h"
#include "platform/application/Application.h"
#include "platform/document/DocumentController.h"
#include "trevance/AppIdentity.h"
#include "trevance/CAppController.h"
#include "trevance/CDocument.h"
#include "trevance/CGlobal.h"

#include <QStringList>

int main(int argc, char** argv)
{
    platform::Application app(argc, argv);
    trevance::applyApplicationIdentity(app);
    // Closing the last document window runs the quit sequence instead.
    app.setQuitOnLastWindowClosed(false);
    app.installTerminationSignalHandler();

    platform::DocumentController documents;
    CDocument::registerDocumentType(documents);
    CAppController appController(documents);
    CAppController::registerDefaults();
    platform::ResponderChain::setApplicationController(&appController);
    appController.connectTerminationRequests(app);

    CGlobal::sharedGlobal().startup();
    // File arguments are open requests (the desktop file's "Exec=trevance %F").
    appController.openLaunchDocuments(QCoreApplication::arguments().mid(1));

    const int status = app.exec();
    platform::ResponderChain::setApplicationController(nullptr);
    return status;
}
