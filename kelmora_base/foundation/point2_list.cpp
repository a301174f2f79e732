/*
 * Writes each point behind its zero-based index, with the index also deciding where separators go,
 * so an empty list gives bare brackets.
 */
#include "kelmora_base/foundation/point2_list.h"

#include "kelmora_base/foundation/outputstringstream.h"

namespace kelmora {

std::string point2_list::to_string() const
{
    outputstringstream out;
    out << '[';
    size_type index = 0;
    for (const point2& p : *this) {
        if (index != 0)
            out << ' ';
        out << index << ':' << p.to_string();
        ++index;
    }
    out << ']';
    return out.str();
}

} // namespace kelmora
