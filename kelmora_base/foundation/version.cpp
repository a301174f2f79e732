#include "kelmora_base/foundation/version.h"

namespace kelmora {

// The text is fixed at compile time by the KELMORA_VERSION_STRING macro.
const char* version_string()
{
    return KELMORA_VERSION_STRING;
}

} // namespace kelmora
