#pragma once

#include <QApplication>

class QSocketNotifier;

namespace platform {

// The application object: every event passes notify(), where an exception from a handler is
// logged and the event loop goes on. When the outermost notify() of the main thread returns, the
// undo managers close their event groups.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    ~Application() override;

    bool notify(QObject* receiver, QEvent* event) override;

    // SIGTERM and SIGINT become terminationRequested() on the event loop.
    void installTerminationSignalHandler();

signals:
    void terminationRequested();

private:
    void readTerminationSignal();

    QSocketNotifier* mSignalNotifier = nullptr;
};

} // namespace platform
