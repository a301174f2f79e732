#include "platform/services/AlertPresenter.h"

#include "platform/services/Log.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QThread>

#include <array>
#include <utility>

namespace platform {
namespace {

// The buttons of one message box, indexed by AlertResponse.
using ButtonSet = std::array<QPointer<QAbstractButton>, 3>;

std::size_t indexOf(AlertResponse response)
{
    return static_cast<std::size_t>(response);
}

QMessageBox::Icon iconFor(AlertStyle style)
{
    switch (style) {
    case AlertStyle::Informational:
        return QMessageBox::Information;
    case AlertStyle::Warning:
        return QMessageBox::Warning;
    case AlertStyle::Critical:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::ButtonRole roleFor(AlertResponse response)
{
    // With these roles every button-box layout puts the default button at the trailing end,
    // the alternate beside it and the other one apart, as the platform does.
    switch (response) {
    case AlertResponse::Default:
        return QMessageBox::AcceptRole;
    case AlertResponse::Alternate:
        return QMessageBox::RejectRole;
    case AlertResponse::Other:
        return QMessageBox::ActionRole;
    }
    return QMessageBox::ActionRole;
}

ButtonSet configure(QMessageBox& box, const Alert& alert)
{
    box.setIcon(iconFor(alert.style));
    box.setWindowTitle(QGuiApplication::applicationDisplayName());
    box.setTextFormat(Qt::PlainText);
    box.setText(alert.title);
    box.setInformativeText(alert.message);
    // The informative label guesses the format of its text; a file name holding markup must
    // show as it is.
    if (auto* informative = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
        informative->setTextFormat(Qt::PlainText);

    ButtonSet buttons;
    for (AlertResponse response : {AlertResponse::Default, AlertResponse::Alternate, AlertResponse::Other})
        if (alert.hasButton(response))
            buttons[indexOf(response)] = box.addButton(alert.buttonTitle(response), roleFor(response));
    box.setDefaultButton(qobject_cast<QPushButton*>(buttons[indexOf(AlertResponse::Default)].data()));
    box.setEscapeButton(buttons[indexOf(alert.cancelResponse())]);
    return buttons;
}

AlertResponse responseOf(const QMessageBox& box, const ButtonSet& buttons, const Alert& alert)
{
    if (QAbstractButton* clicked = box.clickedButton())
        for (AlertResponse response : {AlertResponse::Default, AlertResponse::Alternate, AlertResponse::Other})
            if (buttons[indexOf(response)] == clicked)
                return response;
    return alert.cancelResponse();
}

// Widgets need the application object and its thread; elsewhere an alert is logged and answered
// with its cancel response.
bool canShowWidgets()
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    return app && QThread::currentThread() == app->thread();
}

void logUnshown(const Alert& alert)
{
    Log::write(QStringLiteral("Alert not shown (no user interface): %1 %2").arg(alert.title, alert.message));
}

// What the user is told goes to the log too, where a report of it can be checked.
void logShown(const Alert& alert)
{
    Log::write(QStringLiteral("Alert: %1 %2").arg(alert.title, alert.message));
}

class MessageBoxAlertPresenter final : public AlertPresenter {
public:
    AlertResponse runModal(const Alert& alert, QWidget* parent) override
    {
        if (!canShowWidgets()) {
            logUnshown(alert);
            return alert.cancelResponse();
        }
        logShown(alert);
        // On the heap: the parent window may be destroyed while the box runs, and the box with it.
        QPointer<QMessageBox> box = new QMessageBox(parent ? parent->window() : nullptr);
        const ButtonSet buttons = configure(*box, alert);
        box->setWindowModality(Qt::ApplicationModal);
        box->exec();
        if (!box)
            return alert.cancelResponse();
        const AlertResponse response = responseOf(*box, buttons, alert);
        delete box.data();
        return response;
    }

    void beginSheet(const Alert& alert, QWidget* parentWindow, Completion done) override
    {
        if (!canShowWidgets()) {
            logUnshown(alert);
            if (done)
                done(alert.cancelResponse());
            return;
        }
        logShown(alert);
        auto* box = new QMessageBox(parentWindow ? parentWindow->window() : nullptr);
        const ButtonSet buttons = configure(*box, alert);
        QObject::connect(box, &QDialog::finished, box, [box, buttons, alert, done = std::move(done)]() mutable {
            const AlertResponse response = responseOf(*box, buttons, alert);
            Completion callback = std::exchange(done, nullptr);
            box->deleteLater();
            if (callback)
                callback(response);
        });
        box->setWindowModality(Qt::WindowModal);
        box->open();
    }
};

AlertPresenter*& currentPresenter()
{
    static AlertPresenter* presenter = nullptr;
    return presenter;
}

} // namespace

AlertPresenter::~AlertPresenter() = default;

AlertPresenter& AlertPresenter::current()
{
    AlertPresenter* presenter = currentPresenter();
    return presenter ? *presenter : standard();
}

AlertPresenter& AlertPresenter::standard()
{
    static MessageBoxAlertPresenter presenter;
    return presenter;
}

AlertPresenter* AlertPresenter::setCurrent(AlertPresenter* presenter)
{
    if (presenter == &standard())
        presenter = nullptr;
    return std::exchange(currentPresenter(), presenter);
}

} // namespace platform
