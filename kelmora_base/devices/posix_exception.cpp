/*
 * The message goes to std::runtime_error for what(); the code is kept beside it.
 */
#include "kelmora_base/devices/posix_exception.h"

namespace kelmora {

posix_exception::posix_exception(const std::string& message, int code) : std::runtime_error(message), code_(code)
{
}

} // namespace kelmora
