/*
 * Asks once, with a modal alert, whether to show the online help, and remembers in the user
 * defaults that it has asked. On the default button it runs the caller's function or, without one,
 * calls showHelp() on the application object by name.
 */
#include "kelmora_kit/cocoa/system/COfferHelp.h"

#include "kelmora_kit/cocoa/system/CSystemUtils.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/services/AlertPresenter.h"
#include "platform/services/Log.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace {

void showApplicationHelp()
{
    QCoreApplication* application = QCoreApplication::instance();
    // invokeMethod returns false when the object has no such method; the direct connection runs
    // the method before the call returns.
    if (!application || !QMetaObject::invokeMethod(application, "showHelp", Qt::DirectConnection))
        platform::Log::write(QStringLiteral("OfferHelp: the application object has no showHelp()."));
}

} // namespace

void OfferHelp(const std::function<void()>& showHelp)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    if (defaults.boolForKey(kHelpOfferedKey))
        return;
    platform::Alert alert;
    alert.style = platform::AlertStyle::Informational;
    alert.title = QStringLiteral("Help Available");
    alert.message = QStringLiteral("Online documentation for %1 is available in the Help menu. "
                                   "Would you like to display it now?")
                        .arg(ApplicationName());
    alert.defaultButton = QStringLiteral("Yes");
    alert.alternateButton = QStringLiteral("No");
    if (platform::runModalAlert(alert) == platform::AlertResponse::Default) {
        if (showHelp)
            showHelp();
        else
            showApplicationHelp();
    }
    defaults.setBool(true, kHelpOfferedKey);
}
