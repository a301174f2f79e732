#pragma once

namespace kelmora {

// The library's version, "major.minor.patch".
const char* version_string();

} // namespace kelmora
