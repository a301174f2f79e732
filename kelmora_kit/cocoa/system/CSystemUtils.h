#pragma once

#include <QString>

// The running application and the system it runs on.

// The application's name: QCoreApplication::applicationName(), which is the executable's file
// name unless the application sets another.
QString ApplicationName();

// Whether the application runs without a menu bar and task-bar entry: its "LSUIElement" info
// entry (the application object's property of that name) as an integer is not 0.
bool IsRunningAsUIElement();

// The system version in the desktop platform's binary-coded-decimal form 0xMMmb (10.4.9 is
// 0x1049). Linux has no such version, so this is a fixed compatibility value,
// kelmora::kCompatibilitySystemVersion: the highest that form can hold for major version 10, so that every
// version test in the code takes its newer path.
namespace kelmora {
inline constexpr long kCompatibilitySystemVersion = 0x1099;
} // namespace kelmora
long SystemVersion();
// "major.minor", followed by ".bugfix" only when that digit is not 0 (0x1049: "10.4.9", 0x1040:
// "10.4").
QString SystemVersionString();
namespace kelmora {
QString SystemVersionStringOf(long systemVersion);
} // namespace kelmora
// major * 100 + minor * 10 + bugfix (0x1049: 1049).
int MacOSXVersion();
namespace kelmora {
int MacOSXVersionOf(long systemVersion);
} // namespace kelmora

// Prepares the movie toolkit once per process. Qt's media classes prepare themselves, so there is
// nothing to do, however often it is called.
void CallEnterMovies();
