#include "platform/application/Application.h"
#include "trevance/AppIdentity.h"
#include "trevance/CGlobal.h"

#include <QMainWindow>

int main(int argc, char** argv)
{
    platform::Application app(argc, argv);
    trevance::applyApplicationIdentity(app);
    app.installTerminationSignalHandler();
    CGlobal::sharedGlobal().startup();

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Untitled"));
    window.resize(900, 540);
    window.show();

    QObject::connect(&app, &platform::Application::terminationRequested, &app, [&app] {
        app.closeAllWindows();
        app.quit();
    });
    return app.exec();
}
