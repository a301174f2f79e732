/*
 * Fixes the classic locale at construction, before anything can be read from the stream.
 */
#include "kelmora_base/foundation/inputstringstream.h"

#include <locale>

namespace kelmora {

inputstringstream::inputstringstream(const std::string& text) : std::istringstream(text, std::ios_base::in)
{
    imbue(std::locale::classic());
}

} // namespace kelmora
