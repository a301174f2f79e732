/*
 * Sets the classic locale in the constructor, before anything can be written.
 */
#include "kelmora_base/foundation/outputstringstream.h"

#include <locale>

namespace kelmora {

outputstringstream::outputstringstream() : std::ostringstream(std::ios_base::out)
{
    imbue(std::locale::classic());
}

} // namespace kelmora
