#pragma once

#include "platform/services/Alert.h"

#include <functional>

class QWidget;

namespace platform {

// Shows alerts. The process has one current presenter (message boxes unless a test installed a
// scripted one); callers go through current() or the free functions below, on the main thread.
// Without a user interface (no QApplication, or another thread) the message boxes log the alert
// and answer its cancel response.
class AlertPresenter {
public:
    using Completion = std::function<void(AlertResponse)>;

    virtual ~AlertPresenter();
    AlertPresenter(const AlertPresenter&) = delete;
    AlertPresenter& operator=(const AlertPresenter&) = delete;

    // Shows the alert application-modal (over parent's window, when given) and answers the
    // button that ended it; the cancel response when the window is destroyed meanwhile.
    virtual AlertResponse runModal(const Alert& alert, QWidget* parent) = 0;

    // Shows the alert as a sheet, modal to parentWindow's window only, and returns at once; done
    // hears the button later. done is not called when the window is destroyed first.
    virtual void beginSheet(const Alert& alert, QWidget* parentWindow, Completion done) = 0;

    static AlertPresenter& current();
    // The presenter for users: message boxes.
    static AlertPresenter& standard();
    // Makes presenter current (nullptr: the standard one) and answers the one it replaces
    // (nullptr when that was the standard one). Replacements are undone in reverse order.
    static AlertPresenter* setCurrent(AlertPresenter* presenter);

protected:
    AlertPresenter() = default;
};

inline AlertResponse runModalAlert(const Alert& alert, QWidget* parent = nullptr)
{
    return AlertPresenter::current().runModal(alert, parent);
}

inline void beginAlertSheet(const Alert& alert, QWidget* parentWindow, AlertPresenter::Completion done)
{
    AlertPresenter::current().beginSheet(alert, parentWindow, std::move(done));
}

} // namespace platform
