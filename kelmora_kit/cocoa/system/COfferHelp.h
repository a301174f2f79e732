#pragma once

#include <QLatin1StringView>
#include <QString>

#include <functional>

// The preference that records that online help was offered ("HelpOffered").
inline constexpr QLatin1StringView kHelpOfferedKey{"HelpOffered"};

// Offers the online help once per user: unless "HelpOffered" is YES, asks with an alert
// ("Help Available", buttons "Yes" and "No") through the current alert presenter, shows the help
// on "Yes", and then records "HelpOffered" YES whatever the answer. The help is `showHelp` when
// given, else the application object's showHelp() slot or invokable method.
void OfferHelp(const std::function<void()>& showHelp = {});
