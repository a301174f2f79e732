#pragma once

class QCoreApplication;

namespace trevance {

// The reverse-DNS id used for the desktop file, the document type and the preferences.
inline constexpr const char* kApplicationId = "com.zorvane.Trevance";

// Names the application, its maker and its desktop file.
void applyApplicationIdentity(QCoreApplication& app);

} // namespace trevance
