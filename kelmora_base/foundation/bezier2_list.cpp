/*
 * Writes the curves in order, each after its index counted from 0, with a space before every entry
 * but the first.
 */
#include "kelmora_base/foundation/bezier2_list.h"

#include "kelmora_base/foundation/outputstringstream.h"

namespace kelmora {

std::string bezier2_list::to_string() const
{
    outputstringstream out;
    out << '[';
    size_type index = 0;
    for (const bezier2& b : *this) {
        if (index != 0)
            out << ' ';
        out << index << ':' << b.to_string();
        ++index;
    }
    out << ']';
    return out.str();
}

} // namespace kelmora
