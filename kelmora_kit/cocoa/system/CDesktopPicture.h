#pragma once

#include <QString>

// Result codes of SetDesktopPicture, in the desktop platform's error numbering.
namespace kelmora {
inline constexpr int kDesktopPictureNoError = 0;
inline constexpr int kDesktopPictureParameterError = -50;    // no file at the path
inline constexpr int kDesktopPictureNoDesktopError = -600;   // the desktop takes no picture from programs
inline constexpr int kDesktopPictureNotHandledError = -1708; // the desktop did not take it
} // namespace kelmora

// Makes the image file at `path` the desktop picture through the desktop's backend
// (platform::DesktopSettings). The second argument is not used.
int SetDesktopPicture(const QString& path, long);
