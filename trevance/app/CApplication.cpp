/*
 * Delivers events as the base application does, but first passes user input to the application
 * controller. While no controller is set, or after it is destroyed, the QPointer is null: events
 * go straight on and terminate does nothing.
 */
#include "trevance/app/CApplication.h"

#include "trevance/app/CAppController.h"
#include "trevance/app/DeferredIconStyle.h"

#include <QEvent>
#include <QStyleFactory>

// setStyle deletes the style it replaces, so a fresh instance of the same style is wrapped, not
// the current one. If none can be created, the current style stays.
CApplication::CApplication(int& argc, char** argv) : platform::Application(argc, argv)
{
    // The style the command line or the environment chose, wrapped.
    if (QStyle* base = QStyleFactory::create(style()->name()))
        setStyle(new trevance::DeferredIconStyle(base));
}

CApplication::~CApplication() = default;

bool CApplication::isUserInput(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        return true;
    default:
        return false;
    }
}

bool CApplication::notify(QObject* receiver, QEvent* event)
{
    if (mAppController && isUserInput(event))
        event = mAppController->filterEvent(event);
    return platform::Application::notify(receiver, event);
}

void CApplication::terminate()
{
    if (mAppController)
        mAppController->terminate();
}
