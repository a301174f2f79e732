#pragma once

class QCoreApplication;
class QIcon;

namespace trevance {

// The reverse-DNS id used for the desktop file, the document type and the preferences.
inline constexpr const char* kApplicationId = "com.zorvane.Trevance";

// The application's icon (the picture of its desktop icon), read once.
const QIcon& applicationIcon();

// Names the application, its maker and its desktop file, and gives its windows the icon.
void applyApplicationIdentity(QCoreApplication& app);

} // namespace trevance
