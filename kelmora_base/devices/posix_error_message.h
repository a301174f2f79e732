#pragma once

#include <string>

namespace kelmora {

// The system's text for an error number followed by the number: "No such file or directory (2)".
std::string posix_error_message(int code);

} // namespace kelmora
