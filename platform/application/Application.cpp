/*
 * Wraps event delivery so that standard exceptions end at notify() and undo event groups close
 * after the outermost delivery. Termination signals take a separate path: the signal handler
 * writes a byte to a socket pair, a notifier on the other end wakes the event loop, and the signal
 * terminationRequested() is emitted from there, where ordinary code may run.
 */
#include "platform/application/Application.h"

#include "platform/services/AssertionHandler.h"
#include "platform/services/Log.h"
#include "platform/undo/UndoManager.h"

#include <QSocketNotifier>
#include <QThread>

#include <sys/socket.h>
#include <unistd.h>

#include <csignal>

namespace platform {
namespace {

// The signal handler writes to the first end and the notifier watches the second.
int gSignalPipe[2] = {-1, -1};

// notify() calls in progress on this thread.
thread_local int tNotifyDepth = 0;

struct NotifyDepth {
    NotifyDepth() { ++tNotifyDepth; }
    // The destructor counts down even when an exception that notify() does not catch passes
    // through.
    ~NotifyDepth() { --tNotifyDepth; }
    NotifyDepth(const NotifyDepth&) = delete;
    NotifyDepth& operator=(const NotifyDepth&) = delete;
};

void logException(const QString& what)
{
    Log::write(QStringLiteral("Exception caught in the event loop: %1").arg(what));
}

extern "C" void forwardSignal(int signal)
{
    // Only write() is called here, since a signal handler may use nothing but async-signal-safe
    // functions.
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(gSignalPipe[0], &byte, 1);
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
}

Application::~Application() = default;

bool Application::notify(QObject* receiver, QEvent* event)
{
    const NotifyDepth depth;
    bool result = false;
    try {
        result = QApplication::notify(receiver, event);
    } catch (const InternalInconsistency& e) {
        logException(QString::fromStdString(e.what()));
    } catch (const std::exception& e) {
        logException(QString::fromUtf8(e.what()));
    }
    // An event sent from within a handler runs at depth 2 and leaves the groups open. Worker
    // threads have their own depth and also reach 1, hence the thread test.
    if (tNotifyDepth == 1 && QThread::currentThread() == thread()) {
        try {
            UndoManager::closeEventGroups();
        } catch (const std::exception& e) {
            logException(QString::fromUtf8(e.what()));
        }
    }
    return result;
}

void Application::installTerminationSignalHandler()
{
    if (mSignalNotifier)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gSignalPipe) != 0) {
        Log::write(QStringLiteral("Cannot watch for termination signals"));
        return;
    }
    // The sockets and notifier exist before the handlers are set, so an early signal has somewhere
    // to go.
    mSignalNotifier = new QSocketNotifier(gSignalPipe[1], QSocketNotifier::Read, this);
    connect(mSignalNotifier, &QSocketNotifier::activated, this, &Application::readTerminationSignal);
    struct sigaction action = {};
    action.sa_handler = forwardSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

void Application::readTerminationSignal()
{
    char byte = 0;
    // The byte's value is not used, as both signals ask for the same thing.
    [[maybe_unused]] const ssize_t got = ::read(gSignalPipe[1], &byte, 1);
    emit terminationRequested();
}

} // namespace platform
