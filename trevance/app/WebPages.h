#pragma once

#include <QUrl>

namespace trevance {

// The publisher's web server, which holds the product page ("/trevance/"), the home page ("/"),
// the online help and the update checker's version document.
inline constexpr const char* kPublisherWebHost = "https://www.zorvane.com";

QUrl productWebPage();
QUrl publisherWebPage();
QUrl helpWebPage();

} // namespace trevance
