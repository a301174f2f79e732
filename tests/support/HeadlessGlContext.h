#pragma once

#include <string>

namespace platform::testing {

// Makes the process's one OpenGL context current: surfaceless Mesa through EGL, compatibility
// profile, no config and no surface (it renders only into framebuffer objects). Made on the
// first call and never terminated, as unloading Mesa leaves leaks LeakSanitizer cannot match.
// False with the reason when no such context can be made.
bool makeHeadlessGlContextCurrent(std::string& reason);

} // namespace platform::testing
