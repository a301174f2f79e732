#include "kelmora_base/devices/posix_error_message.h"

#include <cstring>

namespace kelmora {

std::string posix_error_message(int code)
{
    // GNU strerror_r returns the text, which need not be in the buffer.
    char buffer[256];
    const char* text = ::strerror_r(code, buffer, sizeof buffer);
    return std::string(text) + " (" + std::to_string(code) + ")";
}

} // namespace kelmora
