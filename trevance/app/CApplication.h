#pragma once

#include "platform/application/Application.h"

#include <QPointer>

class CAppController;

// The application object: user input (keys, mouse buttons and moves, the wheel, drops) passes
// the application controller's filterEvent before it is delivered, which moves the autosave
// time; timer and paint events do not.
class CApplication : public platform::Application {
    Q_OBJECT
public:
    CApplication(int& argc, char** argv);
    ~CApplication() override;

    void setAppController(CAppController* controller) { mAppController = controller; }

    bool notify(QObject* receiver, QEvent* event) override;
    // The quit sequence of the application controller.
    void terminate();

    static bool isUserInput(const QEvent* event);

private:
    QPointer<CAppController> mAppController;
};
